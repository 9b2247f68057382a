#include "modules/events_postcard/Event/PostcardEventStateController.hpp"

#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

PostcardEventStateController::PostcardEventStateController(PostcardController& controller, PostcardEvent& ev,
                                                           std::function<std::uint32_t()> nowLocal)
    : controller_(controller), ev_(ev), nowLocal_(std::move(nowLocal)) {}

PostcardEventMetaData& PostcardEventStateController::Meta() { return ev_.MetaData(); }
void PostcardEventStateController::Save() { controller_.CommonData().SaveCommon(); }

void PostcardEventStateController::StateChanged() {
    if (onStateChanged_) onStateChanged_();
}

void PostcardEventStateController::Initialize(std::function<void()> onStateChanged) {
    onStateChanged_ = std::move(onStateChanged);
    PostcardEventMetaData& meta = Meta();
    switch (meta.GeneralStateEnum()) {
        case PostcardGeneralState::Finished:
            if (!LaunchTerminator()) return;
            // Packages are downloaded and registered by the package flow; until they are, a
            // finished event has nothing to show and goes.
            if (!packagesDownloaded_) {
                TerminateInternal();
                StateChanged();
            }
            return;
        case PostcardGeneralState::Active: AfterConditionsReached(true); return;
        case PostcardGeneralState::Idle: break;
        default:
            // A value this module never writes: read as Idle and stored corrected.
            meta.SetGeneralStateEnum(PostcardGeneralState::Idle);
            Save();
            break;
    }
    if (meta.HasFlag(PostcardEventFlags::ConditionsPassed)) AfterConditionsReached(true);
    else PostcardAnalytics::StateWait(meta, {});
}

void PostcardEventStateController::OnConditionsReached() {
    if (terminatorFired_ || isTerminated_) return;
    PostcardEventMetaData& meta = Meta();
    if (!meta.HasFlag(PostcardEventFlags::ConditionsPassed)) {
        meta.SetFlag(PostcardEventFlags::ConditionsPassed);
        meta.StartDate = nowLocal_();
        Save();
    }
    AfterConditionsReached(false);
}

bool PostcardEventStateController::LaunchTerminator() {
    terminatorArmed_ = true;
    if (nowLocal_() < PostcardEventTimes::TerminationTime(Meta())) return true;
    OnTerminated();
    return false;
}

void PostcardEventStateController::AfterConditionsReached(bool isOnInitialize) {
    PostcardEventMetaData& meta = Meta();
    meta.Flags &= ~PostcardEventFlags::ConditionsPassedFromSync;
    if (!LaunchTerminator()) return;
    if (nowLocal_() < PostcardEventTimes::FinishDate(meta)) {
        if (!isOnInitialize) PostcardAnalytics::StateWait(meta, {});
        timeoutArmed_ = true;
        return;
    }
    FinishByTimeout();
    if (!meta.HasFlag(PostcardEventFlags::BannerShown)) {
        TerminateInternal();
        StateChanged();
        return;
    }
    if (isOnInitialize && !packagesDownloaded_) {
        TerminateInternal();
        StateChanged();
        return;
    }
    Save();
}

void PostcardEventStateController::FinishByTimeout() {
    PostcardEventMetaData& meta = Meta();
    meta.SetGeneralStateEnum(PostcardGeneralState::Finished);
    meta.SetFinishReasonEnum(PostcardFinishReason::Timeout);
    Save();
    PostcardAnalytics::EventFinish(meta, false, 0);
    PostcardAnalytics::StateTimeout(meta);
}

void PostcardEventStateController::TryLaunch(bool bannerRegistered, bool allRegistered) {
    if (terminatorFired_ || isTerminated_ || !bannerRegistered) return;
    PostcardEventMetaData& meta = Meta();
    if (!canShowBanner_) {
        canShowBanner_ = true;
        if (meta.GeneralStateEnum() == PostcardGeneralState::Idle) {
            PostcardAnalytics::EventStart(meta);
            meta.SetGeneralStateEnum(PostcardGeneralState::Active);
            Save();
            StateChanged();
        }
    }
    if (!allRegistered) {
        PostcardAnalytics::StateWait(meta, {});
        return;
    }
    packagesDownloaded_ = true;
    if (canShowFullUi_) return;
    canShowFullUi_ = true;
    switch (meta.GeneralStateEnum()) {
        case PostcardGeneralState::Active: PostcardAnalytics::StateActive(meta); break;
        case PostcardGeneralState::Finished:
            if (meta.FinishReasonEnum() == PostcardFinishReason::Complete) PostcardAnalytics::StateCompleted(meta);
            else PostcardAnalytics::StateTimeout(meta);
            break;
        default:
            PostcardAnalytics::EventStart(meta);
            PostcardAnalytics::StateActive(meta);
            meta.SetGeneralStateEnum(PostcardGeneralState::Active);
            Save();
            StateChanged();
            break;
    }
}

