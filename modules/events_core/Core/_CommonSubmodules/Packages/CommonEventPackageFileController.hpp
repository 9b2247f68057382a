/*
 * Declares a downloader that is set up in two steps: the constructor takes the packages and shared
 * services, and Initialize then connects the owner's callbacks. Initialize belongs before
 * StartDownload, since an answer that finds no callback changes the flags without telling anyone.
 * The owner can read the two flags at any time to judge progress.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"

namespace events_core {

// A forward declaration is enough, as the header only holds a shared pointer to it; the source
// file includes the full type.
class SubControllerPackages;

// Downloads one package type of one event: the version it uses now and, in the background, the
// newer version waiting to replace it.
class CommonEventPackageFileController {
public:
    CommonEventPackageFileController(MasterConfigEventPackage package,
                                     std::optional<MasterConfigEventPackage> packageUpdate,
                                     std::shared_ptr<SubControllerPackages> controllerPackages,
                                     std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta);
    ~CommonEventPackageFileController();
    // Copying is ruled out because pending answers capture `this` and requests are given the
    // addresses of the package members.
    CommonEventPackageFileController(const CommonEventPackageFileController&) = delete;
    CommonEventPackageFileController& operator=(const CommonEventPackageFileController&) = delete;

    void Initialize(std::function<void()> onRequestFinished, std::function<void()> onDownloadFinished,
                    std::function<void(PackageCallbackReason)> onProblemReceived);
    void StartDownload();
    void StartDownloadUpdates(const std::optional<MasterConfigEventPackage>& package);
    void ForceRunLastAttempt();
    void StopDownload();
    void RestartDownload();
    void RemovePackage();
    void ReDownloadBrokenPackage(bool isOnNewSession);

    bool IsDownloadRequestFinished() const { return isDownloadRequestFinished_; }
    // The setters change the flag alone; they start no request and run no callback.
    void SetIsDownloadRequestFinished(bool value) { isDownloadRequestFinished_ = value; }
    bool IsDownloaded() const { return isDownloaded_; }
    void SetIsDownloaded(bool value) { isDownloaded_ = value; }
    const MasterConfigEventPackage& MainPackage() const { return _package; }
    const std::optional<MasterConfigEventPackage>& PackageUpdate() const { return _packageUpdate; }

private:
    void OnDownloadCallback(PackageCallbackReason reason);
    void RequestMain(bool isOnNewSession);

    MasterConfigEventPackage _package;
    // Empty when no newer version is waiting. StartDownloadUpdates replaces it.
    std::optional<MasterConfigEventPackage> _packageUpdate;
    std::shared_ptr<SubControllerPackages> _controllerPackages;
    std::shared_ptr<AnalyticsEventMeta> _analyticsEventMeta;
    std::function<void()> _onRequestFinished;
    std::function<void()> _onDownloadFinished;
    std::function<void(PackageCallbackReason)> _onProblemReceived;
    // Together with isDownloaded_ this tells the states apart: false and false is not answered
    // yet, true and false is a failed attempt, true and true is success.
    bool isDownloadRequestFinished_ = false;
    bool isDownloaded_ = false;
    // Answers that arrive after this controller is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
