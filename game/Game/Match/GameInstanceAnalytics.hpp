#pragma once

#include <span>
#include <string>

#include "base/Event.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

class GameInstance;

// Counts what the user does in a match into the saved match's counters and reports mistakes
// and the first move.
class GameInstanceAnalytics {
public:
    explicit GameInstanceAnalytics(GameInstance& gameInstance) : _gameInstance(&gameInstance) {}

    // Counts the match clock's ticks.
    void Subscribe();
    void ProcessUserMove(std::span<const MoveResult> userMoveResults);
    void TryIncrementTimers();

    // The mistakes of a move as one JSON object: "sector_cell": "reasons" per wrong tile.
    std::string GetMistakeType(std::span<const MoveResult> userMoveResults) const;

private:
    void UpdateMoveAnalytics(std::span<const MoveResult> userMoveResults);
    void SendMistakeAnalytics(std::span<const MoveResult> userMoveResults);
    void TrySendFirstMove();

    GameInstance* _gameInstance;
    base::ScopedConnection _timerConnection;
};

}  // namespace game
