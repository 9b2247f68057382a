/*
 * Moves points between screen space and a rectangle's own space through a single matrix that
 * chains local to world to screen. The containment test builds on the point conversion.
 */
#include "engine/ui/RectTransformUtility.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const Matrix2D toScreen = (camera ? camera->worldToScreenMatrix() : Matrix2D{}) * rect.localToWorldMatrix();
    // A rectangle scaled to zero on an axis, or seen edge-on, has no inverse, so there is no local
    // point to give.
    if (toScreen.Determinant() == 0) return std::nullopt;
    return toScreen.Inverse().Apply(screenPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    // Comparing in local space keeps the test exact for rotated and scaled rectangles.
    const Rect r = rect.rect();
    return local->x >= r.x && local->x <= r.xMax() && local->y >= r.y && local->y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace engine
