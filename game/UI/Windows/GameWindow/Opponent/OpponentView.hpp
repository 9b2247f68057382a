#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentLettersPool.hpp"

namespace game {

// Shows the opponent's move: one pooled tile per placed number flies into its cell, the tiles
// leave 0.4 s apart, and after a short pause they fade out together while the grid takes over.
// It knows nothing of scores or rules.
class OpponentView : public engine::Component {
public:
    static constexpr float MoveInterval = 0.4f;
    static constexpr float PauseBeforeHide = 0.3f;

    // Set by the window template; nothing reads it.
    engine::Ref<engine::Transform> _flyStartTransform;
    engine::Ref<engine::Transform> _lettersContainer;
    engine::Ref<OpponentLettersPool> _opponentLettersPool;

    // The match's handle on the view: it reaches the view while it exists.
    std::shared_ptr<IOpponentView> ForMatch();

    engine::Routine ProcessMoveRoutine(std::vector<OpponentMoveAnimationData> moves, std::function<void()> onHideStart);
    engine::Routine StartMoveWithDelay(float delay, OpponentLetterView* view, OpponentMoveAnimationData moveAnimation);

private:
    static engine::Routine Process(OpponentView* self, std::vector<OpponentMoveAnimationData> moves,
                                   std::function<void()> onHideStart);
    static engine::Routine MoveWithDelay(float delay, engine::Ref<OpponentLetterView> view,
                                         OpponentMoveAnimationData moveAnimation);
};

}  // namespace game
