/*
 * Keeps the wait's progress in shared state, so copies of one object advance the same elapsed
 * time.
 */
#include "game/UI/Utils/WaitForTweenSeconds.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

WaitForTweenSeconds::WaitForTweenSeconds(float seconds) : state_(std::make_shared<State>()) {
    state_->waitTime = seconds;
}

bool WaitForTweenSeconds::keepWaiting() { return Poll(*state_); }

bool WaitForTweenSeconds::Poll(State& state) {
    // With a tween time scale of 2, a frame of 0.02 seconds adds 0.04.
    state.elapsed += engine::Time::deltaTime() * engine::Tweens::timeScale();
    return state.elapsed < state.waitTime;
}

}  // namespace game
