#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "base/Event.hpp"
#include "engine/tween/Sequence.hpp"

namespace game {

// Accumulates elapsed time and reports it at a fixed interval. The ticks are paced by an
// endlessly looping tween sequence (so they follow the game's scaled time), but each tick adds
// the wall-clock time that passed since the previous one, so a held-up pace (the app in the
// background) still counts the whole real gap. Main thread.
class Timer {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // A tick interval of 0 or less is an argument error. The clock defaults to the system's UTC
    // clock; tests hand in their own.
    explicit Timer(float tickInterval, Clock clock = {});
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Raised with the accumulated time.
    base::Event<float> Tick;

    float Time() const { return _time; }
    // Stores the value, restarts the count from now and raises `Tick` with it.
    void SetTime(float time);

    bool IsStarted() const { return static_cast<bool>(_tween); }
    float TickInterval() const { return _tickInterval; }

    virtual void Start();
    // Stops the pacing; the part of the interval that had passed is neither added nor ticked.
    void Pause();
    void Reset(bool keepActive);
    void Restart();

protected:
    engine::Sequence& Tween() { return _tween; }
    void MarkNow() { _lastTickTime = _clock(); }

private:
    void OnTick();

    float _tickInterval;
    Clock _clock;
    std::chrono::system_clock::time_point _lastTickTime;
    float _time = 0;
    engine::Sequence _tween;
};

// A timer that a caller-supplied test can freeze from a state value: while frozen the ticks stop
// and the frozen span is not counted.
template <class T>
class TimerFreezable : public Timer {
public:
    // True from the resolver means frozen.
    TimerFreezable(std::function<bool(const T&)> freezeConditionResolver, float tickInterval, Clock clock = {})
        : Timer(tickInterval, std::move(clock)), _freezeConditionResolver(std::move(freezeConditionResolver)) {}

    void Start() override {
        Timer::Start();
        if (IsStarted() && _freezeConditionResolver && _freezeConditionResolver(_freezeStateData)) Tween().Pause();
    }

    const T& FreezeStateData() const { return _freezeStateData; }
    // While stopped the value is only stored; the next `Start` applies it.
    void SetFreezeStateData(T value) {
        _freezeStateData = std::move(value);
        if (!IsStarted() || !_freezeConditionResolver) return;
        if (_freezeConditionResolver(_freezeStateData)) {
            Tween().Pause();
        } else {
            // The count restarts from the moment of unfreezing, so the frozen span is never added.
            MarkNow();
            Tween().Play();
        }
    }

private:
    std::function<bool(const T&)> _freezeConditionResolver;
    T _freezeStateData{};
};

}  // namespace game
