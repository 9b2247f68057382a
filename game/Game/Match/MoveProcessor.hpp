#pragma once

#include <span>
#include <vector>

#include "game/Game/PlayerType.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

class GameInstance;

// Commits both sides' moves: the bookkeeping around a user move and the bot's answer.
class MoveProcessor {
public:
    explicit MoveProcessor(GameInstance& gameInstance) : _gameInstance(&gameInstance) {}

    void ProcessUserMove(std::span<const MoveResult> userMoveResults, bool ignoreUserMoveAnalytics);
    void PrepareForUserMove();
    std::vector<MoveResult> ProcessBotMove();
    std::vector<MoveResult> DetermineBotMove();
    void SetLastMove(PlayerType playerType, std::span<const MoveResult> moveResults);
    void FinalizeMove();

private:
    void NotifyMatchCompleted();

    GameInstance* _gameInstance;
};

}  // namespace game
