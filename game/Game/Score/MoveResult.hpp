/*
 * Joins a tile's move with the points it earned, as an immutable-style value that the move totals
 * are summed from.
 */
#pragma once

#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/ComboResult.hpp"

namespace game {

// One scored tile: its own points (correct, incorrect or 0) and its combo.
class MoveResult {
public:
    constexpr MoveResult() = default;
    constexpr MoveResult(LetterMove move, int cellScore, game::ComboResult comboResult)
        : _move(move), _cellScore(cellScore), _comboResult(comboResult) {}

    constexpr const LetterMove& Move() const { return _move; }
    constexpr int CellScore() const { return _cellScore; }
    constexpr const game::ComboResult& ComboResult() const { return _comboResult; }
    // The combo part is already multiplied by its completed units: a cell score of 10 with a row
    // and a column at 5 each gives 10 + 2 * 5 = 20.
    constexpr int TotalScore() const { return _cellScore + _comboResult.TotalScore(); }

    friend constexpr bool operator==(const MoveResult&, const MoveResult&) = default;

private:
    LetterMove _move;
    int _cellScore = 0;
    game::ComboResult _comboResult;
};

}  // namespace game
