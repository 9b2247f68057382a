#pragma once

#include <array>

#include "engine/core/Math.hpp"
#include "game/UI/Utils/GraphicUtils.hpp"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

// Scroll view geometry: jumps to the ends and the position that centres an element.
class ScrollRectExtensions {
public:
    ScrollRectExtensions() = delete;

    static void ScrollToTop(engine::ScrollRect* scrollRect);
    static void ScrollToBottom(engine::ScrollRect* scrollRect);
    // The box spanning `source`'s world corners in `target`'s local space; zero without a source.
    static Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::RectTransform* target);
    // `distance` as a fraction of how far the content scrolls along the axis (0 x, 1 y, 2 depth);
    // any other axis is an index error "Invalid Vector3 index!".
    static float NormalizeScrollDistance(const engine::ScrollRect* scrollRect, int axis, float distance);
    // The vertical position, within 0..1, that brings the target's centre to the viewport's middle.
    static float GetVerticalNormalizedPositionOnElement(const engine::ScrollRect* scrollRect,
                                                        const engine::RectTransform* target);

private:
    static inline std::array<engine::Vector3, 4> corners{};
};

}  // namespace game
