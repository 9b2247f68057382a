#pragma once

#include <memory>

#include "engine/core/Routine.hpp"

namespace game {

// A routine's wait in tween time: each frame adds the scaled frame time times the tweens' global
// time scale, so the wait stretches and shrinks together with the screen's tweens.
//
//     co_await WaitForTweenSeconds(0.8f);
class WaitForTweenSeconds {
public:
    explicit WaitForTweenSeconds(float seconds);

    // Polled once per frame: adds this frame's tween time, true while the wait goes on.
    bool keepWaiting();
    float Elapsed() const { return state_->elapsed; }

    auto operator co_await() const {
        return engine::WaitWhile([state = state_] { return Poll(*state); });
    }

private:
    struct State {
        float waitTime = 0;
        float elapsed = 0;
    };
    static bool Poll(State& state);

    std::shared_ptr<State> state_;
};

}  // namespace game
