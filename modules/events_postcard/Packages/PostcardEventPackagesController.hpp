#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesController.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/Packages/PostcardEventPackagesRegistrar.hpp"
#include "modules/events_postcard/Packages/PostcardValidators.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// Which package versions were fetched again after failing their check in this process. A
// version that fails again stays failed until the next start, so content that is broken though
// its checksum matches is not downloaded over and over.
class PostcardPackagesRedownloadCap {
public:
    // True the first time for a version, false after.
    static bool TryTake(const events_core::MasterConfigEventPackage& package);
    static void Reset();
};

// The four packages of one postcard event: downloads by the framework, a check per type once the
// event allows it, registration of what is valid, and one more download of what is not.
class PostcardEventPackagesController final : public events_core::CommonEventPackagesController {
public:
    PostcardEventPackagesController(PostcardController& controller, PostcardEvent& ev,
                                    PostcardEventPackagesRegistrar& registrar);
    // The same over what the validators read, so it stands without the event object. `packagesData`
    // is the event's record of its current and pending packages.
    PostcardEventPackagesController(PostcardValidatorContext context,
                                    std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
                                    const PostcardEventPackagesData& packagesData,
                                    PostcardEventPackagesRegistrar& registrar);

    PostcardValidatorBase* ValidatorBanner() const { return banner_.get(); }
    PostcardValidatorBase* ValidatorResources() const { return resources_.get(); }
    PostcardValidatorBase* ValidatorLocalization() const { return localization_.get(); }
    PostcardValidatorBase* ValidatorLevels() const { return levels_.get(); }

    // Downloaded and valid per package, in the order the wait report lists them.
    PostcardAnalytics::WaitingState WaitingState() const;

private:
    Validators CreateValidators(const PostcardEventPackagesData& packagesData);
    void OnValidatorFailed(events_core::EventPackageType type);
    void AnalyticsOnPackageDownloaded(events_core::EventPackageType type);
    void Setup(const PostcardEventPackagesData& packagesData);

    PostcardValidatorContext context_;
    PostcardEventPackagesRegistrar& registrar_;
    std::shared_ptr<PostcardValidatorBase> banner_, resources_, localization_, levels_;
    std::vector<base::ScopedConnection> connections_;
};

// Keeps an event's pending package updates in step with a new configuration.
class PostcardEventPackagesUpdatesPreparer {
public:
    PostcardEventPackagesUpdatesPreparer() = delete;
    // All four types; true when the pending list changed (the caller saves).
    static bool Prepare(PostcardEventPackagesData& packagesData,
                        const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages);
    // The same, saving the module's common data when anything changed.
    static bool Prepare(PostcardEventPackagesData& packagesData,
                        const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages,
                        PostcardController& controller);
    static bool Prepare(PostcardEventPackagesData& packagesData,
                        const std::optional<std::vector<events_core::MasterConfigEventPackage>>& configPackages,
                        events_core::EventPackageType type);
};

}  // namespace events_postcard
