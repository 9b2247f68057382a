/*
 * Passes download, abort and remove requests for one package and its optional update to the shared
 * package controller, and turns the answers into two flags and three callbacks. Only the main
 * package has an answer handler: OnDownloadCallback records the result and notifies the owner.
 * Update requests carry no handler, so their outcome never touches the flags. Without a package
 * controller, no request is made.
 */
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackageFileController.hpp"

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace events_core {

CommonEventPackageFileController::CommonEventPackageFileController(
    MasterConfigEventPackage package, std::optional<MasterConfigEventPackage> packageUpdate,
    std::shared_ptr<SubControllerPackages> controllerPackages, std::shared_ptr<AnalyticsEventMeta> analyticsEventMeta)
    : _package(std::move(package)),
      _packageUpdate(std::move(packageUpdate)),
      _controllerPackages(std::move(controllerPackages)),
      _analyticsEventMeta(std::move(analyticsEventMeta)) {}

CommonEventPackageFileController::~CommonEventPackageFileController() = default;

void CommonEventPackageFileController::Initialize(std::function<void()> onRequestFinished,
                                                  std::function<void()> onDownloadFinished,
                                                  std::function<void(PackageCallbackReason)> onProblemReceived) {
    _onRequestFinished = std::move(onRequestFinished);
    _onDownloadFinished = std::move(onDownloadFinished);
    _onProblemReceived = std::move(onProblemReceived);
}

void CommonEventPackageFileController::RequestMain(bool isOnNewSession) {
    if (!_controllerPackages) return;
    // The weak pointer expires together with this object, so a late answer is recognised before
    // `this` is used. The lambda must keep testing it first.
    std::weak_ptr<bool> alive = alive_;
    _controllerPackages->RequestDownloadPackage(
        &_package,
        [this, alive](PackageCallbackReason reason) {
            if (!alive.expired()) OnDownloadCallback(reason);
        },
        _analyticsEventMeta, false, isOnNewSession);
}

void CommonEventPackageFileController::StartDownload() {
    if (!_controllerPackages) return;
    if (!isDownloaded_) RequestMain(false);
    // The update is requested even when the main package is already there, and skipped once its
    // own files are reported as downloaded.
    if (_packageUpdate && !_controllerPackages->IsPackageUpdateDownloaded(&*_packageUpdate))
        _controllerPackages->RequestDownloadPackage(&*_packageUpdate, nullptr, _analyticsEventMeta, true, false);
}

void CommonEventPackageFileController::OnDownloadCallback(PackageCallbackReason reason) {
    // Set for failures too: it means that an answer came, not that the package is usable. The
    // request callback runs before isDownloaded_ is updated, so a handler there still sees the
    // earlier value, while the download callback sees true.
    isDownloadRequestFinished_ = true;
    if (_onRequestFinished) _onRequestFinished();
    if (reason == PackageCallbackReason::Success) {
        isDownloaded_ = true;
        if (_onDownloadFinished) _onDownloadFinished();
    } else if (_onProblemReceived) {
        _onProblemReceived(reason);
    }
}

void CommonEventPackageFileController::StartDownloadUpdates(const std::optional<MasterConfigEventPackage>& package) {
    // Two absent updates count as equal, as do two that IsEquals matches; a running download is
    // then left alone.
    const bool same = (!package && !_packageUpdate) ||
                      (package && _packageUpdate && MasterConfigEventPackageExt::IsEquals(&*package, &*_packageUpdate));
    if (same || !_controllerPackages) return;
    // The old update is aborted before its files are removed, and both calls need the old value,
    // so they come before the assignment. With A held and B offered, A is dropped and B requested;
    // with A held and nothing offered, A is dropped and the slot stays empty.
    if (_packageUpdate) {
        _controllerPackages->AbortDownloadPackage(&*_packageUpdate);
        _controllerPackages->RemovePackageUpdate(&*_packageUpdate);
    }
    _packageUpdate = package;
    if (_packageUpdate && !_controllerPackages->IsPackageUpdateDownloaded(&*_packageUpdate))
        _controllerPackages->RequestDownloadPackage(&*_packageUpdate, nullptr, _analyticsEventMeta, true, false);
}

void CommonEventPackageFileController::ForceRunLastAttempt() {
    // The analytics data is dereferenced for this call, so a null pointer skips it. The update
    // package is not included.
    if (!isDownloaded_ && _controllerPackages && _analyticsEventMeta)
        _controllerPackages->RequestForceLastAttempt(&_package, *_analyticsEventMeta);
}

void CommonEventPackageFileController::StopDownload() {
    if (!_controllerPackages) return;
    _controllerPackages->AbortDownloadPackage(&_package);
    if (_packageUpdate) _controllerPackages->AbortDownloadPackage(&*_packageUpdate);
}

void CommonEventPackageFileController::RestartDownload() {
    // Only a failed attempt is reopened: finished and not downloaded becomes unfinished again,
    // while a downloaded package keeps both flags and StartDownload does not request it again.
    if (isDownloadRequestFinished_ && !isDownloaded_) isDownloadRequestFinished_ = false;
    StopDownload();
    StartDownload();
}

void CommonEventPackageFileController::RemovePackage() {
    if (!_controllerPackages) return;
    _controllerPackages->RemovePackage(&_package);
    if (_packageUpdate) _controllerPackages->RemovePackage(&*_packageUpdate);
}

void CommonEventPackageFileController::ReDownloadBrokenPackage(bool isOnNewSession) {
    if (!_controllerPackages) return;
    _controllerPackages->AbortDownloadPackage(&_package);
    // On a new session the request keeps counting as finished during the repeat download;
    // otherwise it counts as pending until the next answer. The flags are set before RequestMain
    // so that an answer arriving during that call is not overwritten.
    isDownloadRequestFinished_ = isOnNewSession;
    isDownloaded_ = false;
    _controllerPackages->RemovePackage(&_package);
    RequestMain(isOnNewSession);
}

}  // namespace events_core
