#pragma once

#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The screen's layout is worked out in points (375 across the screen, tablets too: the hand tiles
// and buttons are drawn at one size in canvas units, and a wider point space would squeeze them
// together), while the game's canvas and every template are in its own units (1080 across).
// These turn one into the other.
struct GameWindowLayoutUnits {
    static constexpr float PointsWidth = 375;

    // Canvas units per point for a safe area `widthInUnits` wide.
    static float UnitsPerPoint(float widthInUnits);
    // Every rectangle (and the grid's margins) multiplied by `scale`.
    static GameScreenLayoutData Scaled(const GameScreenLayoutData& data, float scale);
};

}  // namespace game
