#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class NumberSlot;

// Geometry of grid cells in another element's space.
class GameFieldUtils {
public:
    GameFieldUtils() = delete;

    // The zone (centre with z 0, size) covering the cells, in the parent's local space.
    static std::pair<engine::Vector3, engine::Vector2> GetHighlightZone(std::span<NumberSlot* const> cells,
                                                                        engine::RectTransform* parentRectTransform);
    // The box spanning every rect's corners, in the parent's local space (screen points, no camera).
    static std::pair<engine::Vector3, engine::Vector2> GetLocalRect(engine::RectTransform* parent,
                                                                    std::span<engine::RectTransform* const> rects);
    static engine::Vector2 ScreenToLocalPoint(engine::RectTransform* parent, engine::Vector2 screenPoint);
};

}  // namespace game
