/*
 * Sums the tiles of one move and adds the deck bonus once when the whole hand was played and each
 * tile scored.
 */
#include "game/Game/Score/MoveResultExtensions.hpp"

namespace game {

bool MoveResultExtensions::IsEligibleForDeckBonus(std::span<const MoveResult> results, IMatchRulesHost& gameInstance) {
    if (static_cast<long long>(results.size()) < gameInstance.LetterHandSize()) return false;
    // The tile's total counts, combo included: 0 for the cell plus a combo of 5 qualifies, while
    // one tile at 0 or below loses the bonus.
    for (const MoveResult& result : results)
        if (result.TotalScore() < 1) return false;
    return true;
}

int MoveResultExtensions::GetTotalScoreWithDeckBonus(std::span<const MoveResult> results,
                                                     IMatchRulesHost& gameInstance) {
    int total = 0;
    for (const MoveResult& result : results) total += result.TotalScore();
    if (IsEligibleForDeckBonus(results, gameInstance)) total += gameInstance.ScoreController().DeckBonusScore();
    return total;
}

}  // namespace game
