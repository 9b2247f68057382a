/*
 * Makes one pass over the candidates, remembering only indices: the nearest score so far and the
 * first score inside the band. A hit in the band ends the pass at once, and moves are built for
 * the one winning candidate alone.
 */
#include "game/Game/Bot/ClosestScoreProcessor.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "base/Exceptions.hpp"
#include "game/Game/Bot/CandidateSearch.hpp"

namespace game {

ClosestScoreProcessor::ClosestScoreProcessor(std::shared_ptr<const MoveCombinationsFinder> combinationsFinder,
                                             std::shared_ptr<ScoreCalculator> scoreCalculator)
    : _combinationsFinder(std::move(combinationsFinder)), _scoreCalculator(std::move(scoreCalculator)) {
    if (!_combinationsFinder) throw base::ArgumentNullException("combinationsFinder");
    if (!_scoreCalculator) throw base::ArgumentNullException("scoreCalculator");
}

std::vector<LetterMove> ClosestScoreProcessor::Process(const GameGrid& grid,
                                                       std::span<const std::uint8_t> availableLetters, int min,
                                                       int max) {
    CandidateSearch search(grid, availableLetters, *_combinationsFinder, *_scoreCalculator);
    // The distances are taken in 32-bit floating point, as the choice has always been made.
    const float mid = static_cast<float>(static_cast<long long>(min) + max) * 0.5f;
    // Candidate 0 takes each slot's first option, which is the unplayed one, so this start value
    // yields the pass when no score qualifies.
    std::uint64_t nearest = 0;
    // The nearest score starts at the largest int, which every scoring candidate beats.
    float nearestDistance = std::fabs(static_cast<float>(std::numeric_limits<int>::max()) - mid);
    std::uint64_t chosen = 0;
    bool inBand = false;
    search.ForEach([&](std::uint64_t candidate, int score) {
        if (score < 1) return false;
        const float distance = std::fabs(static_cast<float>(score) - mid);
        // Strictly less, so the earlier of two equal distances stays: for the band 5 to 6 the
        // middle is 5.5, and a score of 4 is not replaced by a later 7.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
        // The first hit wins even if a later one is closer to the middle: in the band 4 to 6, a 4
        // ends the search before a later 5 is seen.
        if (min <= score && score <= max) {
            chosen = candidate;
            inBand = true;
            return true;
        }
        return false;
    });
    return search.BuildMoves(inBand ? chosen : nearest);
}

}  // namespace game
