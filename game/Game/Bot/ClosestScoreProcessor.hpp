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

// Picks the first candidate, in enumeration order, whose score lies in [min, max], else the one
// nearest the band's middle (the earlier of equally near ones); candidates scoring below 1 take
// no part, so with none at 1 or more the result is the pass (no moves). With min = max = 0x7FFF
// no score reaches the band and the result is the first candidate with the highest score: the
// bot's best move.
class ClosestScoreProcessor {
public:
    ClosestScoreProcessor(std::shared_ptr<const MoveCombinationsFinder> combinationsFinder,
                          std::shared_ptr<ScoreCalculator> scoreCalculator);

    // The grid is read, never changed.
    std::vector<LetterMove> Process(const GameGrid& grid, std::span<const std::uint8_t> availableLetters, int min,
                                    int max);

private:
    std::shared_ptr<const MoveCombinationsFinder> _combinationsFinder;
    std::shared_ptr<ScoreCalculator> _scoreCalculator;
};

}  // namespace game
