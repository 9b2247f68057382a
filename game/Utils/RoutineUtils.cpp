/*
 * Runs an optional callback after a delay by starting a small coroutine on the given host.
 */
#include "game/Utils/RoutineUtils.hpp"

#include <utility>

#include "game/UI/Utils/RoutineUtils.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"

namespace game::utils {

namespace {

// The callback is taken by value so that it lives in the coroutine frame, since WaitForSeconds
// returns before the wait ends.
engine::Routine Wait(float seconds, std::function<void()> complete, bool tweenContext) {
    if (tweenContext) co_await WaitForTweenSeconds(seconds);
    else co_await engine::WaitSeconds(seconds);
    if (complete) complete();
}

}  // namespace

engine::RoutineHandle RoutineUtils::WaitForSeconds(engine::Component* host, float seconds,
                                                   std::function<void()> complete, bool tweenContext) {
    return game::RoutineUtils::SafeStartRoutine(host, Wait(seconds, std::move(complete), tweenContext));
}

}  // namespace game::utils
