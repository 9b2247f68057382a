#pragma once

#include "engine/render/Color.hpp"

namespace game {

// The palette a result page is painted with: a live event hands its own, the game modes hand the
// fixed one of WinScreenUtils.
struct EventWinScreenData {
    engine::Color GradientTop;
    engine::Color GradientCenter;
    engine::Color GradientBottom;
    engine::Color OverlayTop;
    engine::Color OverlayBottom;
    engine::Color ButtonFill;
    engine::Color Shadow;
};

}  // namespace game
