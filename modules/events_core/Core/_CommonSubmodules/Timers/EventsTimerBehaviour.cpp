/*
 * Runs callbacks at given dates through one persistent component and uses it to end events after
 * their finish date. A timer sits in timers_ with a routine that waits real seconds; since the
 * clock can move apart from that wait, focus and session changes trigger a pass that fires or
 * restarts timers. CommonEventTerminator sets up such a timer with itself as owner. A timer leaves
 * timers_ before its callback runs, so callbacks may set up or stop timers.
 */
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace events_core {

engine::Ref<EventsTimerBehaviour>& EventsTimerBehaviour::TheInstance() {
    static engine::Ref<EventsTimerBehaviour> instance;
    return instance;
}

// Creates the host on first need; Awake stores it so that later calls find it, and
// DontDestroyOnLoad keeps its timers across scene changes.
EventsTimerBehaviour* EventsTimerBehaviour::Instance() {
    if (auto* host = TheInstance().Get()) return host;
    auto* object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<EventsTimerBehaviour>();
}

void EventsTimerBehaviour::Awake() {
    if (TheInstance().Get() != nullptr && TheInstance().Get() != this) {
        engine::Destroy(this);
        return;
    }
    TheInstance() = engine::Ref<EventsTimerBehaviour>(this);
    focusToken_ = engine::Application::FocusChanged().Add([this](bool) { UpdatePass(); });
}

void EventsTimerBehaviour::OnDestroy() {
    // A duplicate dropped in Awake must not clear the registration of the real host.
    if (TheInstance().Get() != this) return;
    engine::Application::FocusChanged().Remove(focusToken_);
    if (auto app = appController_.lock()) app->SessionStateChanged.Remove(sessionToken_);
    TheInstance().Reset();
}

void EventsTimerBehaviour::SubscribeSessionStates(const std::shared_ptr<wrappers::IZellAppController>& appController) {
    // The old subscription goes first, so calling again with the same controller does not double
    // the passes; null just unsubscribes.
    if (auto previous = appController_.lock()) previous->SessionStateChanged.Remove(sessionToken_);
    appController_ = appController;
    if (!appController) return;
    sessionToken_ = appController->SessionStateChanged.Add([this](wrappers::ZellSessionState state) {
        if (state == wrappers::ZellSessionState::started || state == wrappers::ZellSessionState::merged) UpdatePass();
    });
}

EventsTimerBehaviour::Timer EventsTimerBehaviour::SetupTimer(DateTime targetTime, Action callback, const void* owner) {
    if (owner != nullptr) {
        // Setting up the same date twice for one owner returns the existing timer and drops the
        // new callback. Without an owner, duplicates are allowed.
        const auto same = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t->TargetTime == targetTime && t->Owner == owner;
        });
        if (same != timers_.end()) return *same;
    }
    // A date already reached runs the callback inside this call and returns null, so callers must
    // expect the callback before they hold a timer.
    if (targetTime <= core::QTime::Now()) {
        if (callback) callback();
        return nullptr;
    }
    auto data = std::make_shared<TimerData>();
    data->TargetTime = targetTime;
    data->Callback = std::move(callback);
    data->Owner = owner;
    timers_.push_back(data);
    StartWait(data);
    return data;
}

void EventsTimerBehaviour::StartWait(const Timer& data) { data->TimerRoutine = StartRoutine(Wait(data)); }

engine::Routine EventsTimerBehaviour::Wait(Timer data) {
    const auto remaining = data->TargetTime - core::QTime::Now();
    const double seconds = std::chrono::duration<double>(remaining).count();
    // Waits longer than a float holds are cut; the update passes re-check them.
    const float wait = static_cast<float>(std::clamp(seconds, 0.0, 1.0e9));
    data->WakeAt = engine::Time::unscaledTimeAsDouble() + std::clamp(seconds, 0.0, 1.0e9);
    co_await engine::WaitSecondsRealtime(wait);
    const Action callback = data->Callback;
    // Removed first, so the callback may set the same date up again.
    std::erase(timers_, data);
    // Cleared before the callback, so a StopTimer from there does not stop the routine that is
    // running it.
    data->TimerRoutine = {};
    if (callback) callback();
}