void PostcardEventStateController::OnFinishReached(PostcardFinishReason reason) {
    if (isTerminated_) return;
    timeoutArmed_ = false;
    PostcardEventMetaData& meta = Meta();
    const bool finished = meta.GeneralStateEnum() == PostcardGeneralState::Finished;
    // A last level completed after the timeout turns the event into a win.
    if (!finished ||
        (reason == PostcardFinishReason::Complete && meta.FinishReasonEnum() == PostcardFinishReason::Timeout)) {
        meta.SetGeneralStateEnum(PostcardGeneralState::Finished);
        meta.SetFinishReasonEnum(reason);
        Save();
        const bool won = reason == PostcardFinishReason::Complete;
        PostcardAnalytics::EventFinish(meta, won, 0);
        if (won) PostcardAnalytics::StateCompleted(meta);
        else PostcardAnalytics::StateTimeout(meta);
    }
    if (nowLocal_() >= PostcardEventTimes::TerminationTime(meta)) {
        OnTerminated();
        return;
    }
    if (!meta.HasFlag(PostcardEventFlags::BannerShown) && !meta.HasFlag(PostcardEventFlags::ScreenShown)) {
        TerminateInternal();
        StateChanged();
        return;
    }
    StateChanged();
    if (!canShowFullUi_) TerminateInternal();
}

void PostcardEventStateController::OnTerminated() {
    if (isTerminated_) return;
    terminatorFired_ = true;
    terminatorArmed_ = false;
    ev_.SetTerminated();
    PostcardEventMetaData& meta = Meta();
    meta.SetFlag(PostcardEventFlags::Terminated);
    PostcardAnalytics::StateTerminated(meta);
    if (meta.GeneralStateEnum() != PostcardGeneralState::Finished) FinishByTimeout();
    TerminateInternal();
}

void PostcardEventStateController::OnBannerShown() {
    PostcardEventMetaData& meta = Meta();
    if (!meta.HasFlag(PostcardEventFlags::BannerShown))
        meta.SetFlag(PostcardEventFlags::BannerShown | PostcardEventFlags::BannerShownWithReadyResources);
    if (meta.GeneralStateEnum() == PostcardGeneralState::Finished)
        meta.SetFlag(PostcardEventFlags::BannerShownAfterFinish);
    Save();
    if (meta.HasFlag(PostcardEventFlags::FinishPopupShown)) TerminateInternal();
}

void PostcardEventStateController::OnBannerHide() {
    Meta().SetFlag(PostcardEventFlags::BannerDisappearShown);
    Save();
    controller_.CommonData().SaveFinished();
    TerminateInternal();
}

void PostcardEventStateController::OnFinishPopupOpen() {
    Meta().SetFlag(PostcardEventFlags::FinishPopupShown);
    controller_.CommonData().EasyFinishEvent(ev_.EventId());
}

void PostcardEventStateController::CheckTimers() {
    if (isTerminated_) return;
    const std::uint32_t now = nowLocal_();
    if (terminatorArmed_ && now >= PostcardEventTimes::TerminationTime(Meta())) {
        OnTerminated();
        return;
    }
    if (timeoutArmed_ && now >= PostcardEventTimes::FinishDate(Meta())) OnFinishReached(PostcardFinishReason::Timeout);
}

void PostcardEventStateController::TerminateInternal() {
    if (isTerminated_) return;
    isTerminated_ = true;
    timeoutArmed_ = false;
    terminatorArmed_ = false;
    canShowBanner_ = false;
    canShowFullUi_ = false;
    ev_.SetTerminated();
    controller_.TerminateEvent(Meta());
}

}  // namespace events_postcard
