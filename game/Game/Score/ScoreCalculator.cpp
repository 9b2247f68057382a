/*
 * Scores tiles one after another on the real grid, filling each correct cell for a while so that
 * later tiles and the combo checks see it. One path returns a result per move, the other just a
 * sum for candidate moves; both share the strategy, the combo check and the same branch order. A
 * guard object restores the marked cells when the call ends, so callers get the grid back as it
 * was.
 */
#include "game/Game/Score/ScoreCalculator.hpp"

#include <utility>

#include "base/Exceptions.hpp"

namespace game {
namespace {

// Unmarks the cells a calculation filled, however it ends.
class MarkedCells {
public:
    // The capacity is the number of moves, and each move marks at most one cell, so push_back in
    // Mark does not reallocate. It therefore cannot throw after a cell was set filled but before
    // it was recorded.
    explicit MarkedCells(std::size_t capacity) { _cells.reserve(capacity); }
    MarkedCells(const MarkedCells&) = delete;
    MarkedCells& operator=(const MarkedCells&) = delete;
    // Resetting to false restores the old state because both callers mark only cells that were not
    // filled before.
    ~MarkedCells() {
        for (GridCell* cell : _cells) cell->SetIsFilled(false);
    }

    void Mark(GridCell& cell) {
        cell.SetIsFilled(true);
        _cells.push_back(&cell);
    }

private:
    std::vector<GridCell*> _cells;
};

}  // namespace

ScoreCalculator::ScoreCalculator(const RulesConfig& rules,
                                 std::unique_ptr<ICorrectMoveScoreCalculatorStrategy> strategy)
    : _scoreForIncorrectLetter(rules.ScoreForIncorrectLetter),
      _comboScore(rules.ComboScore),
      _correctMoveScoreCalculatorStrategy(std::move(strategy)) {
    // Checked once here, since both GetScore overloads dereference the strategy without a test.
    if (!_correctMoveScoreCalculatorStrategy) throw base::ArgumentNullException("strategy");
}

std::vector<MoveResult> ScoreCalculator::GetScore(GameGrid& grid, const GameGrid& gridBeforeTurn,
                                                  std::span<const LetterMove> moves) {
    std::vector<std::uint16_t> positions;
    positions.reserve(moves.size());
    for (const LetterMove& move : moves) positions.push_back(move.Position.Encoded());
    // The strategy gets the grid before the turn and all positions, invalid ones included, before
    // any tile is priced.
    _correctMoveScoreCalculatorStrategy->OnBeforeStartedCalculation(gridBeforeTurn, positions);

    std::vector<MoveResult> results;
    results.reserve(moves.size());
    MarkedCells marked(moves.size());
    for (const LetterMove& move : moves) {
        if (move.Position == GridPosition::Invalid) {
            results.emplace_back(move, 0, ComboResult::Empty());
            continue;
        }
        GridCell& cell = grid.Item(move.Position);
        // A cell filled by an earlier tile of the same call counts as filled too: a second correct
        // tile on it scores 0. A wrong tile leaves the cell open for the next one.
        if (cell.IsFilled()) {
            results.emplace_back(move, 0, ComboResult::Empty());
        } else if (cell.CorrectNumber() == move.Number) {
            const int cellScore = _correctMoveScoreCalculatorStrategy->GetScore(move.Position.Encoded());
            // Must precede the combo check, which counts this cell as part of its row, column and
            // sector. With two gaps left in a row, the first correct tile gets no row combo and
            // the second does.
            marked.Mark(cell);
            results.emplace_back(move, cellScore, GetComboResult(grid, move.Position.X(), move.Position.Y()));
        } else {
            results.emplace_back(move, _scoreForIncorrectLetter, ComboResult::Empty());
        }
    }
    return results;
}

int ScoreCalculator::GetScore(GameGrid& grid, std::span<const std::uint8_t> letters,
                              std::span<const std::uint16_t> positions) {
    // Thrown before any cell is marked; the loop below indexes both arrays with the same slot.
    if (letters.size() != positions.size())
        throw base::ArgumentException("A candidate needs one position per hand slot.", "positions");
    int score = 0;
    MarkedCells marked(letters.size());
    for (std::size_t slot = 0; slot < letters.size(); ++slot) {
        if (positions[slot] == GridPosition::Invalid.Encoded()) continue;
        const GridPosition position(positions[slot]);
        GridCell& cell = grid.Item(position);
        if (cell.IsFilled()) continue;
        if (cell.CorrectNumber() == letters[slot]) {
            score += _correctMoveScoreCalculatorStrategy->GetScore(positions[slot]);
            marked.Mark(cell);
            // The cell is marked by now, as in the other overload, so a unit this tile completes
            // is counted.
            score += GetComboScore(grid, position.X(), position.Y());
        } else {
            score += _scoreForIncorrectLetter;
        }
    }
    return score;
}

// The grid takes the row by y and the column by x. The result order is line, column, sector, which
// differs from the order of evaluation; GetComboResult unpacks it by position.
std::tuple<bool, bool, bool> ScoreCalculator::GetComboCompletion(const GameGrid& grid, int cellX, int cellY) const {
    const bool sector = CombinationsCache::AreAllFilled(grid.GetSector(cellX, cellY));
    const bool line = CombinationsCache::AreAllFilled(grid.GetLine(cellY));
    const bool column = CombinationsCache::AreAllFilled(grid.GetColumn(cellX));
    return {line, column, sector};
}

ComboResult ScoreCalculator::GetComboResult(const GameGrid& grid, int cellX, int cellY) const {
    const auto [line, column, sector] = GetComboCompletion(grid, cellX, cellY);
    return ComboResult(line, column, sector, _comboScore);
}

int ScoreCalculator::GetComboScore(const GameGrid& grid, int cellX, int cellY) const {
    return GetComboResult(grid, cellX, cellY).TotalScore();
}

}  // namespace game
