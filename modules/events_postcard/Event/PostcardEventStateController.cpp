/*
 * Carries one event's stored record from waiting through running to finished, and takes the event
 * apart once it is over. Initialize picks up at the state found in the record; after that the
 * conditions, the terminator, the package registrations, the banner and the popup call in from
 * outside. Their paths meet in AfterConditionsReached, which arms or settles the timeout, in
 * OnFinishReached, which records the outcome, and in TerminateInternal, which does the teardown.
 * The state and its flags live in the record, while what may be shown and whether teardown has run
 * are fields of this object.
 */
#include "modules/events_postcard/Event/PostcardEventStateController.hpp"

#include <algorithm>

#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

PostcardEventStateController::PostcardEventStateController(PostcardController& controller, PostcardEvent& ev)
    : _controller(controller), _ev(ev) {}

PostcardEventMetaData& PostcardEventStateController::Meta() { return _ev.MetaData(); }
void PostcardEventStateController::Save() { _controller.CommonData().SaveCommon(); }

// Every step that can tear the event down holds it, as the processor lets go of it then.
std::shared_ptr<PostcardEvent> PostcardEventStateController::Keep() { return _ev.weak_from_this().lock(); }

// The listener is empty until Initialize has stored it, so an earlier call does nothing.
void PostcardEventStateController::StateChanged() {
    if (_onStateChanged) _onStateChanged();
}

// Reports what the event is still waiting for. Without a packages controller the waiting state
// goes out with its default values.
void PostcardEventStateController::StateWait() {
    PostcardAnalytics::WaitingState waiting;
    if (const IPostcardEventPackages* packages = _ev.PackagesController()) {
        waiting.Downloaded = packages->Downloaded();
        waiting.Valid = packages->Valid();
    }
    PostcardAnalytics::StateWait(Meta(), waiting);
}

std::uint32_t PostcardEventStateController::OpenStage() {
    const IPostcardEventProgress* progress = _ev.Progress();
    return progress ? progress->OpenStageIndex() : 0;
}

// Asks the terminator itself, whereas _isTerminated is set by TerminateInternal. Entry points such
// as TryLaunch test both, so they also stop when the terminator has fired but the teardown has not
// yet run.
bool PostcardEventStateController::IsTerminatorFired() const { return _ev.Terminator().IsTerminated(); }
bool PostcardEventStateController::IsTimeoutArmed() const { return _ev.FinishConditions().IsTimeoutRunning(); }

void PostcardEventStateController::Initialize(std::function<void()> onStateChanged) {
    const auto keep = Keep();
    _onStateChanged = std::move(onStateChanged);
    // Both callbacks are in place before the state is looked at, because the branches below launch
    // the terminator and may start the timeout check, and either can report back at once.
    _ev.Terminator().Initialize([this] {
        const auto hold = Keep();
        OnTerminated();
    });
    _ev.FinishConditions().Initialize([this](PostcardFinishReason reason) { OnFinishReached(reason); });
    PostcardEventMetaData& meta = Meta();
    switch (meta.GeneralStateEnum()) {
        case PostcardGeneralState::Finished: InitializeFinished(); return;
        case PostcardGeneralState::Active: InitializeActive(); return;
        case PostcardGeneralState::Idle: break;
        default:
            // A value this module never writes: read as Idle and stored corrected.
            meta.SetGeneralStateEnum(PostcardGeneralState::Idle);
            Save();
            break;
    }
    InitializeIdle();
}

void PostcardEventStateController::SubscribeConditions() {
    // The token doubles as the mark that the subscription exists, so OnConditionsReached is not
    // added twice.
    if (conditionsToken_) return;
    conditionsToken_ = _ev.StartConditions().Reached.Add([this] { OnConditionsReached(); });
}

void PostcardEventStateController::InitializeIdle() {
    auto& conditions = _ev.StartConditions();
    // The record already passed its conditions in an earlier run. They are started without a
    // subscription and then asked directly, so a condition met inside Start is handled once, by
    // the call below; the subscription is made just when they are not reached again yet.
    if (Meta().HasFlag(PostcardEventFlags::ConditionsPassed)) {
        conditions.Start();
        if (conditions.IsReached()) AfterConditionsReached(true);
        else SubscribeConditions();
        return;
    }
    StateWait();
    // Subscribing has to come before Start here, or a condition met during Start would go unheard
    // and the event would stay Idle.
    SubscribeConditions();
    // An empty condition set is reached inside the start.
    conditions.Start();
}

