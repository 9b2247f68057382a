#include "game/UI/Windows/GameWindow/Layout/Calculators/GridCalculator.hpp"

#include <algorithm>

#include "game/UI/Windows/GameWindow/Layout/Calculators/BannerCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"

namespace game {

float GridCalculator::GetGridHeight(float freeSpace, Vector2Int gridSize) const {
    if (gridSize.x <= 0 || gridSize.y <= 0) return 0;
    const float byWidth = (_layoutWidth - 2 * GameScreenLayoutConfig::GridHorizontalMargin) *
                          static_cast<float>(gridSize.y) / static_cast<float>(gridSize.x);
    float height = std::min(byWidth, freeSpace);
    if (_isTablet) {
        const float share = (_layoutHeight - static_cast<float>(_banner->BannerContainerHeight)) *
                            GameScreenLayoutConfig::TabletHeightFactor;
        // Capped by the free space too: on short tablets the share alone would push the lower
        // bands below the safe area, out of the player's reach.
        height = std::min(height, share);
    }
    // A screen too small for the fixed bands gets no grid rather than a negative one.
    return std::max(height, 0.0f);
}

GridCalculator::ApplyResult GridCalculator::Apply(float gridHeight, float& height, Vector2Int gridSize,
                                                  GameScreenLayoutData::Builder& builder) const {
    const float aspect = gridSize.y > 0 ? static_cast<float>(gridSize.x) / static_cast<float>(gridSize.y) : 1.0f;
    const engine::Rect grid = FitInParent({0, height, _layoutWidth, gridHeight}, aspect, 1);
    std::vector<engine::Rect>& cells = builder.MutableCellRects();
    CalculateGridCells(grid, gridSize.x, gridSize.y, cells);
    builder.SetGridRect(grid);
    const float margin = std::min((_layoutWidth - grid.width) / 2.0f, GameScreenLayoutConfig::GridHorizontalMargin);
    builder.SetLayoutZoomMaskOffset({margin, grid.y - grid.height, margin, _layoutHeight - grid.y});
    height -= gridHeight;
    return {cells.empty() ? 0.0f : cells.front().width, grid};
}

engine::Rect GridCalculator::FitInParent(engine::Rect rect, float aspectRatio, int margin) {
    float boxWidth = 0, boxHeight = 0;
    if (rect.height > 0 && aspectRatio > 0 && rect.width / rect.height < aspectRatio) {
        boxWidth = rect.width;
        boxHeight = rect.width / aspectRatio;
    } else {
        boxHeight = rect.height;
        boxWidth = rect.height * aspectRatio;
    }
    // Inset and centred; a box smaller than its margins shrinks to its centre point rather than
    // turning inside out. The top edge moves down, as y is the top edge in layout space.
    const float m = static_cast<float>(margin);
    const float width = std::max(boxWidth - 2 * m, 0.0f);
    const float height = std::max(boxHeight - 2 * m, 0.0f);
    return {rect.x + (rect.width - width) / 2.0f, rect.y - (rect.height - height) / 2.0f, width, height};
}

std::vector<engine::Rect> GridCalculator::CalculateGridCells(engine::Rect gridRect, int columns, int rows) {
    std::vector<engine::Rect> cells;
    CalculateGridCells(gridRect, columns, rows, cells);
    return cells;
}

void GridCalculator::CalculateGridCells(engine::Rect gridRect, int columns, int rows,
                                        std::vector<engine::Rect>& cells) {
    if (columns <= 0 || rows <= 0) {
        cells.clear();
        return;
    }
    const float cell =
        std::min(gridRect.width / static_cast<float>(columns), gridRect.height / static_cast<float>(rows));
    cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int i = 0; i < columns * rows; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        cells[static_cast<std::size_t>(i)] = {gridRect.x + cell * static_cast<float>(column),
                                              gridRect.y - cell * static_cast<float>(row), cell, cell};
    }
}

}  // namespace game
