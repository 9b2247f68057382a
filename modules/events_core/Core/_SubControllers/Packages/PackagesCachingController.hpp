#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesDownloader.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace events_core {

// The package registry: which version of each package is the current file, which downloaded
// versions wait for the next start, and the downloader that fills both. Every change is written
// through at once to the registry file "packages".
class PackagesCachingController {
public:
    PackagesCachingController();
    PackagesCachingController(const PackagesCachingController&) = delete;
    PackagesCachingController& operator=(const PackagesCachingController&) = delete;

    // Reads the registry, moves pending updates, then starts the downloader.
    void InitializeAndApplyUpdates(std::shared_ptr<SubControllerNetwork> network,
                                   std::shared_ptr<wrappers::IZellUtils> utils);

    bool IsPackageDownloaded(const MasterConfigEventPackage& package, bool withVersionCheck,
                             std::optional<CachedPackageMeta>& meta);
    // The exact version as current file (isUpdate false) or as pending update (true).
    bool IsPackageDownloadedUpdatable(const MasterConfigEventPackage& package,
                                      std::pair<std::optional<CachedPackageMeta>, bool>& match);
    void Download(const MasterConfigEventPackage& package, EventPackageDownloadCallbackDelegate onDone,
                  std::shared_ptr<AnalyticsEventMeta> meta, bool useColdUpdate, bool isOnNewSession);
    void ForceRunLastAttempt(const MasterConfigEventPackage& package, const AnalyticsEventMeta& meta);
    void AbortDownload(const MasterConfigEventPackage& package);
    void Remove(const MasterConfigEventPackage& package);
    void RemoveUpdate(const MasterConfigEventPackage& package);
    void OnSessionChanged();

    const PackagesCachingControllerData& Data() const { return data_; }
    PackagesDownloader& Downloader() { return downloader_; }

private:
    void ReadData();
    void SaveData();
    void CreateNewData();
    void ApplyUpdates();
    bool AddToRegistry(const MasterConfigEventPackage& package, AnalyticsEventMeta& analyticsMeta);
    bool AddToUpdate(const MasterConfigEventPackage& package, AnalyticsEventMeta& analyticsMeta);
    void SendSuccessAnalytics(const AnalyticsEventMeta& meta, const MasterConfigEventPackage& package, bool isUpdate);

    PackagesDownloader downloader_;
    PackagesCachingControllerData data_;
    std::shared_ptr<wrappers::IZellUtils> utils_;
};

}  // namespace events_core
