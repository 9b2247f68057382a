/*
 * Runs two timers towards the event's finish date: the visible countdown and a logical timer that
 * calls back when the date is reached. Initialize must come first, as OnShow and ConfigureTimers
 * do nothing useful without the event. OnHide and OnDestroy drop both timers and the state
 * subscription.
 */
#include "modules/events_postcard/ui/PostcardEventScreenTimer.hpp"

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

void PostcardEventScreenTimer::Initialize(PostcardEvent* ev, PostcardController* controller) {
    _ev = ev;
    _controller = controller;
    if (auto* timer = _timer.Get(); timer && ev)
        timer->Initialize(kPostcardEventType, ev->EventId(), PostcardUiKeys::TimerDays, PostcardUiKeys::TimerHours,
                          PostcardUiKeys::TimerMinutes, PostcardUiKeys::TimerSeconds);
}

void PostcardEventScreenTimer::OnShow() {
    // A repeated OnShow keeps the existing connection, so one state change is not handled twice.
    if (_ev && !stateChanged_.Connected())
        stateChanged_ = _ev->EventStateChanged.Connect([this] { OnEventStateChanged(); });
    ConfigureTimers();
}

void PostcardEventScreenTimer::ConfigureTimers() {
    if (!_ev) return;
    const auto finish = events_core::DateTimeExt::FromUnixTimestamp(static_cast<std::uint32_t>(_ev->FinishDate()));
    auto* timer = _timer.Get();
    // The old logical timer goes first, whichever branch follows, so calling this again never
    // leaves two running.
    StopLogicalTimer();
    if (core::QTime::Now() > finish) {
        if (timer) timer->StopTimer(true);
        return;
    }
    if (timer) timer->StartTimer(finish, false);
    // The callback holds a Ref and checks it, since the timer host may fire after this component
    // is gone.
    engine::Ref<PostcardEventScreenTimer> self(this);
    _timerData = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        finish,
        [self] {
            if (auto* alive = self.Get()) alive->TimerElapsed();
        },
        this);
}

void PostcardEventScreenTimer::OnHide() {
    stateChanged_.Disconnect();
    StopLogicalTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
}

void PostcardEventScreenTimer::ManualHide() {
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
    StopLogicalTimer();
}

// Reacts only to a finished event. Completion leaves the countdown alone, a timeout also grants
// the last chance that the screen's TryRun checks, and any other reason just stops the timers.
void PostcardEventScreenTimer::OnEventStateChanged() {
    if (!_ev || _ev->GeneralState() != PostcardGeneralState::Finished) return;
    const auto reason = _ev->MetaData().FinishReasonEnum();
    if (reason == PostcardFinishReason::Complete) return;
    if (reason == PostcardFinishReason::Timeout)
        if (auto* progress = PostcardEventLookup::Progress(*_ev)) progress->IsLastChance = true;
    ManualHide();
}

void PostcardEventScreenTimer::TimerElapsed() {
    StopLogicalTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
}

void PostcardEventScreenTimer::StopLogicalTimer() {
    if (!_timerData) return;
    // The host may no longer exist during teardown; the handle is reset regardless, which makes a
    // second call harmless.
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

void PostcardEventScreenTimer::OnDestroy() {
    stateChanged_.Disconnect();
    // The label stays as it is: it may outlive this component in its template.
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
    StopLogicalTimer();
}

}  // namespace events_postcard
