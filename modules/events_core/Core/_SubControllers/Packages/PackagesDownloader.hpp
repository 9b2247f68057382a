#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <filesystem>
#include "base/Event.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/CdnController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace events_core {

using EventPackageDownloadCallbackDelegate = std::function<void(PackageCallbackReason)>;
// Registers a downloaded and verified file; false turns the outcome into Error.
using PackageCallback = std::function<bool(const MasterConfigEventPackage&, AnalyticsEventMeta&)>;

// One download in process, shared by every caller of the same package version.
struct PackageRequest {
    MasterConfigEventPackage Config;
    std::shared_ptr<AnalyticsEventMeta> AnalyticsMeta;
    std::vector<EventPackageDownloadCallbackDelegate> Callbacks;
    bool UseColdUpdate = false;
    bool IsStarted = false;
    std::vector<std::optional<std::string>> Cdn;
    std::size_t CdnIndex = 0;
    std::chrono::steady_clock::time_point StartTime;
    std::uint64_t RequestId = 0;
};

// Fetches package files from the CDN bases in turn, checks disk space before and size and CRC
// after each attempt, and hands a verified file to the package cache.
class PackagesDownloader {
public:
    // What the file check and the reports say.
    static constexpr const char* FileNotExists = "File not exists after download";
    static constexpr const char* BadFileReason = "Bad File";
    static constexpr const char* InvalidCdnBase = "invalid cdn base";

    PackagesDownloader();
    ~PackagesDownloader();
    PackagesDownloader(const PackagesDownloader&) = delete;
    PackagesDownloader& operator=(const PackagesDownloader&) = delete;

    void Initialize(std::shared_ptr<SubControllerNetwork> network, std::shared_ptr<wrappers::IZellUtils> utils,
                    PackageCallback addToRegistry, PackageCallback addToUpdate);
    void Download(const MasterConfigEventPackage& package, std::shared_ptr<AnalyticsEventMeta> meta,
                  EventPackageDownloadCallbackDelegate onDone, bool useColdUpdate, bool isOnNewSession);
    void AbortDownload(const MasterConfigEventPackage& package);
    void OnSessionChanged();
    // Accepted and has no effect.
    void ForceRunLastAttempt(const MasterConfigEventPackage& package, const AnalyticsEventMeta& meta);

    base::Event<const std::shared_ptr<PackageRequest>&> RequestAborted;

    CdnController& Cdn() { return cdn_; }
    // The downloads in process, in creation order.
    const std::vector<std::shared_ptr<PackageRequest>>& Requests() const { return requests_; }

    // The check of a landed file: false with the message for a missing file, a wrong size or a
    // wrong CRC (the file is deleted in the last two cases).
    static bool CheckFile(const std::filesystem::path& file, const MasterConfigEventPackage& package,
                          std::string& error);
    // "package_<type>_<id>".
    static std::string PackageObject(const MasterConfigEventPackage& package);

private:
    std::shared_ptr<PackageRequest> Find(const MasterConfigEventPackage& package) const;
    void StartRequest(const std::shared_ptr<PackageRequest>& request);
    void OnAttemptResult(const std::shared_ptr<PackageRequest>& request, PackageCallbackReason reason,
                         const Text& reasonText, const Text& error, const std::string& url);
    void CallObservers(const std::shared_ptr<PackageRequest>& request, PackageCallbackReason reason);
    void OnCdnReceived();
    void OnCdnFailed();
    bool IsInProcess(const std::shared_ptr<PackageRequest>& request) const;

    CdnController cdn_;
    std::vector<std::shared_ptr<PackageRequest>> requests_;
    std::shared_ptr<SubControllerNetwork> network_;
    std::shared_ptr<wrappers::IZellUtils> utils_;
    PackageCallback addToRegistry_;
    PackageCallback addToUpdate_;
    bool isCdnCorrect_ = false;
    base::ScopedConnection cdnReceivedConnection_;
    base::ScopedConnection cdnFailedConnection_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
