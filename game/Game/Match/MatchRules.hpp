#pragma once

#include <span>
#include <vector>

#include "game/Game/Letters/LetterHandData.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

// The match's hand and move operations, over the match's own parts.
class MatchRules {
public:
    MatchRules() = delete;

    // The player's hand; a player without one is a key error.
    static LetterHandData& Hand(IMatchRulesHost& match, PlayerType player);

    // Draws a tile for every empty slot, lowest slots first; a short bag leaves the later ones
    // empty.
    static void RefillEmptyLetterInHand(IMatchRulesHost& match, PlayerType playerType);
    // Draws as many tiles as there are indexes and writes the i-th into slot indexes[i]; when
    // the bag is short the later slots keep what they held. The old tiles are still in the
    // hand while it draws, so they are not in the bag and count towards the two-of-a-number
    // limit.
    static void SwapLettersInHand(IMatchRulesHost& match, PlayerType playerType, std::span<const int> indexes);
    // Deals both hands of the guided match from the tutorial settings; hands shorter than the
    // hand size are an index error.
    static void SetPlayersHandsForTutorialInHand(IMatchRulesHost& match);

    // Commits a move: scores each tile against the grid as the earlier tiles left it and fills
    // the cell of every correct one. One result per tile, in order.
    static std::vector<MoveResult> SubmitLetterOnGrid(IMatchRulesHost& match, std::span<const LetterMove> moves);
};

}  // namespace game
