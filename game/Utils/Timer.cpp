/*
 * Turns a looping tween into a stopwatch: the loop decides when to tick, while the injected clock
 * decides how much time each tick adds. Start, SetTime and a resumed tween each move the reference
 * moment to now, and OnTick measures from it.
 */
#include "game/Utils/Timer.hpp"

#include "base/Exceptions.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

Timer::Timer(float tickInterval, Clock clock)
    : _tickInterval(tickInterval),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(tickInterval > 0)) throw base::ArgumentException("Tick period must be greater than 0", "tickInterval");
    _lastTickTime = _clock();
}

Timer::~Timer() {
    if (_tween && _tween.IsActive()) _tween.Kill();
}

void Timer::SetTime(float time) {
    _time = time;
    _lastTickTime = _clock();
    Tick.Raise(_time);
}

void Timer::Start() {
    if (IsStarted()) return;
    _lastTickTime = _clock();
    _tween = engine::Tweens::Sequence();
    _tween.InsertCallback(_tickInterval, [this] { OnTick(); })
        .SetLoops(-1)
        .OnPlay([this] { _lastTickTime = _clock(); })
        .OnPause([this] { OnTick(); })
        .OnComplete([this] { OnTick(); });
}

void Timer::Pause() {
    if (!_tween) return;
    // The kill must not tick: the pause callback is for a freeze, not for a stop.
    engine::Sequence tween = std::exchange(_tween, engine::Sequence());
    if (tween.IsActive()) {
        tween.OnPause([] {});
        tween.Kill();
    }
}

void Timer::Reset(bool keepActive) {
    // Read before Pause, which empties the tween that IsStarted looks at.
    const bool wasStarted = IsStarted();
    Pause();
    SetTime(0);
    if (wasStarted && keepActive) Start();
}

void Timer::Restart() {
    Pause();
    SetTime(0);
    // Start returns early while a tween is held, so Pause has to come first.
    Start();
}

void Timer::OnTick() {
    const auto now = _clock();
    _time += std::chrono::duration<float>(now - _lastTickTime).count();
    _lastTickTime = now;
    Tick.Raise(_time);
}

}  // namespace game
