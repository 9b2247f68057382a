#pragma once

#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

// What one layout build starts from: the grid, the safe area's size, the hand and whether the
// guided first match is on screen.
struct GameScreenLayoutBuildStrategySetup {
    Vector2Int GridSize{9, 9};
    float LayoutWidth = 0;
    float LayoutHeight = 0;
    int LetterHandSize = 5;
    bool IsTutorial = false;
    // The banner's height and the grid's share of the height depend on the device class; the
    // builder fills it from the screen, so a calculation never reads the screen itself.
    bool IsTablet = false;
};

}  // namespace game
