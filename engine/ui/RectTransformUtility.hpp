#pragma once

#include <optional>

#include "engine/core/Math.hpp"

namespace engine {

class Camera;
class RectTransform;

// Screen-space questions about UI rectangles. `camera` is the one that sees the rectangle's canvas
// (null for overlay canvases, whose world is the screen).
class RectTransformUtility {
public:
    // The point in the rectangle's own space; none when the rectangle is collapsed to a line.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
