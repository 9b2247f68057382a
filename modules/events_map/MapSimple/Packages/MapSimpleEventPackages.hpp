/*
 * Declares the steps that package content takes from download to launch. A validator is bound to
 * one package and receives a callback for valid content; the registrar is the target of these
 * callbacks, and the packages controller joins the two and reacts to failures. The settings
 * structs carry asset paths read from JSON, which the validators use to find the remaining assets.
 * Validators and registrar keep separate flags: the first say whether a package was checked and
 * with what result, the second whether its content was handed over.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/ICommonEventPackageValidator.hpp"
#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Controller/MapSimpleSubControllers.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleRecords.hpp"

namespace events_core {
class SubControllerPackages;
class IEventThemesProvider;
struct PackageTemplate;
}  // namespace events_core

namespace events_map {

class MapSimpleController;
class MapSimpleEvent;

// The map module's own configuration checks.
struct MasterConfigEventExt {
    // False for a configuration without awards, packages or any of the four package kinds; each
    // missing kind is reported.
    static bool ValidateMapSimple(const events_core::MasterConfigEvent* config);
    // True when the configuration lists a package of this kind; its content is not looked at.
    static bool IsPackageValid(const events_core::MasterConfigEvent& config, events_core::EventPackageType type);
    // Reports a configuration problem to analytics as an invalid value. It neither throws nor
    // stops the caller.
    static void HandleException(const std::string& subject, const std::string& message);
};

// The banner package's settings (asset "MapSimpleEventBannerData.asset").
struct MapSimpleEventBannerData {
    // The order of these fields is part of the contract with FromAsset, which fills them by
    // position.
    std::string BannerPhonePath, BannerTabletPath, LocalizationsPath, ThemesPath;
    static std::optional<MapSimpleEventBannerData> FromAsset(const qvr::SettingsAsset& asset);
    // The tablet view when the device is a tablet and the package has one.
    std::string GetBannerPath() const;
};

// The resources package's settings (asset "MapSimpleEventBundleData.asset").
struct MapSimpleEventBundleData {
    // An empty path means that the asset did not name it. FromAsset fills these by position too,
    // so a new path has to be added in both places.
    std::string UiSceneSettingsPath, ThemesPath, SoundsPath, TutorialsPath, RewardsPath, ScreenSettingsPath,
        FinishContentLosePath, FinishContentWinPath;
    bool UseCustomActionSheet = false;
    static std::optional<MapSimpleEventBundleData> FromAsset(const qvr::SettingsAsset& asset);
};

// One validator per package of a map event; each checks its package once until a failure
// resets it.
class MapSimpleValidatorBase : public events_core::ICommonEventPackageValidator {
public:
    MapSimpleValidatorBase(std::optional<events_core::MasterConfigEventPackage> package,
                           std::shared_ptr<events_core::SubControllerPackages> packages,
                           std::shared_ptr<events_core::AnalyticsEventMeta> meta);
    bool IsPackageValidated() const override { return validated_; }
    bool IsPackageValid() const override { return valid_; }
    // Returns the validator to its unchecked state. It is public because the packages controller
    // calls it from its Fail handler.
    void ResetFlags() { validated_ = valid_ = false; }
    const std::optional<events_core::MasterConfigEventPackage>& Package() const { return package_; }

protected:
    // Reports the message, marks the package as checked but not valid, and raises Fail. The
    // handlers run inside this call, so the flags may already be cleared again when it returns.
    void Failed(const std::string& message);
    // Sets the flags alone; the validator itself calls its callback afterwards.
    void Succeeded() { validated_ = valid_ = true; }
    // Loads a settings asset from this validator's own package, or gives null.
    MapSimpleAsset Asset(const std::string& name) const;
    // 0 stands for no package, which also shows in the subject of reports.
    std::uint32_t PackageId() const { return package_ ? package_->PackageId : 0; }
    std::optional<events_core::EventPackageType> Type() const;

    // Fixed at construction, so another package for the same kind needs a new validator.
    std::optional<events_core::MasterConfigEventPackage> package_;
    std::shared_ptr<events_core::SubControllerPackages> packages_;
    // May be null; loads then use event id 0.
    std::shared_ptr<events_core::AnalyticsEventMeta> meta_;
    // The two flags together have three states: both false is not checked yet, validated_ alone is
    // checked and refused, both true is checked and accepted.
    bool validated_ = false;
    bool valid_ = false;
};

// Accepts the banner package when its view, texts and themes all load, and hands over the three
// together.
class MapSimpleValidatorBanner final : public MapSimpleValidatorBase {
public:
    using MapSimpleValidBannerDelegate =
        std::function<void(std::shared_ptr<events_core::PackageTemplate>, MapSimpleAsset,
                           std::shared_ptr<events_core::IEventThemesProvider>)>;
    MapSimpleValidatorBanner(std::optional<events_core::MasterConfigEventPackage> package,
                             std::shared_ptr<events_core::SubControllerPackages> packages,
                             std::shared_ptr<events_core::AnalyticsEventMeta> meta,
                             MapSimpleValidBannerDelegate onValid)
        : MapSimpleValidatorBase(std::move(package), std::move(packages), std::move(meta)),
          onValid_(std::move(onValid)) {}
    void Validate() override;

private:
    MapSimpleValidBannerDelegate onValid_;
};

// Accepts the resources package once its required assets are found. The callback gets the settings
// struct with the scene settings, themes and sounds already loaded; the other assets are passed on
// as paths.
class MapSimpleValidatorResources final : public MapSimpleValidatorBase {
public:
    using MapSimpleValidResourcesDelegate =
        std::function<void(const MapSimpleEventBundleData&, MapSimpleAsset,
                           std::shared_ptr<events_core::IEventThemesProvider>, MapSimpleAsset)>;
    MapSimpleValidatorResources(std::optional<events_core::MasterConfigEventPackage> package,
                                std::shared_ptr<events_core::SubControllerPackages> packages,
                                std::shared_ptr<events_core::AnalyticsEventMeta> meta,
                                MapSimpleValidResourcesDelegate onValid)
        : MapSimpleValidatorBase(std::move(package), std::move(packages), std::move(meta)),
          onValid_(std::move(onValid)) {}
    void Validate() override;

private:
    MapSimpleValidResourcesDelegate onValid_;
};

// Accepts the localization package when its one text asset loads.
class MapSimpleValidatorLocalization final : public MapSimpleValidatorBase {
public:
    using MapSimpleValidLocalizationDelegate = std::function<void(MapSimpleAsset)>;
    MapSimpleValidatorLocalization(std::optional<events_core::MasterConfigEventPackage> package,
                                   std::shared_ptr<events_core::SubControllerPackages> packages,
                                   std::shared_ptr<events_core::AnalyticsEventMeta> meta,
                                   MapSimpleValidLocalizationDelegate onValid)
        : MapSimpleValidatorBase(std::move(package), std::move(packages), std::move(meta)),
          onValid_(std::move(onValid)) {}
    void Validate() override;

private:
    MapSimpleValidLocalizationDelegate onValid_;
};

// Accepts the levels package when a usable balance is found, either for the requested segment or
// the default one. The callback also learns whether the segment was changed and which one applies
// now.
class MapSimpleValidatorLevels final : public MapSimpleValidatorBase {
public:
    using MapSimpleValidLevelsDelegate =
        std::function<void(std::shared_ptr<const MapSimpleEventBalanceData>, bool isSegmentChanged, std::uint8_t)>;
    using MapSimpleSegmentRequestDelegate = std::function<std::uint8_t()>;
    MapSimpleValidatorLevels(std::optional<events_core::MasterConfigEventPackage> package,
                             std::shared_ptr<events_core::SubControllerPackages> packages,
                             std::shared_ptr<events_core::AnalyticsEventMeta> meta,
                             MapSimpleValidLevelsDelegate onValid, MapSimpleSegmentRequestDelegate segment)
        : MapSimpleValidatorBase(std::move(package), std::move(packages), std::move(meta)),
          onValid_(std::move(onValid)),
          segment_(std::move(segment)) {}
    void Validate() override;
    static std::string BalanceName(std::uint8_t segment);

private:
    std::shared_ptr<const MapSimpleEventBalanceData> TryReadAndValidateBalances(const std::string& name);

    MapSimpleValidLevelsDelegate onValid_;
    // Asks for the segment at validation time rather than storing it at construction. An empty
    // delegate means segment 0.
    MapSimpleSegmentRequestDelegate segment_;
};

// Hands validated content to the rest of the module and lets the event launch.
class MapSimpleEventPackagesRegistrar {
public:
    MapSimpleEventPackagesRegistrar(MapSimpleController& controller, std::uint32_t eventId)
        : controller_(controller), eventId_(eventId) {}

    // Stores the callbacks that connect this object to its event. Each may be empty and is tested
    // before use.
    void Initialize(
        std::function<void(std::shared_ptr<events_core::PackageTemplate>)> setBanner,
        std::function<void(const MapSimpleEventBundleData&)> setBundle,
        std::function<void(std::shared_ptr<const MapSimpleEventBalanceData>, bool, std::uint8_t)> setBalance,
        std::function<void()> tryLaunch, std::function<void()> unregisterAll);
    void RegisterBanner(std::shared_ptr<events_core::PackageTemplate> bannerView, MapSimpleAsset localization,
                        std::shared_ptr<events_core::IEventThemesProvider> themes);
    void RegisterResources(const MapSimpleEventBundleData& bundle, MapSimpleAsset sceneSettings,
                           std::shared_ptr<events_core::IEventThemesProvider> themes, MapSimpleAsset sounds);
    void RegisterLocalization(MapSimpleAsset localization);
    void RegisterLevels(std::shared_ptr<const MapSimpleEventBalanceData> balance, bool isSegmentChanged,
                        std::uint8_t newSegment);
    // Removes from the shared controllers what the flags show as added, then calls the event's own
    // callback.
    void UnregisterAll();

    bool IsRegisteredBanner() const { return banner_; }
    bool IsRegisteredResources() const { return resources_; }
    bool IsRegisteredLocalization() const { return localization_; }
    bool IsRegisteredLevels() const { return levels_; }
    // True once each of the four kinds has been registered, in whatever order they came.
    bool IsAllRegistered() const { return banner_ && resources_ && localization_ && levels_; }

private:
    // Runs after each registration, so the callback is called several times while packages are
    // still missing and has to decide itself whether the event can start.
    void TryLaunch() {
        if (tryLaunch_) tryLaunch_();
    }

    MapSimpleController& controller_;
    // The key under which content is added to the shared controllers and later removed from them.
    std::uint32_t eventId_;
    bool banner_ = false, resources_ = false, localization_ = false, levels_ = false;
    std::function<void(std::shared_ptr<events_core::PackageTemplate>)> setBanner_;
    std::function<void(const MapSimpleEventBundleData&)> setBundle_;
    std::function<void(std::shared_ptr<const MapSimpleEventBalanceData>, bool, std::uint8_t)> setBalance_;
    std::function<void()> tryLaunch_;
    std::function<void()> unregisterAll_;
};

// The package set of one map event with its four validators.
class MapSimpleEventPackagesController final : public events_core::CommonEventPackagesController {
public:
    MapSimpleEventPackagesController(MapSimpleController& controller, MapSimpleEvent& ev,
                                     MapSimpleEventPackagesRegistrar& registrar);

    // The same four objects that the base class receives in its validator map, kept here under
    // their concrete types. CreateValidators fills them during construction.
    std::shared_ptr<MapSimpleValidatorBanner> ValidatorBanner;
    std::shared_ptr<MapSimpleValidatorResources> ValidatorResources;
    std::shared_ptr<MapSimpleValidatorLocalization> ValidatorLocalization;
    std::shared_ptr<MapSimpleValidatorLevels> ValidatorLevels;

private:
    // Called from the constructor body, when the references below are already bound. Besides
    // building the validators it connects their Fail signals.
    Validators CreateValidators();

    MapSimpleController& controller_;
    MapSimpleEvent& ev_;
    MapSimpleEventPackagesRegistrar& registrar_;
    // Declared last and so destroyed first, before the validators whose signals it is connected
    // to. The handlers use this object, so the connections must not outlive it.
    std::vector<base::ScopedConnection> connections_;
};

struct MapSimpleEventPackagesUpdatesPreparer {
    // Brings the pending updates in line with the configuration's packages; true when they
    // changed (the common record is then written).
    static bool Prepare(MapSimpleEventPackagesData& packagesData,
                        const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages,
                        MapSimpleController* controller);
};

}  // namespace events_map
