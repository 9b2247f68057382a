#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// The parts of the game-end canvas that the game-end animation drives.
class GameEndCanvasView final : public engine::Component {
public:
    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::RectTransform> Shine;
    engine::Ref<engine::RectTransform> ShineMoveTarget;
};

// The game-end canvas as a template builder: an override-sorted canvas, off until the match ends,
// stretched over its parent (the game window lays it over the grid), with a slanted band of light
// that starts left of the area and sweeps to a target right of it. The band's colour is the
// theme's "game_end_shine".
//
//   "GameWindow.GameEndCanvas"  (`GameEndCanvasView` on the root)
struct GameEndTemplates {
    static constexpr const char* GameEndCanvas = "GameWindow.GameEndCanvas";
    static constexpr int SortingOrder = 30;
    static constexpr float ShineWidth = 220;
    static constexpr float ShineSlantDegrees = -18;

    static void Register();
};

}  // namespace game
