#pragma once

#include "engine/core/Math.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The screen's layout is worked out in points, its widgets are drawn in the templates' own units
// (a phone's 375 points across are 1080 of them), and the window's canvas has units of its own
// again, which follow the screen's shape. These turn one into another.
//
// How many points a safe area holds decides how large everything is drawn. A phone's column is
// 375 points wide in portrait; a tablet's 768. Turned to landscape the column keeps the height
// it had upright (667 points on a phone, 1024 on a tablet) and stands in the middle of the
// wider screen: the fixed bands then still leave the board most of the height, where the width
// alone would make the bands taller than the screen. The top bands (the navigation panel and the
// score panel) are drawn as large as upright, though: the board and what lies below it make room
// for them. Whatever the shape, a point is never so small that the 44 points of a top-bar button
// come under 7 mm, as long as the column keeps the width its bands need.
struct GameWindowLayoutUnits {
    // The templates' units per point.
    static constexpr float DesignUnitsPerPoint = 1080.0f / 375.0f;
    static constexpr engine::Vector2 PhoneColumn{375, 667};
    static constexpr engine::Vector2 TabletColumn{768, 1024};
    // The navigation panel and the score panel, in points.
    static constexpr float NavigationBandHeight = 44;
    static constexpr float ScoreBandHeight = 28;
    static constexpr float TopBandsHeight = NavigationBandHeight + ScoreBandHeight;
    // The smallest a control of the top bar (44 points) may be drawn.
    static constexpr float LeastControlMillimetres = 7;
    // The narrowest column whose score panel and buttons do not overlap.
    static constexpr float NarrowestColumn = 345;

    // Screen pixels per point: of the top bands, and of the rest of the screen.
    struct Scale {
        float topBands = 1;
        float rest = 1;
    };

    // The device class a start in the screen's present shape takes: a resized window lays a
    // match out as a start in its new shape would.
    static bool IsTabletShape();
    // The scale for a safe area of `area` pixels on a screen whose short side is `shortSide`
    // pixels, at `dpi`; 1 for an empty area.
    static Scale PixelsPerPoint(engine::Vector2 area, float shortSide, bool tablet, float dpi);
    // The layout of a column `height` points high, built `TopBandsHeight × (grow − 1)` points
    // lower than that, with its top bands moved up to the column's top as they are drawn `grow`
    // times larger: the back button from the left edge, settings from the right one, the rest
    // from the centre. With `grownSizes` their rectangles take the drawn size, else they keep
    // the built one (the objects are scaled instead).
    static GameScreenLayoutData WithTopBandsGrown(const GameScreenLayoutData& data, float grow, float height,
                                                  bool grownSizes);
    // Every rectangle (and the grid's margins) multiplied by `scale`.
    static GameScreenLayoutData Scaled(const GameScreenLayoutData& data, float scale);
};

}  // namespace game
