/*
 * Keeps a running total per player, held between 0 and the largest int, and derives the match
 * outcome by comparing the two totals.
 */
#include "game/Game/Score/ScoreController.hpp"

#include <algorithm>
#include <limits>

namespace game {

ScoreController::ScoreController(int deckBonusScore)
    : _deckBonusScore(deckBonusScore), _scores{{PlayerType::User, 0}, {PlayerType::Opponent, 0}} {}

void ScoreController::AddScore(PlayerType player, int score) {
    // Summed wide: a hostile saved score near the limit must not wrap around.
    const long long sum = static_cast<long long>(GetScore(player)) + score;
    // With a score of 5, adding -8 gives -3, which is stored as 0; the missing 3 points are not
    // carried over to later moves.
    _scores[player] = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void ScoreController::SetScore(PlayerType player, int score) { _scores[player] = std::max(score, 0); }

int ScoreController::GetScore(PlayerType player) const {
    const auto it = _scores.find(player);
    return it == _scores.end() ? 0 : it->second;
}

// The outcome is seen from the user's side. The return type is qualified because the method's own
// name hides it inside the class.
game::MatchResult ScoreController::MatchResult() const {
    const int user = GetScore(PlayerType::User);
    const int opponent = GetScore(PlayerType::Opponent);
    if (user > opponent) return game::MatchResult::Win;
    if (user < opponent) return game::MatchResult::Loss;
    return game::MatchResult::Draw;
}

}  // namespace game
