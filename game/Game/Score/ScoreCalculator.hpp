#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "game/Game/Balance/RulesConfig.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/ComboResult.hpp"
#include "game/Game/Score/ICorrectMoveScoreCalculatorStrategy.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

// The per-tile scoring rule: a correct tile scores the strategy's points, fills its cell and
// adds the combo points of every unit it completes; a wrong tile scores the incorrect-letter
// points; a tile on a filled cell (or on no cell) scores 0. The calculations mark cells filled
// on the grid they are given and unmark them before they return, also when they fail.
class ScoreCalculator {
public:
    ScoreCalculator(const RulesConfig& rules, std::unique_ptr<ICorrectMoveScoreCalculatorStrategy> strategy);

    int ScoreForIncorrectLetter() const { return _scoreForIncorrectLetter; }
    int ComboScore() const { return _comboScore; }
    ICorrectMoveScoreCalculatorStrategy& CorrectMoveScoreCalculatorStrategy() {
        return *_correctMoveScoreCalculatorStrategy;
    }

    // One result per move, in order, each tile scored on the grid as the earlier ones left it.
    std::vector<MoveResult> GetScore(GameGrid& grid, const GameGrid& gridBeforeTurn, std::span<const LetterMove> moves);
    // The summed points of a candidate move given as parallel arrays of hand numbers and
    // encoded positions (0xFFFF skips a slot); no deck bonus. Arrays of different lengths are
    // an argument error.
    int GetScore(GameGrid& grid, std::span<const std::uint8_t> letters, std::span<const std::uint16_t> positions);

    // Whether the cell's row, column and sector are all filled, in that order.
    std::tuple<bool, bool, bool> GetComboCompletion(const GameGrid& grid, int cellX, int cellY) const;
    ComboResult GetComboResult(const GameGrid& grid, int cellX, int cellY) const;
    int GetComboScore(const GameGrid& grid, int cellX, int cellY) const;

private:
    int _scoreForIncorrectLetter;
    int _comboScore;
    std::unique_ptr<ICorrectMoveScoreCalculatorStrategy> _correctMoveScoreCalculatorStrategy;
};

}  // namespace game
