#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

namespace game {

// A box by its centre and half sizes.
struct Bounds {
    engine::Vector3 center{};
    engine::Vector3 extents{};
    engine::Vector3 size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }
};

class GraphicUtils {
public:
    GraphicUtils() = delete;
    static engine::Color SetAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

}  // namespace game
