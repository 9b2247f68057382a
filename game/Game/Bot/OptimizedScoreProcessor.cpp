/*
 * Picks the bot's moves in two passes over the same candidate enumeration. The first pass finds
 * the best score, from which a score band and its middle are computed; the second looks for a
 * candidate in that band while remembering the nearest one outside it. Only a candidate's number
 * is kept, and the search that issued it turns that number into moves at the end.
 */
#include "game/Game/Bot/OptimizedScoreProcessor.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Exceptions.hpp"
#include "game/Game/Bot/CandidateSearch.hpp"

namespace game {
namespace {

// A band edge as an int; a product that is not a finite number (only from a nonsensical
// percentage) counts as 0 instead of being undefined.
int ToBandEdge(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

OptimizedScoreProcessor::OptimizedScoreProcessor(std::shared_ptr<const MoveCombinationsFinder> combinationsFinder,
                                                 std::shared_ptr<ScoreCalculator> scoreCalculator)
    : _combinationsFinder(std::move(combinationsFinder)), _scoreCalculator(std::move(scoreCalculator)) {
    if (!_combinationsFinder) throw base::ArgumentNullException("combinationsFinder");
    if (!_scoreCalculator) throw base::ArgumentNullException("scoreCalculator");
}

std::vector<LetterMove> OptimizedScoreProcessor::GetMovesWithinScoreRange(
    const GameGrid& grid, std::span<const std::uint8_t> availableLetters, float minPercentage, float maxPercentage) {
    CandidateSearch search(grid, availableLetters, *_combinationsFinder, *_scoreCalculator);

    // Starting at 0 keeps the band's base from going negative even if no candidate scores.
    int best = 0;
    search.ForEach([&](std::uint64_t, int score) {
        best = std::max(best, score);
        return false;
    });

    // The band's products are taken in 32-bit floating point, as the band has always been set.
    const float lowProduct = static_cast<float>(best) * minPercentage;
    const float highProduct = static_cast<float>(best) * maxPercentage;
    // Rounding inwards keeps whole scores inside the percentages: best 50 with 0.5 and 0.75 gives
    // 25 and 37.5, so the band is 25 to 37.
    const int lo = ToBandEdge(std::ceil(lowProduct));
    int hi = ToBandEdge(std::floor(highProduct));
    // A narrow band can hold no whole score: best 7 with 0.5 and 0.55 gives 3.5 and 3.85, so lo is
    // 4 and hi 3, and hi becomes 4.
    if (hi < lo) hi = lo;
    // The sum is taken in 64 bits because two large ints could overflow.
    const float mid = static_cast<float>(static_cast<long long>(lo) + hi) * 0.5f;

    std::uint64_t nearest = 0;
    float nearestDistance = std::fabs(static_cast<float>(std::numeric_limits<int>::max()) - mid);
    std::uint64_t chosen = 0;
    bool inBand = false;
    search.ForEach([&](std::uint64_t candidate, int score) {
        if (lo <= score && score <= hi) {
            chosen = candidate;
            inBand = true;
            return true;
        }
        const float distance = std::fabs(static_cast<float>(score) - mid);
        // The strict comparison keeps the earlier of two equally near candidates.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
        return false;
    });
    return search.BuildMoves(inBand ? chosen : nearest);
}

}  // namespace game
