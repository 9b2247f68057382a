/*
 * Works out scroll positions from the boxes of the content, the viewport and a target element.
 * `GetVerticalNormalizedPositionOnElement` brings the target into viewport space with
 * `TransformBoundsTo`, measures how far its centre lies from the viewport's, and has
 * `NormalizeScrollDistance` turn that distance into a share of the scroll range. The `corners`
 * buffer is static and shared by all calls, so they must not run at the same time.
 */
#include "game/UI/Utils/ScrollRectExtensions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

namespace {

float Component(const engine::Vector3& v, int axis) {
    switch (axis) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: throw base::IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

// Falls back to the scroll view's own rect when no viewport is set. `scrollRect` must not be null;
// both callers check it first.
const engine::RectTransform* ViewportOf(const engine::ScrollRect* scrollRect) {
    const engine::RectTransform* viewport = scrollRect->viewport();
    return viewport ? viewport : engine::RectTransform::Of(scrollRect->transform());
}

}  // namespace

void ScrollRectExtensions::ScrollToTop(engine::ScrollRect* scrollRect) {
    // Vertical position 1 is the top and 0 the bottom; the horizontal position is reset to 0 as
    // well.
    if (scrollRect) scrollRect->SetNormalizedPosition({0, 1});
}

void ScrollRectExtensions::ScrollToBottom(engine::ScrollRect* scrollRect) {
    if (scrollRect) scrollRect->SetNormalizedPosition({0, 0});
}

Bounds ScrollRectExtensions::TransformBoundsTo(const engine::RectTransform* source,
                                               const engine::RectTransform* target) {
    if (!source || !target) return {};
    corners = source->GetWorldCorners();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    engine::Vector3 min{kInf, kInf, kInf}, max{-kInf, -kInf, -kInf};
    for (const engine::Vector3& corner : corners) {
        // Limits are taken after the conversion, so a rotated source still gives a box aligned to
        // the target's axes.
        const engine::Vector3 local = target->InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y), std::min(min.z, local.z)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y), std::max(max.z, local.z)};
    }
    // `Bounds` holds half sizes: corners from y -50 to 150 give centre 50 and extent 100.
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2},
            {(max.x - min.x) / 2, (max.y - min.y) / 2, (max.z - min.z) / 2}};
}

float ScrollRectExtensions::NormalizeScrollDistance(const engine::ScrollRect* scrollRect, int axis, float distance) {
    // Tested before the null check, so a bad axis throws even without a scroll view.
    if (axis < 0 || axis > 2) throw base::IndexOutOfRangeException("Invalid Vector3 index!");
    if (!scrollRect) return 0;
    const engine::RectTransform* viewport = ViewportOf(scrollRect);
    const engine::Vector3 contentSize =
        scrollRect->content() ? TransformBoundsTo(scrollRect->content(), viewport).size() : engine::Vector3{};
    const engine::Rect view = viewport ? viewport->rect() : engine::Rect{};
    const engine::Vector3 viewportSize{view.width, view.height, 0};
    // Content 1000 tall in a viewport of 400 can scroll 600, so a distance of 150 gives 0.25.
    // Equal sizes make the divisor 0, and the result may then not be finite.
    return distance / (Component(contentSize, axis) - Component(viewportSize, axis));
}

float ScrollRectExtensions::GetVerticalNormalizedPositionOnElement(const engine::ScrollRect* scrollRect,
                                                                   const engine::RectTransform* target) {
    if (!scrollRect) return 0;
    const float current = scrollRect->verticalNormalizedPosition();
    const engine::RectTransform* viewport = ViewportOf(scrollRect);
    const float viewportCentre = viewport ? viewport->rect().y + viewport->rect().height / 2 : 0;
    const float targetCentre = TransformBoundsTo(target, viewport).center.y;
    // A target below the middle lowers the position: with centres at -200 and -350 the distance is
    // 150, and over a scroll range of 600 a current position of 1 becomes 0.75.
    const float position = current - NormalizeScrollDistance(scrollRect, 1, viewportCentre - targetCentre);
    // Content no taller than its viewport cannot scroll: the division gives no number, and the
    // view stays where it is.
    if (std::isnan(position)) return std::clamp(std::isnan(current) ? 0.0f : current, 0.0f, 1.0f);
    // A target close to either end can't reach the middle, so the view stops at that end.
    return std::clamp(position, 0.0f, 1.0f);
}

}  // namespace game
