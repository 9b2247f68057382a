/*
 * Builds one score calculator with a fixed price per correct tile, hands it and one combination
 * finder to both search processors, and forwards each call to the right one. Scoring and both
 * searches therefore follow the same rules.
 */
#include "game/Game/Score/MoveScoreCalculator.hpp"

#include "game/Game/Score/ConstantCorrectScoreStrategy.hpp"

namespace game {

// The two shared pointers are declared before the processors, so they are already set when the
// processors are constructed with them; keep that member order.
MoveScoreCalculator::MoveScoreCalculator(const BalanceConfig& balanceConfig, int /*possibleNumbersCount*/)
    : _scoreCalculator(std::make_shared<game::ScoreCalculator>(
          balanceConfig.RulesConfig,
          std::make_unique<ConstantCorrectScoreStrategy>(balanceConfig.RulesConfig.ScoreForCorrectLetter))),
      _combinationsFinder(std::make_shared<MoveCombinationsFinder>()),
      _closestScoreProcessor(_combinationsFinder, _scoreCalculator),
      _optimizedProcessor(_combinationsFinder, _scoreCalculator) {}

// Wraps the move in a span of one. The calculator returns one result per move, even for an invalid
// position, so front() has an element.
MoveResult MoveScoreCalculator::GetScore(GameGrid& grid, const GameGrid& gridBeforeTurn, const LetterMove& move) {
    return _scoreCalculator->GetScore(grid, gridBeforeTurn, std::span<const LetterMove>(&move, 1)).front();
}

std::vector<LetterMove> MoveScoreCalculator::GetMovesForScore(const GameGrid& grid,
                                                              std::span<const std::uint8_t> availableLetters, int min,
                                                              int max) {
    return _closestScoreProcessor.Process(grid, availableLetters, min, max);
}

std::vector<LetterMove> MoveScoreCalculator::GetMovesWithinScoreRange(const GameGrid& grid,
                                                                      std::span<const std::uint8_t> availableLetters,
                                                                      float minPercentage, float maxPercentage) {
    return _optimizedProcessor.GetMovesWithinScoreRange(grid, availableLetters, minPercentage, maxPercentage);
}

}  // namespace game