void PostcardEventStateController::InitializeActive() {
    const auto& conditions = _ev.Config().Meta.StartConditions;
    const bool waitsOnServer =
        conditions &&
        conditions->contains(static_cast<std::uint32_t>(events_core::EventConditionType::ImpossibleToLaunch));
    // An Active event stays put only when both hold: its flag says the conditions were passed by a
    // sync, and its configuration still lists ImpossibleToLaunch. ProceedAfterSync then moves it
    // on later. With either one missing it continues now.
    if (!Meta().HasFlag(PostcardEventFlags::ConditionsPassedFromSync) || !waitsOnServer) AfterConditionsReached(true);
}

void PostcardEventStateController::InitializeFinished() {
    // The terminator goes first: an event past its termination date is torn down there, and its
    // packages need no look. One still within it goes on only with its packages already
    // downloaded, as nothing here starts a download for a finished event.
    if (!LaunchTerminator()) return;
    IPostcardEventPackages* packages = _ev.PackagesController();
    if (packages && packages->IsAllDownloaded()) {
        packages->AllowValidations();
        return;
    }
    FinishEventWithoutPackages();
}

void PostcardEventStateController::ProceedAfterSync() {
    const auto keep = Keep();
    if (_isTerminated || IsTerminatorFired()) return;
    AfterConditionsReached(false);
}

void PostcardEventStateController::OnConditionsReached() {
    const auto keep = Keep();
    if (IsTerminatorFired() || _isTerminated) return;
    PostcardEventMetaData& meta = Meta();
    // The start date is written once, together with the flag. Reaching the conditions again after
    // a restart must not move it, since the finish date is counted from it.
    if (!meta.HasFlag(PostcardEventFlags::ConditionsPassed)) {
        meta.SetFlag(PostcardEventFlags::ConditionsPassed);
        events_core::DateTime start;
        meta.StartDate = _ev.StartConditions().TryGetStartDate(start) ? events_core::DateTimeExt::ToUnixTimestamp(start)
                                                                      : _controller.NowLocal();
        Save();
    }
    AfterConditionsReached(false);
}

bool PostcardEventStateController::LaunchTerminator() {
    // A record with neither start nor duration (only a damaged one) ends at the epoch, long past;
    // the terminator takes 0 as "no date" and would never end it.
    const std::uint32_t finish =
        std::max<std::uint32_t>(PostcardEventTimes::ToU32(PostcardEventTimes::FinishDate(Meta())), 1);
    // A termination date already reached either answers true or fires inside the launch.
    if (_ev.Terminator().Launch(finish)) OnTerminated();
    return !_isTerminated && !IsTerminatorFired();
}

// Continues an event whose conditions are met, either on start-up (true) or while running (false).
// The finish second itself counts as over: with a finish date of 1,086,400, a clock at 1,086,399
// arms the timeout and one at 1,086,400 takes the other branch.
void PostcardEventStateController::AfterConditionsReached(bool isOnInitialize) {
    PostcardEventMetaData& meta = Meta();
    meta.Flags &= ~PostcardEventFlags::ConditionsPassedFromSync;
    if (!LaunchTerminator()) return;
    if (_controller.NowLocal() < PostcardEventTimes::FinishDate(meta)) {
        if (!isOnInitialize) StateWait();
        _ev.FinishConditions().StartCheckTimeout(PostcardEventTimes::FinishDate(meta));
    } else {
        FinishByTimeout();
        // With no banner ever shown, the player has not met this event, so it ends without
        // presenting a result.
        if (!meta.HasFlag(PostcardEventFlags::BannerShown)) {
            FinishUnwatchedEvent();
            return;
        }
        const IPostcardEventPackages* packages = _ev.PackagesController();
        // On start-up a timed-out event is kept only if its packages are already on the device.
        // While running it is kept either way, so that the result can still be shown once they
        // register.
        if (isOnInitialize && !(packages && packages->IsAllDownloaded())) {
            FinishEventWithoutPackages();
            return;
        }
        Save();
    }
    // Arming the timeout can lead to OnFinishReached, which may tear the event down; validations
    // must not be allowed for packages already unregistered.
    if (_isTerminated) return;
    if (IPostcardEventPackages* packages = _ev.PackagesController()) packages->AllowValidations();
}

// Records and reports a loss, no more. Teardown and the call to StateChanged are left to the
// callers, which differ in whether the event lives on.
void PostcardEventStateController::FinishByTimeout() {
    PostcardEventMetaData& meta = Meta();
    meta.SetGeneralStateEnum(PostcardGeneralState::Finished);
    meta.SetFinishReasonEnum(PostcardFinishReason::Timeout);
    Save();
    PostcardAnalytics::EventFinish(meta, false, OpenStage());
    PostcardAnalytics::StateTimeout(meta);
}

