#include "game/Game/Match/GameInstanceUiDependencies.hpp"

#include "engine/tween/Tweens.hpp"

namespace game {

engine::Routine IGameWindowAnimations::PlayTurnDelayAnimation() {
    // A tween, not a routine wait, so that the delay follows the tweens' own time scale.
    engine::Tween delay = engine::Tweens::DelayedCall(
        TurnDelaySeconds, [] {}, false);
    while (delay.IsActive()) co_await engine::NextFrame();
}

}  // namespace game
