#pragma once

#include <memory>

#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Sprites drawn in code, so screens can look finished without painted art. Edges are
// anti-aliased; sizes are pixels (1..2048).
class SpriteFactory {
public:
    // A rounded rectangle with an optional border; its slicing borders cover the corners, so a
    // sliced image stretches it to any size without bending them.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius, Color fill, float borderWidth = 0,
                                               Color borderColor = Color::Clear());
    static std::shared_ptr<Sprite> Circle(int diameter, Color fill);
    static std::shared_ptr<Sprite> Ring(int diameter, float thickness, Color color);
    // From `top` at the top row to `bottom` at the bottom row.
    static std::shared_ptr<Sprite> VerticalGradient(int width, int height, Color top, Color bottom);
    static std::shared_ptr<Sprite> HorizontalGradient(int width, int height, Color left, Color right);
};

}  // namespace engine
