#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "game/Game/Utils/Vector2Int.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

class BannerCalculator;

// The grid band: as tall as the width allows and, on tablets, at most a share of the height above
// the banner; the grid is the band's largest box of the grid's shape, centred and inset.
class GridCalculator {
public:
    GridCalculator(float layoutWidth, float layoutHeight, const BannerCalculator& banner, bool isTablet)
        : _layoutWidth(layoutWidth), _layoutHeight(layoutHeight), _banner(&banner), _isTablet(isTablet) {}

    struct ApplyResult {
        float CellSize = 0;
        engine::Rect GridRect{};
    };

    // `freeSpace` is what the flexible gaps may give up, their minimum heights already taken off.
    float GetGridHeight(float freeSpace, Vector2Int gridSize) const;
    // Places the grid band's top at `height` and lowers it by the band's height.
    ApplyResult Apply(float gridHeight, float& height, Vector2Int gridSize,
                      GameScreenLayoutData::Builder& builder) const;

    // The largest box of this width-to-height ratio inside `rect`, centred, then shrunk by `margin`
    // on every side.
    static engine::Rect FitInParent(engine::Rect rect, float aspectRatio, int margin);
    // Square cells row by row from the top-left; row 0 is the top row.
    static std::vector<engine::Rect> CalculateGridCells(engine::Rect gridRect, int columns, int rows);
    // The same into `cells`, reusing its storage.
    static void CalculateGridCells(engine::Rect gridRect, int columns, int rows, std::vector<engine::Rect>& cells);

private:
    float _layoutWidth;
    float _layoutHeight;
    const BannerCalculator* _banner;
    bool _isTablet;
};

}  // namespace game