void PostcardEventStateController::FinishUnwatchedEvent() {
    // Teardown comes before the notice, so a listener that asks IsTerminated already gets true.
    TerminateInternal();
    StateChanged();
}

void PostcardEventStateController::FinishEventWithoutPackages() {
    TerminateInternal();
    StateChanged();
}

void PostcardEventStateController::RequestBanner() {
    if (const auto& banners = _controller.EventParts().Banners)
        banners->RequestShowBanner(_ev.EventId(), Meta().StartDate, _ev.Banner());
}

// Runs in two stages, as packages arrive one by one. Once the banner is registered, an Idle event
// becomes Active and its banner is requested; until the rest are in, each call ends at StateWait.
// The call that finds them all registered opens the full UI and starts the completion check. The
// two canShow flags make each stage happen once, however often this is called.
void PostcardEventStateController::TryLaunch() {
    const auto keep = Keep();
    const IPostcardEventPackages* packages = _ev.PackagesController();
    if (IsTerminatorFired() || _isTerminated || !packages || !packages->IsBannerRegistered()) return;
    PostcardEventMetaData& meta = Meta();
    if (!canShowBanner_) {
        canShowBanner_ = true;
        if (meta.GeneralStateEnum() == PostcardGeneralState::Idle) {
            PostcardAnalytics::EventStart(meta);
            meta.SetGeneralStateEnum(PostcardGeneralState::Active);
            Save();
            StateChanged();
        }
        // Also raised for an event restored as Active or Finished, so launched means ready to show
        // in this run and not newly started.
        _controller.Processor().InvokeLaunched(_ev.EventId(), Meta().Segment);
        RequestBanner();
    }
    if (!packages->IsAllRegistered()) {
        StateWait();
        return;
    }
    if (canShowFullUi_) return;
    SetCanShowFullUi();
    switch (Meta().GeneralStateEnum()) {
        case PostcardGeneralState::Active:
            PostcardAnalytics::StateActive(Meta());
            _ev.FinishConditions().StartCheckComplete(_ev.Progress());
            break;
        case PostcardGeneralState::Finished:
            if (Meta().FinishReasonEnum() == PostcardFinishReason::Complete) PostcardAnalytics::StateCompleted(Meta());
            else PostcardAnalytics::StateTimeout(Meta());
            break;
        default:
            PostcardAnalytics::EventStart(Meta());
            PostcardAnalytics::StateActive(Meta());
            Meta().SetGeneralStateEnum(PostcardGeneralState::Active);
            Save();
            _ev.FinishConditions().StartCheckComplete(_ev.Progress());
            StateChanged();
            break;
    }
    // The completion check and the listeners called above can end the event, and a banner must not
    // be requested after that.
    if (_isTerminated) return;
    RequestBanner();
    if (Meta().GeneralStateEnum() == PostcardGeneralState::Finished)
        if (const auto& ui = _controller.EventParts().Ui) ui->RequestShowPopup();
}

void PostcardEventStateController::SetCanShowFullUi() {
    if (canShowFullUi_) return;
    // Set before the event is raised, so that a listener reading IsCanShowFullUi sees true, and a
    // nested call returns at once.
    canShowFullUi_ = true;
    _ev.CanShowFullUi.Raise();
}

void PostcardEventStateController::OnFinishReached(PostcardFinishReason reason) {
    const auto keep = Keep();
    if (_isTerminated) return;
    _ev.FinishConditions().StopCheckTimeout();
    PostcardEventMetaData& meta = Meta();
    // The outcome can change in one direction only. Timeout followed by Complete is rewritten and
    // reported as a win; Complete followed by Timeout leaves the record as it is and goes straight
    // to the checks below.
    const bool finished = meta.GeneralStateEnum() == PostcardGeneralState::Finished;
    // A last level completed after the timeout turns the event into a win.
    if (!finished ||
        (reason == PostcardFinishReason::Complete && meta.FinishReasonEnum() == PostcardFinishReason::Timeout)) {
        meta.SetGeneralStateEnum(PostcardGeneralState::Finished);
        meta.SetFinishReasonEnum(reason);
        Save();
        const bool won = reason == PostcardFinishReason::Complete;
        PostcardAnalytics::EventFinish(meta, won, OpenStage());
        if (won) PostcardAnalytics::StateCompleted(meta);
        else PostcardAnalytics::StateTimeout(meta);
    }
    if (_ev.Terminator().ForceCheck()) {
        _ev.Terminator().Stop();
        OnTerminated();
        return;
    }
    // Neither the banner nor the screen was ever seen, so there is no one to show a result to.
    if (!meta.HasFlag(PostcardEventFlags::BannerShown) && !meta.HasFlag(PostcardEventFlags::ScreenShown)) {
        FinishUnwatchedEvent();
        return;
    }
    StateChanged();
    if (_isTerminated) return;
    // The finish popup needs the full UI. If that is not ready by now, the event ends without it.
    if (canShowFullUi_) {
        if (const auto& ui = _controller.EventParts().Ui) ui->RequestShowPopup();
    } else {
        FinishEventWithoutPackages();
    }
}

