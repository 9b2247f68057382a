/*
 * Validates a level, turns its row-by-row arrays into column-by-column cells and answers
 * bounds-checked lookups on them. The cached lists hold pointers into this grid's own cell
 * storage, so construction, copying and assignment all have to keep the two together. Cell access
 * computes an index directly, while row, column and sector access goes through the cache.
 */
#include "game/Game/Grid/GameGrid.hpp"

#include <cstddef>
#include <utility>

#include "base/Exceptions.hpp"

namespace game {
namespace {

std::vector<GridCell> BuildCells(Vector2Int fieldSize, Vector2Int sectorSize, std::span<const std::uint8_t> revealed,
                                 std::span<const std::uint8_t> target) {
    // Positions are two bytes and 0xFFFF means none, so 255 columns and rows is the limit.
    if (fieldSize.x < 1 || fieldSize.y < 1 || fieldSize.x > 255 || fieldSize.y > 255)
        throw base::ArgumentException("The grid size must be 1 to 255 cells in each direction.", "fieldSize");
    // The sizes are tested for being positive first, since the remainder by zero is undefined.
    if (sectorSize.x < 1 || sectorSize.y < 1 || fieldSize.x % sectorSize.x != 0 || fieldSize.y % sectorSize.y != 0)
        throw base::ArgumentException("The sector size must be positive and divide the grid size.", "sectorSize");
    const std::size_t count = static_cast<std::size_t>(fieldSize.x) * static_cast<std::size_t>(fieldSize.y);
    if (revealed.size() != count)
        throw base::ArgumentException("The level must hold one revealed value per cell.", "revealedByDefaultValues");
    if (target.size() != count)
        throw base::ArgumentException("The level must hold one target value per cell.", "targetValues");

    std::vector<GridCell> cells;
    cells.reserve(count);
    for (int column = 0; column < fieldSize.x; ++column) {
        for (int row = 0; row < fieldSize.y; ++row) {
            // The level's index runs along rows while cells are appended down columns: in a 9 by 9
            // grid, column 2 row 1 is read from entry 2 + 9 * 1 = 11 and stored at 2 * 9 + 1 = 19.
            const std::size_t i = static_cast<std::size_t>(column + fieldSize.x * row);
            cells.emplace_back(revealed[i], target[i],
                               GridPosition(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)));
        }
    }
    return cells;
}

}  // namespace

// The cells must be built before the cache that points into them; this holds because _cells is
// declared before _cache, and declaration order decides initialization order.
GameGrid::GameGrid(Vector2Int fieldSize, Vector2Int sectorSize, std::span<const std::uint8_t> revealedByDefaultValues,
                   std::span<const std::uint8_t> targetValues)
    : _width(fieldSize.x),
      _height(fieldSize.y),
      _sectorWidth(sectorSize.x),
      _sectorHeight(sectorSize.y),
      _cells(BuildCells(fieldSize, sectorSize, revealedByDefaultValues, targetValues)),
      _cache(_cells, _width, _height, _sectorWidth, _sectorHeight) {}

// The cache is rebuilt from the new cells; copying the other grid's lists would leave pointers
// into that grid's storage.
GameGrid::GameGrid(const GameGrid& other)
    : _width(other._width),
      _height(other._height),
      _sectorWidth(other._sectorWidth),
      _sectorHeight(other._sectorHeight),
      _cells(other._cells),
      _cache(_cells, _width, _height, _sectorWidth, _sectorHeight) {}

// Copies first and then moves the copy in, so a failed copy leaves this grid unchanged. Moving a
// vector hands over its buffer, so the copy's cached pointers stay valid here. Pointers previously
// taken from this grid do not survive.
GameGrid& GameGrid::operator=(const GameGrid& other) {
    if (this != &other) {
        GameGrid copy(other);
        *this = std::move(copy);
    }
    return *this;
}

GridCell& GameGrid::Item(int column, int row) {
    if (!Contains(column, row)) throw base::IndexOutOfRangeException();
    return _cells[static_cast<std::size_t>(column * _height + row)];
}

const GridCell& GameGrid::Item(int column, int row) const {
    if (!Contains(column, row)) throw base::IndexOutOfRangeException();
    return _cells[static_cast<std::size_t>(column * _height + row)];
}

int GameGrid::OpenedCellsLeft() const {
    int open = 0;
    for (const GridCell& cell : _cells) open += cell.IsNotFilled() ? 1 : 0;
    return open;
}

const CellList& GameGrid::GetLine(int row) const {
    if (row < 0 || row >= _height) throw base::IndexOutOfRangeException();
    return _cache.CachedLines()[static_cast<std::size_t>(row)];
}

const CellList& GameGrid::GetColumn(int column) const {
    if (column < 0 || column >= _width) throw base::IndexOutOfRangeException();
    return _cache.CachedColumns()[static_cast<std::size_t>(column)];
}

// Takes a cell's column and row, not a sector's: in a 9 by 9 grid, (7, 4) gives 7 / 3 + (4 / 3) *
// 3 = 5. The bounds check matters because column 9 row 0 would otherwise yield 3, an existing but
// wrong sector.
const CellList& GameGrid::GetSector(int x, int y) const {
    if (!Contains(x, y)) throw base::IndexOutOfRangeException();
    return _cache.CachedSectors()[static_cast<std::size_t>(GetSectorIndex(x, y))];
}

}  // namespace game
