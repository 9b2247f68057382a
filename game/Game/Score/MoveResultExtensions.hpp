#pragma once

#include <span>

#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

// The deck bonus of a move: a move of at least a full hand in which every tile scored 1 or more.
class MoveResultExtensions {
public:
    MoveResultExtensions() = delete;

    static bool IsEligibleForDeckBonus(std::span<const MoveResult> results, IMatchRulesHost& gameInstance);
    static int GetTotalScoreWithDeckBonus(std::span<const MoveResult> results, IMatchRulesHost& gameInstance);
};

}  // namespace game
