#pragma once

#include "base/Event.hpp"
#include "engine/tween/Sequence.hpp"

namespace game {

// The match clock: once at start and then every second of unscaled time until stopped.
class GameInstanceTimer {
public:
    GameInstanceTimer() = default;
    GameInstanceTimer(const GameInstanceTimer&) = delete;
    GameInstanceTimer& operator=(const GameInstanceTimer&) = delete;
    ~GameInstanceTimer() { Stop(); }

    base::Event<> OnSecondElapsed;

    bool IsRunning() const;
    void Start();
    void Stop();
    void Dispose();

private:
    engine::Sequence _secondsTimer;
};

}  // namespace game
