/*
 * Builds the sector, row and column lists as pointers into the grid's column-by-column cell
 * storage. The three groups overlap, so each cell is reachable through one list of each kind and a
 * change of its filled flag needs no update here.
 */
#include "game/Game/Grid/CombinationsCache.hpp"

#include <cstddef>

namespace game {

CombinationsCache::CombinationsCache(std::vector<GridCell>& cells, int width, int height, int sectorWidth,
                                     int sectorHeight) {
    auto at = [&](int column, int row) { return &cells[static_cast<std::size_t>(column * height + row)]; };

    const int sectorsPerRow = width / sectorWidth;
    const int sectorsPerColumn = height / sectorHeight;
    _cachedSectors.resize(static_cast<std::size_t>(sectorsPerRow * sectorsPerColumn));
    for (std::size_t s = 0; s < _cachedSectors.size(); ++s) {
        // With 9 by 9 cells in 3 by 3 sectors, sector 5 starts at column 3 * (5 % 3) = 6 and row 3
        // * (5 / 3) = 3.
        const int firstColumn = sectorWidth * (static_cast<int>(s) % sectorsPerRow);
        const int firstRow = sectorHeight * (static_cast<int>(s) / sectorsPerRow);
        CellList& list = _cachedSectors[s];
        list.reserve(static_cast<std::size_t>(sectorWidth * sectorHeight));
        // Rows form the outer loop so that an entry's place matches
        // GameGrid::GetCellIndexInSector.
        for (int row = firstRow; row < firstRow + sectorHeight; ++row)
            for (int column = firstColumn; column < firstColumn + sectorWidth; ++column)
                list.push_back(at(column, row));
    }

    _cachedLines.resize(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        CellList& list = _cachedLines[static_cast<std::size_t>(row)];
        list.reserve(static_cast<std::size_t>(width));
        for (int column = 0; column < width; ++column) list.push_back(at(column, row));
    }

    _cachedColumns.resize(static_cast<std::size_t>(width));
    for (int column = 0; column < width; ++column) {
        CellList& list = _cachedColumns[static_cast<std::size_t>(column)];
        list.reserve(static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) list.push_back(at(column, row));
    }
}

// Stops at the first unfilled cell; an empty list counts as filled.
bool CombinationsCache::AreAllFilled(const CellList& cells) {
    for (const GridCell* cell : cells)
        if (cell->IsNotFilled()) return false;
    return true;
}

}  // namespace game