void EventsTimerBehaviour::StopTimer(const Timer& data) {
    if (!data) return;
    std::erase(timers_, data);
    if (updating_) std::replace(working_.begin(), working_.end(), data, Timer{});
    if (data->TimerRoutine) StopRoutine(data->TimerRoutine);
    data->TimerRoutine = {};
}

void EventsTimerBehaviour::UpdatePass() {
    // A callback may trigger another pass, which would overwrite working_ under the running loop.
    if (updating_) return;
    const DateTime now = core::QTime::Now();
    const double unscaledNow = engine::Time::unscaledTimeAsDouble();
    updating_ = true;
    // A copy, since firing erases from timers_ and callbacks can add to it; timers added meanwhile
    // are not visited in this pass.
    working_ = timers_;
    // Walked by index; a timer stopped by a callback meanwhile is blanked out, not erased.
    for (std::size_t i = 0; i < working_.size(); ++i) {
        const Timer entry = working_[i];
        if (!entry) continue;
        if (now >= entry->TargetTime) {
            if (entry->TimerRoutine) StopRoutine(entry->TimerRoutine);
            entry->TimerRoutine = {};
            std::erase(timers_, entry);
            if (entry->Callback) entry->Callback();
            continue;
        }
        // A fresh wait that would end when the running one does changes nothing: the routine is
        // kept. Only a clock that moved apart from the frames restarts it.
        const double remaining = std::chrono::duration<double>(entry->TargetTime - now).count();
        const double wakeAt = unscaledNow + std::clamp(remaining, 0.0, 1.0e9);
        // With unscaledNow 100 and 60 s left, wakeAt is 160 and a routine due at 160 stays. If the
        // clock jumps 20 s ahead, 40 s are left, wakeAt is 140 and the wait restarts.
        if (!entry->TimerRoutine.IsRunning() || std::abs(wakeAt - entry->WakeAt) > 0.001) {
            if (entry->TimerRoutine) StopRoutine(entry->TimerRoutine);
            entry->TimerRoutine = {};
            StartWait(entry);
        }
    }
    working_.clear();
    updating_ = false;
}

bool CommonEventTerminator::Launch(std::uint32_t finishDate) {
    Stop();
    if (finishDate == 0) return false;
    launchedFinishDate_ = finishDate;
    launchedOnce_ = true;
    // Saturated: a date near the end of the range must not wrap into the past.
    const std::uint64_t sum = std::uint64_t{finishDate} + terminateAfter_;
    // With finishDate 4294967290 and terminateAfter_ 10 the sum 4294967300 is cut to 4294967295;
    // in 32 bits it would have wrapped to 4.
    finishDate_ = DateTimeExt::FromUnixTimestamp(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max())));
    // A date already past is reported through the return value, without calling onTerminated_.
    if (core::QTime::Now() > finishDate_) {
        isTerminated_ = true;
        return true;
    }
    timer_ = EventsTimerBehaviour::Instance()->SetupTimer(
        finishDate_, [this] { OnElapsed(); }, this);
    return false;
}

void CommonEventTerminator::OnElapsed() {
    timer_.reset();
    isTerminated_ = true;
    if (onTerminated_) onTerminated_();
}

void CommonEventTerminator::Stop() {
    launchedFinishDate_ = 0;
    if (!timer_) return;
    auto timer = std::move(timer_);
    timer_.reset();
    // Instance would create a host just to stop a timer on it, so Existing is asked instead.
    if (auto* host = EventsTimerBehaviour::Existing()) host->StopTimer(timer);
}

bool CommonEventTerminator::ForceCheck() {
    // Tests launchedOnce_ and not timer_, so the date can still be checked after Stop or after the
    // timer has elapsed.
    if (!launchedOnce_) return false;
    if (core::QTime::Now() > finishDate_) {
        isTerminated_ = true;
        return true;
    }
    return false;
}

}  // namespace events_core
