#pragma once

#include <vector>

#include "game/Game/Grid/GridCell.hpp"

namespace game {

// The cells of one row, column or sector; the grid owns the cells.
using CellList = std::vector<GridCell*>;

// Ready-made lists of the cells of every row, column and sector, built once per grid, so that
// asking whether a unit is complete costs one pass over its cells.
class CombinationsCache {
public:
    // `cells` is the grid's storage, column by column (index column * height + row); the lists
    // point into it and stay valid while that storage is neither resized nor destroyed.
    CombinationsCache(std::vector<GridCell>& cells, int width, int height, int sectorWidth, int sectorHeight);

    // Sector s covers columns sectorWidth * (s mod sectorsPerRow) onwards and rows
    // sectorHeight * (s div sectorsPerRow) onwards; its cells run row by row, each row from
    // the lowest column, so entry k is the cell whose index in the sector is k.
    const std::vector<CellList>& CachedSectors() const { return _cachedSectors; }
    // One list per row, from column 0.
    const std::vector<CellList>& CachedLines() const { return _cachedLines; }
    // One list per column, from row 0.
    const std::vector<CellList>& CachedColumns() const { return _cachedColumns; }

    static bool AreAllFilled(const CellList& cells);

private:
    std::vector<CellList> _cachedSectors;
    std::vector<CellList> _cachedLines;
    std::vector<CellList> _cachedColumns;
};

}  // namespace game
