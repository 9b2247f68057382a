#pragma once

#include <cstdint>
#include <span>

#include "game/Game/Score/ICorrectMoveScoreCalculatorStrategy.hpp"

namespace game {

// The same points for every correct tile: the rules' score for a correct letter.
class ConstantCorrectScoreStrategy final : public ICorrectMoveScoreCalculatorStrategy {
public:
    explicit ConstantCorrectScoreStrategy(int scoreForCorrectMove) : _scoreForCorrectMove(scoreForCorrectMove) {}

    void OnBeforeStartedCalculation(const GameGrid&, std::span<const std::uint16_t>) override {}
    int GetScore(std::uint16_t) override { return _scoreForCorrectMove; }

private:
    int _scoreForCorrectMove;
};

}  // namespace game
