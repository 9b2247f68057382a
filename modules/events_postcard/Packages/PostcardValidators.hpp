/*
 * Declares the validators for the four kinds of event package and the context and callbacks they
 * work with. The owner builds one from a package, a context and a callback, may subscribe to Fail,
 * and calls Validate. The base keeps the outcome as two flags and an error text, while each
 * derived class does its own loading and hands typed results to its callback. After ResetFlags the
 * same validator can be run again, since its package, context and callback are kept.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/ICommonEventPackageValidator.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Balance/PostcardBalance.hpp"
#include "modules/events_postcard/Packages/PostcardPackageAssets.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace events_core {
// A declaration is enough here, as the context only holds a shared pointer to it; code that calls
// it needs the full header.
class SubControllerPackages;
}

namespace events_postcard {

struct PostcardEventMetaData;

// What a validator reads of its event, so it stands without the event object.
struct PostcardValidatorContext {
    // Passed on when a package archive is opened and when the resources check asks whether paths
    // exist.
    std::uint32_t EventId = 0;
    // May be null: the resources check then fails, and the levels check finds no bytes for any
    // balance.
    std::shared_ptr<events_core::SubControllerPackages> Packages;
    // The event's meta record, for the reports.
    std::function<const PostcardEventMetaData&()> Meta;
    // May be empty, which selects the banner path for a device that is not a tablet.
    std::function<bool()> IsTablet;
    // The levels validator's: the event's segment, and the stage count an Active event holds
    // (0 expects none).
    std::function<std::uint8_t()> Segment;
    // This and Segment may be empty; the levels check then works with 0 for either.
    std::function<std::uint32_t()> ExpectedStagesCount;
};

using PostcardValidBannerDelegate =
    std::function<void(ui::WindowTemplate, std::shared_ptr<localization::LocalizationTextFiles>,
                       std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings>)>;
using PostcardValidResourcesDelegate =
    std::function<void(std::shared_ptr<PostcardEventBundleData>, std::shared_ptr<ui::UiSceneSettingsBase>,
                       std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings>,
                       std::shared_ptr<const soundengine::ISoundEngineSettings>)>;
using PostcardValidLocalizationDelegate = std::function<void(std::shared_ptr<localization::LocalizationTextFiles>,
                                                             std::shared_ptr<PostcardLocalizationKeysSwapDictionary>)>;
using PostcardValidLevelsDelegate =
    std::function<void(const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment)>;

// One package's check. A failure is reported, marks the package validated but not valid, and
// raises Fail; the owner decides whether the package is fetched again.
class PostcardValidatorBase : public events_core::ICommonEventPackageValidator {
public:
    PostcardValidatorBase(events_core::MasterConfigEventPackage package, PostcardValidatorContext context);

    const events_core::MasterConfigEventPackage& Package() const { return Package_; }
    bool IsPackageValidated() const override { return IsPackageValidated_; }
    bool IsPackageValid() const override { return IsPackageValid_; }
    void ResetFlags();
    // The text of the last failure; empty after a success.
    const std::string& LastError() const { return lastError_; }

protected:
    // Takes the raw number because that is how the package record carries its type.
    static PostcardAnalytics::PackageKind KindOf(std::uint32_t packageType);
    // Reports the message as this package's validation error, then fails.
    void Invalid(const std::string& message);
    // For failures that have been reported already; set lastError_ before calling it.
    void FailLogic();
    // Call it before the valid callback, so that the callback sees the final flags.
    void Succeeded();
    // Release archives first, otherwise what they hold still counts as in use.
    void UnloadUnusedPackageBundles();

    events_core::MasterConfigEventPackage Package_;
    PostcardValidatorContext context_;
    // The two flags give three states: false/false is not checked, true/false is failed, true/true
    // is valid. IsPackageValid_ is never true while this one is false, so read both to tell a
    // failure from a check that has not run.
    bool IsPackageValidated_ = false;
    bool IsPackageValid_ = false;
    std::string lastError_;
};

// Delivers the view as a window template together with its localization texts and themes; the path
// of the view depends on the device being a tablet.
class PostcardValidatorBanner final : public PostcardValidatorBase {
public:
    PostcardValidatorBanner(events_core::MasterConfigEventPackage package, PostcardValidatorContext context,
                            PostcardValidBannerDelegate onValid);
    void Validate() override;

private:
    // May be empty, in which case a success shows only in the flags. It is called, not moved from,
    // so a repeated Validate can deliver again.
    PostcardValidBannerDelegate onValid_;
};

// The heaviest check: it covers eight paths of the bundle data and releases its archive before it
// reports, except when the bundle data itself fails to load.
class PostcardValidatorResources final : public PostcardValidatorBase {
public:
    PostcardValidatorResources(events_core::MasterConfigEventPackage package, PostcardValidatorContext context,
                               PostcardValidResourcesDelegate onValid);
    void Validate() override;

private:
    PostcardValidResourcesDelegate onValid_;
};

// Needs both the full texts and a swap dictionary that validates; one without the other is a
// failure.
class PostcardValidatorLocalization final : public PostcardValidatorBase {
public:
    PostcardValidatorLocalization(events_core::MasterConfigEventPackage package, PostcardValidatorContext context,
                                  PostcardValidLocalizationDelegate onValid);
    void Validate() override;

private:
    PostcardValidLocalizationDelegate onValid_;
};

// Unlike the others it can succeed after failed attempts, and it may deliver a balance of another
// segment than the one asked for; the callback's last two arguments tell.
class PostcardValidatorLevels final : public PostcardValidatorBase {
public:
    PostcardValidatorLevels(events_core::MasterConfigEventPackage package, PostcardValidatorContext context,
                            PostcardValidLevelsDelegate onValid);
    void Validate() override;

private:
    PostcardValidLevelsDelegate onValid_;
};

}  // namespace events_postcard
