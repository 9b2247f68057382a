#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Bot/ClosestScoreProcessor.hpp"
#include "game/Game/Bot/MoveCombinationsFinder.hpp"
#include "game/Game/Bot/OptimizedScoreProcessor.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/MoveResult.hpp"
#include "game/Game/Score/ScoreCalculator.hpp"

namespace game {

// The match's scoring and move search, built from its balance: one score calculator and one
// candidate finder shared by both search processors.
class MoveScoreCalculator {
public:
    // `possibleNumbersCount` (sector width * sector height) is for strategies that score by
    // number; the constant strategy of the match does not use it.
    MoveScoreCalculator(const BalanceConfig& balanceConfig, int possibleNumbersCount);

    game::ScoreCalculator& ScoreCalculator() { return *_scoreCalculator; }

    // Scores a single tile against the grid as it stands.
    MoveResult GetScore(GameGrid& grid, const GameGrid& gridBeforeTurn, const LetterMove& move);

    std::vector<LetterMove> GetMovesForScore(const GameGrid& grid, std::span<const std::uint8_t> availableLetters,
                                             int min, int max);
    std::vector<LetterMove> GetMovesWithinScoreRange(const GameGrid& grid,
                                                     std::span<const std::uint8_t> availableLetters,
                                                     float minPercentage, float maxPercentage);

private:
    std::shared_ptr<game::ScoreCalculator> _scoreCalculator;
    std::shared_ptr<MoveCombinationsFinder> _combinationsFinder;
    ClosestScoreProcessor _closestScoreProcessor;
    OptimizedScoreProcessor _optimizedProcessor;
};

}  // namespace game
