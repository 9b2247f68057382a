#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/Game/Bot/MoveCombinationsFinder.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/ScoreCalculator.hpp"

namespace game {

// The bot's choice by strength. With best the highest candidate score (at least 0), the band is
// [ceil(best * minPercentage), floor(best * maxPercentage)] (raised to one score when empty);
// the choice is the first candidate, in enumeration order, inside it, else the one nearest its
// middle (the earlier of equally near ones). Candidates scoring 0, the pass among them, take
// part.
class OptimizedScoreProcessor {
public:
    OptimizedScoreProcessor(std::shared_ptr<const MoveCombinationsFinder> combinationsFinder,
                            std::shared_ptr<ScoreCalculator> scoreCalculator);

    // The grid is read, never changed.
    std::vector<LetterMove> GetMovesWithinScoreRange(const GameGrid& grid,
                                                     std::span<const std::uint8_t> availableLetters,
                                                     float minPercentage, float maxPercentage);

private:
    std::shared_ptr<const MoveCombinationsFinder> _combinationsFinder;
    std::shared_ptr<ScoreCalculator> _scoreCalculator;
};

}  // namespace game
