#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Event.hpp"
#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/event_preparation/Settings/EventPreparationBannerData.hpp"
#include "modules/event_preparation/Settings/EventPreparationData.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace events_core {
class SubControllerPackages;
}
namespace localization {
class ILocalizationFiles;
}

namespace event_preparation {

class PreparationEvent;
class SubControllerBanner;

// The balance read out of a Levels package: both present or both absent.
struct PreparationBalancePair {
    std::optional<EventBalance> Balance;
    std::optional<SegmentBalance> Segment;
    explicit operator bool() const { return Balance && Segment; }
};

// One event's packages: the Banner → Resources → Levels download chain, the balance read from
// the Levels package and set or replaced, and the assets the views need. A package whose content
// fails a check is reported and dropped from the cache, so the next configuration fetches it again.
class PackagesController {
public:
    static constexpr const char* _Tag = "[PackagesController]";
    using PackageType = events_core::EventPackageType;
    using Package = events_core::MasterConfigEventPackage;
    using Reason = events_core::PackageCallbackReason;

    PackagesController(PreparationEvent& event, std::shared_ptr<events_core::SubControllerPackages> packages,
                       SubControllerBanner* bannerController, localdatastorage::LocalStorage& localStorage);

    base::Event<> LevelsValidated;
    base::Event<Reason> ResourcesLoaded;

    EventPackagesDataController& Data() const { return *Data_; }

    bool IsPackageDownloaded(PackageType type) const;
    bool AreResourcesAndLevelsLoaded() const {
        return IsPackageDownloaded(PackageType::Resources) && IsPackageDownloaded(PackageType::Levels);
    }
    bool IsLevelsLoaded() const { return IsPackageDownloaded(PackageType::Levels); }
    bool IsLevelsValidated() const { return _isLevelsValidated; }
    std::optional<Package> GetDownloadedPackage(PackageType type) const;

    void DownloadBanner();
    void DownloadResources();
    void DownloadLevels();
    void DownloadUpdates();

    bool TrySetBalance();
    // Applies a balance waiting since the last Levels download, checked against the field's
    // item and lighting ids.
    bool TryUpdateBalance(const FieldItemIds& fieldIds);
    // Replaces the prepared balance, keeping the position by index.
    bool TryUpdateBalance(EventBalance newBalance, SegmentBalance newSegmentBalance, const Package& package,
                          bool& isEventCompleted);
    PreparationBalancePair GetBalance(const std::optional<Package>& package, std::uint32_t segment);

    // The package settings assets; null when absent or failing their checks (reported, and the
    // package dropped).
    std::shared_ptr<EventPreparationBannerData> GetBannerData();
    std::shared_ptr<EventPreparationData> GetResourcesData();
    std::shared_ptr<const qvr::SettingsAsset> GetWidget(bool promo);
    bool TryAddLocalizationSettings(PackageType source);
    bool TryAddThemesSettings(PackageType source);
    bool TryAddSoundSettings(PackageType source);
    // The event's texts of a part as the game's localization reads them; null when none.
    std::shared_ptr<localization::ILocalizationFiles> LocalizationFiles(PackageType source,
                                                                        const qvr::SettingsAsset& list);

    void RemovePackage(const Package& package);
    void Clear();

    // A named asset of a downloaded package; a missing one is reported and drops the package.
    std::shared_ptr<const qvr::SettingsAsset> GetAsset(PackageType type, const std::string& name,
                                                       std::optional<Package>& package);

    template <class T>
    std::shared_ptr<T> GetSettings(PackageType type, const std::string& name, std::optional<Package>& package);

private:
    std::optional<Package> Current(PackageType type) const;
    void OnBannerResult(Reason reason);
    void OnResourcesResult(Reason reason);
    void OnLevelsResult(Reason reason);
    void Request(const Package& package, void (PackagesController::*next)(Reason));
    bool InWaitOrActive() const;
    bool DownloadUpdate(PackageType type);
    void SetValidated();

    PreparationEvent& _event;
    std::shared_ptr<events_core::SubControllerPackages> _packagesController;
    SubControllerBanner* _bannerController;
    bool _isLevelsValidated = false;
    std::shared_ptr<EventPackagesDataController> Data_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The module's checks of package contents; every failure is reported for the package.
struct PackagesValidator {
    PackagesValidator() = delete;
    using Package = events_core::MasterConfigEventPackage;

    static bool IsDataValid(const EventBalance& newBalance, const EventBalance& oldBalance, std::uint32_t eventId,
                            const Package& package);
    static bool IsDataValid(const EventBalance& balance, const events_core::MasterConfigEvent* config,
                            const PreparationEventSpecificConfig* specificConfig, std::uint32_t eventId,
                            const Package& package);
    static bool IsDataValid(const SegmentBalance& segmentBalance, const FieldItemIds& fieldIds, std::uint32_t eventId,
                            const Package& package);
};

}  // namespace event_preparation
