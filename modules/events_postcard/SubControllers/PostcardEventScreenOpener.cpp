/*
 * Answers the questions the common opener base asks before it shows an event's screen. Whether
 * opening is allowed is read from the event's termination state and its flags, while download and
 * validation failures come from the package controller. Fail callbacks are connected to that
 * controller's signals and kept as members until they are disconnected.
 */
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"

#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"

namespace events_postcard {

// The base wants a shared pointer, so one is made with an empty owner and the event's address. It
// neither extends the event's life nor notices its destruction, so the event must outlive this
// opener, as must the package controller.
PostcardEventScreenOpener::PostcardEventScreenOpener(PostcardEvent& ev,
                                                     PostcardEventPackagesController& packagesController)
    : CommonEventScreenOpenerBase(107, std::shared_ptr<PostcardEvent>(std::shared_ptr<void>(), &ev)),
      packagesController_(packagesController) {}

PostcardEventScreenOpener::~PostcardEventScreenOpener() = default;

// The checks run in order and the first that fails supplies the reason. An event with both
// FinishPopupShown and BannerShownAfterFinish set reports the finish popup. On success the reason
// is left empty, whatever the caller passed in.
bool PostcardEventScreenOpener::IsCanTryOpenEventScreen(std::string& reason) {
    reason.clear();
    if (!Ev || Ev->IsTerminated()) {
        reason = "After event was terminated";
        return false;
    }
    const PostcardEventMetaData& meta = Ev->MetaData();
    if (!meta.HasFlag(PostcardEventFlags::ConditionsPassed)) {
        reason = "Before start conditions passed";
        return false;
    }
    if (meta.HasFlag(PostcardEventFlags::FinishPopupShown)) {
        reason = "After finish popup shown";
        return false;
    }
    if (meta.HasFlag(PostcardEventFlags::BannerShownAfterFinish)) {
        reason = "After visit main screen on finish event";
        return false;
    }
    return true;
}

bool PostcardEventScreenOpener::IsHasValidationError() { return packagesController_.ValidatorsHaveInvalid(); }

bool PostcardEventScreenOpener::IsHasCrossValidationError() { return packagesController_.CrossValidatorsHaveInvalid(); }

PostcardEventScreenOpener::DownloadInfo PostcardEventScreenOpener::GetDownloadInfo() {
    // The values are positional: offline error, space error, other error, then whether all
    // requests have finished.
    return {packagesController_.DownloadHasOfflineError(), packagesController_.DownloadHasSpaceError(),
            packagesController_.DownloadHasOtherError(), packagesController_.IsAllDownloadRequestFinished()};
}

void PostcardEventScreenOpener::ResetFailsAndRestartDownload() { packagesController_.RestartDownload(); }

void PostcardEventScreenOpener::SubscribeToFails(DownloadFail downloadFail, Fail validationFail, Fail combinationFail) {
    // The connections are stored so that UnsubscribeFromFails can cut them later. The combination
    // callback listens to the cross-validation signal.
    downloadFail_ = packagesController_.DownloadFailReceived.Connect(std::move(downloadFail));
    validationFail_ = packagesController_.ValidationFailReceived.Connect(std::move(validationFail));
    combinationFail_ = packagesController_.CrossValidationFailReceived.Connect(std::move(combinationFail));
}

void PostcardEventScreenOpener::UnsubscribeFromFails() {
    downloadFail_.Disconnect();
    validationFail_.Disconnect();
    combinationFail_.Disconnect();
}

}  // namespace events_postcard
