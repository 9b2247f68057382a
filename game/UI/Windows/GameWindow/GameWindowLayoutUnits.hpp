#pragma once

#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The screen's layout is worked out in points (a phone 375 wide, a tablet 768), while the game's
// canvas and every template are in its own units (1080 across a phone). These turn one into the
// other.
struct GameWindowLayoutUnits {
    static constexpr float PhonePointsWidth = 375;
    static constexpr float TabletPointsWidth = 768;

    // Canvas units per point for a safe area `widthInUnits` wide.
    static float UnitsPerPoint(float widthInUnits, bool tablet);
    // Every rectangle (and the grid's margins) multiplied by `scale`.
    static GameScreenLayoutData Scaled(const GameScreenLayoutData& data, float scale);
};

}  // namespace game
