#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

// The framework's one timer host: calls a callback when a date of the app clock is reached, one
// unscaled wait per pending timer, and re-checks every timer whenever the app comes back (session
// started or merged, focus gained or lost), so a date passed in the background fires then.
class EventsTimerBehaviour : public engine::Component {
public:
    static constexpr const char* ObjectName = "EventsTimerBehaviour";

    using Action = std::function<void()>;

    struct TimerData {
        engine::RoutineHandle TimerRoutine;
        DateTime TargetTime;
        Action Callback;
        // Who set the timer up: the same date from the same owner is one timer.
        const void* Owner = nullptr;
        // The unscaled time its running wait ends at.
        double WakeAt = 0;
    };
    using Timer = std::shared_ptr<TimerData>;

    // The host; made on first use on an object kept across scenes.
    static EventsTimerBehaviour* Instance();
    // The host when there is one; never makes one.
    static EventsTimerBehaviour* Existing() { return TheInstance().Get(); }

    // None when the date has already come: the callback then ran inside the call.
    Timer SetupTimer(DateTime targetTime, Action callback, const void* owner = nullptr);
    void StopTimer(const Timer& data);

    // Session states started and merged start an update pass; the others do nothing.
    void SubscribeSessionStates(const std::shared_ptr<wrappers::IZellAppController>& appController);
    void UpdatePass();

    std::size_t TimersCount() const { return timers_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Wait(Timer data);
    void StartWait(const Timer& data);

    static engine::Ref<EventsTimerBehaviour>& TheInstance();

    std::vector<Timer> timers_;
    bool updating_ = false;
    std::vector<Timer> working_;
    base::EventToken focusToken_;
    std::weak_ptr<wrappers::IZellAppController> appController_;
    base::EventToken sessionToken_;
};

// Ends an event a grace period after its finish date, on the host's timer.
class CommonEventTerminator {
public:
    explicit CommonEventTerminator(std::uint32_t terminateAfter) : terminateAfter_(terminateAfter) {}
    ~CommonEventTerminator() { Stop(); }
    CommonEventTerminator(const CommonEventTerminator&) = delete;
    CommonEventTerminator& operator=(const CommonEventTerminator&) = delete;

    void Initialize(std::function<void()> onTerminated) { onTerminated_ = std::move(onTerminated); }
    // True when the termination date has already passed (onTerminated is then not called).
    bool Launch(std::uint32_t finishDate);
    void Stop();
    // Whether the app clock is past the termination date; false before any launch.
    bool ForceCheck();
    bool IsTerminated() const { return isTerminated_; }
    DateTime FinishDate() const { return finishDate_; }

private:
    void OnElapsed();

    std::uint32_t terminateAfter_;
    bool isTerminated_ = false;
    DateTime finishDate_{};
    bool launchedOnce_ = false;
    std::uint32_t launchedFinishDate_ = 0;
    EventsTimerBehaviour::Timer timer_;
    std::function<void()> onTerminated_;
};

}  // namespace events_core
