#pragma once

#include <map>

#include "game/Game/MatchResult.hpp"
#include "game/Game/PlayerType.hpp"

namespace game {

// Both players' scores in one match; a score never goes below 0.
class ScoreController {
public:
    // The deck bonus is the setup's hand size.
    explicit ScoreController(int deckBonusScore);

    int DeckBonusScore() const { return _deckBonusScore; }

    // Adds a move's total, which may be negative, stopping at 0.
    void AddScore(PlayerType player, int score);
    void SetScore(PlayerType player, int score);
    int GetScore(PlayerType player) const;

    game::MatchResult MatchResult() const;

private:
    int _deckBonusScore;
    std::map<PlayerType, int> _scores;
};

}  // namespace game
