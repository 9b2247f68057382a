#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

class GameInstance;
class NumberSlot;
class OpponentLetterErrorAnimation;

// The opponent's move on screen: its tiles fly into their cells, the right ones fill them and
// are marked as its last move, the wrong ones fail on their cells, and then its score changes.
class OpponentMoveAnimation final : public engine::Component {
public:
    static constexpr float WaitForScoreDuration_ = 0.9f;
    static constexpr float WrongTilesWait = 0.9500002f;

    void Init(GameInstance& gameInstance) { _gameInstance = &gameInstance; }

    engine::Routine Execute(std::vector<MoveResult> resultsMoves, int scoreDelta);
    engine::Routine AddScoreForPlayerAnimated(PlayerType playerType, int score);

private:
    static engine::Routine ExecuteRoutine(engine::Ref<OpponentMoveAnimation> self, std::vector<MoveResult> resultsMoves,
                                          int scoreDelta);
    static engine::Routine AddScoreRoutine(engine::Ref<OpponentMoveAnimation> self, PlayerType playerType, int score);

    GameInstance* _gameInstance = nullptr;
};

}  // namespace game
