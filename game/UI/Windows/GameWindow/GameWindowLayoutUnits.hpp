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
// alone would make the bands taller than the screen.
struct GameWindowLayoutUnits {
    // The templates' units per point.
    static constexpr float DesignUnitsPerPoint = 1080.0f / 375.0f;
    static constexpr engine::Vector2 PhoneColumn{375, 667};
    static constexpr engine::Vector2 TabletColumn{768, 1024};

    // Canvas units per point for a safe area of this size (in canvas units); 1 for an empty one.
    static float UnitsPerPoint(engine::Vector2 areaInUnits, bool tablet);
    // Every rectangle (and the grid's margins) multiplied by `scale`.
    static GameScreenLayoutData Scaled(const GameScreenLayoutData& data, float scale);
};

}  // namespace game
