#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/Game/Grid/CombinationsCache.hpp"
#include "game/Game/Grid/GridCell.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

// The board of one match: columns by rows of cells grouped into sectors (9 by 9 in 3 by 3 in
// every match). The only state that changes after construction is each cell's `IsFilled`.
class GameGrid {
public:
    // Builds every cell from a level's two arrays, where the entry for column c and row r has
    // index c + width * r: the number shown at the start (0 for an empty cell) and the number
    // that belongs there. A grid size outside 1..255, a sector size that does not divide it or
    // arrays of another length are argument errors.
    GameGrid(Vector2Int fieldSize, Vector2Int sectorSize, std::span<const std::uint8_t> revealedByDefaultValues,
             std::span<const std::uint8_t> targetValues);

    // A copy has new cells with the same values and filled flags, and its own cached lists:
    // changes to one grid never reach the other.
    GameGrid(const GameGrid& other);
    GameGrid& operator=(const GameGrid& other);
    GameGrid(GameGrid&&) noexcept = default;
    GameGrid& operator=(GameGrid&&) noexcept = default;

    GameGrid CreateCopy() const { return GameGrid(*this); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    int SectorWidth() const { return _sectorWidth; }
    int SectorHeight() const { return _sectorHeight; }
    int SectorsPerRow() const { return _width / _sectorWidth; }

    // A position outside the grid is an index error.
    GridCell& Item(int column, int row);
    const GridCell& Item(int column, int row) const;
    GridCell& Item(GridPosition position) { return Item(position.X(), position.Y()); }
    const GridCell& Item(GridPosition position) const { return Item(position.X(), position.Y()); }

    // All cells, column by column: column 0 rows 0 upwards, then column 1, and so on.
    auto begin() { return _cells.begin(); }
    auto end() { return _cells.end(); }
    auto begin() const { return _cells.cbegin(); }
    auto end() const { return _cells.cend(); }

    const CombinationsCache& Cache() const { return _cache; }

    int OpenedCellsLeft() const;
    bool IsGameCompleted() const { return OpenedCellsLeft() == 0; }

    int GetSectorIndex(int x, int y) const { return x / _sectorWidth + (y / _sectorHeight) * SectorsPerRow(); }
    int GetSectorIndex(GridPosition position) const { return GetSectorIndex(position.X(), position.Y()); }
    int GetCellIndexInSector(int x, int y) const { return x % _sectorWidth + _sectorWidth * (y % _sectorHeight); }

    const CellList& GetLine(int row) const;
    const CellList& GetLine(GridPosition position) const { return GetLine(position.Y()); }
    const CellList& GetColumn(int column) const;
    const CellList& GetColumn(GridPosition position) const { return GetColumn(position.X()); }
    const CellList& GetSector(int x, int y) const;
    const CellList& GetSector(GridPosition position) const { return GetSector(position.X(), position.Y()); }

private:
    bool Contains(int column, int row) const { return column >= 0 && column < _width && row >= 0 && row < _height; }

    int _width;
    int _height;
    int _sectorWidth;
    int _sectorHeight;
    std::vector<GridCell> _cells;  // column by column; never resized, the cache points into it
    CombinationsCache _cache;
};

}  // namespace game
