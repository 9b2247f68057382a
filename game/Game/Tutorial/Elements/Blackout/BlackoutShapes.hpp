#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

namespace game {

enum class ShapeType : std::int32_t { Rect = 0, Circle = 1 };

// A hole a tutorial asks for. `Rect` is in the game screen's layout space: origin at the safe
// area's bottom-left, y upward, and (x, y) the rectangle's top-left corner.
struct TutorialShapeSetup {
    engine::Rect Rect;
    float CornerRadius = 0;
    float Smoothness = 0;
    game::ShapeType ShapeType = ShapeType::Rect;

    TutorialShapeSetup() = default;
    TutorialShapeSetup(engine::Rect rect, game::ShapeType shapeType, float cornerRadius, float smoothness)
        : Rect(rect), CornerRadius(cornerRadius), Smoothness(smoothness), ShapeType(shapeType) {}
};

// A hole in screen pixels (origin bottom-left, y upward): its centre and size.
struct ShapeInfo {
    engine::Vector2 Position;
    engine::Vector2 Size;
    float CornerRadius = 0;
    float Smoothness = 0;
    game::ShapeType ShapeType = ShapeType::Rect;
};

// One slot of the overlay's data, as its two texels hold it.
struct MaterialShapeData {
    engine::Vector4 Position;  // centre x, centre y, 0, 0
    engine::Vector4 Size;      // width, height, 0, 0
    float CornerRadius = 0;
    float Smoothness = 0;
    float ShapeType = 0;  // 0 rectangle, 1 circle
    float Opacity = 0;

    void Reset() { *this = MaterialShapeData{}; }
};

}  // namespace game
