#pragma once

#include <span>

#include "engine/core/Math.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// Places objects on layout rectangles: anchored at the parent's bottom-left with the pivot at
// their own top-left, so a rectangle's (x, y) is its top-left corner in a parent that spans the
// layout.
struct LayoutRectTransformExtensions {
    LayoutRectTransformExtensions() = delete;

    // A missing target is ignored.
    static void SetRect(engine::RectTransform* rectTransform, const engine::Rect& rect);
    // Positive margins shrink the rectangle, negative ones grow it.
    static void SetRect(engine::RectTransform* rectTransform, const engine::Rect& rect, float marginLeft,
                        float marginRight, float marginTop, float marginBottom);
    // Pairwise, only when both lists are non-empty and equally long.
    static void SetRects(std::span<engine::RectTransform* const> rectTransforms, std::span<const engine::Rect> rects);

    // The rectangle on screen as fractions of the screen: (centre x, centre y, width, height).
    // `camera` is the one that sees the rectangle's canvas, null for an overlay canvas.
    static engine::Rect RectTransformToNormalizedScreenRect(const engine::RectTransform& rectTransform,
                                                            const engine::Camera* camera);
    // A rectangle in the element's local size (x, y from its bottom-left) mapped to screen pixels.
    static engine::Rect LocalToScreenRect(const engine::RectTransform& rectTransform, const engine::Camera* camera,
                                          const engine::Rect& rect);
};

}  // namespace game