void PostcardEventStateController::OnTerminated() {
    if (_isTerminated) return;
    PostcardEventMetaData& meta = Meta();
    // Needs no save of its own here: FinishByTimeout saves in one branch and Save does in the
    // other. An unfinished event is first closed as a timeout, so its finish is reported before it
    // is removed.
    meta.SetFlag(PostcardEventFlags::Terminated);
    PostcardAnalytics::StateTerminated(meta);
    if (meta.GeneralStateEnum() != PostcardGeneralState::Finished) FinishByTimeout();
    else Save();
    TerminateInternal();
}

void PostcardEventStateController::OnBannerShown() {
    const auto keep = Keep();
    if (_isTerminated) return;
    PostcardEventMetaData& meta = Meta();
    if (!meta.HasFlag(PostcardEventFlags::BannerShown))
        meta.SetFlag(PostcardEventFlags::BannerShown | PostcardEventFlags::BannerShownWithReadyResources);
    if (meta.GeneralStateEnum() == PostcardGeneralState::Finished)
        meta.SetFlag(PostcardEventFlags::BannerShownAfterFinish);
    Save();
    // Showing the banner ends the event only after the finish popup has been seen; before that the
    // banner is the way back to it.
    if (meta.HasFlag(PostcardEventFlags::FinishPopupShown)) TerminateInternal();
}

void PostcardEventStateController::OnBannerHide() {
    const auto keep = Keep();
    // TerminateInternal itself asks for the banner to be hidden, so the answer may arrive here
    // during or after teardown and must change nothing.
    if (_isTerminated) return;
    Meta().SetFlag(PostcardEventFlags::BannerDisappearShown);
    Save();
    _controller.CommonData().SaveFinished();
    TerminateInternal();
}

void PostcardEventStateController::OnFinishPopupOpen() {
    _isOpenFinishPopup = true;
    Meta().SetFlag(PostcardEventFlags::FinishPopupShown);
    _controller.Processor().EasyFinishEvent(_ev);
}

void PostcardEventStateController::OnFinishPopupClosed() {
    const auto keep = Keep();
    // Cleared first, so that the teardown which follows does not try to close a popup that is
    // already closed. With a banner holder, that teardown waits for OnBannerHide.
    _isOpenFinishPopup = false;
    if (const auto& banners = _controller.EventParts().Banners) {
        banners->RequestHideBanner(_ev.EventId());
        return;
    }
    // With no banner holder there is no hide to wait for.
    OnBannerHide();
}

void PostcardEventStateController::TerminateInternal() {
    if (_isTerminated) return;
    const auto keep = Keep();
    // Set before anything is called, because the calls below can come back into this class and
    // would otherwise start a second teardown.
    _isTerminated = true;
    canShowBanner_ = false;
    canShowFullUi_ = false;
    const std::uint32_t id = _ev.EventId();
    const auto& parts = _controller.EventParts();
    if (parts.Banners) parts.Banners->RequestHideBanner(id);
    _ev.InvokeTerminated();
    if (IPostcardEventScreenOpener* opener = _ev.ScreenOpener()) opener->OnEventTerminated();
    IPostcardEventPackages* packages = _ev.PackagesController();
    if (packages) packages->StopDownload();
    _ev.StartConditions().Abort();
    _ev.FinishConditions().StopAll();
    if (packages) packages->UnregisterAll();
    // The id and the segment are copied before TerminateEvent, so InvokeFinished does not depend
    // on the record afterwards. The local keep holds the event for the UI calls that still take
    // it.
    const std::uint32_t segment = Meta().Segment;
    _controller.TerminateEvent(_ev);
    if (_isOpenFinishPopup && parts.Ui) parts.Ui->CloseFinishPopup(_ev);
    _isOpenFinishPopup = false;
    _controller.Processor().InvokeFinished(id, segment);
    if (_isOpen) {
        _isOpen = false;
        if (parts.Ui) parts.Ui->CloseEventScreen(_ev);
    }
}

}  // namespace events_postcard
