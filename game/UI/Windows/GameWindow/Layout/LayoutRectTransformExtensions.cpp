/*
 * Converts between layout rectangles and engine transforms in both directions. The SetRect
 * overloads and SetRects all end in the first SetRect, so the anchoring convention lives in one
 * place. The two screen conversions go the other way, projecting opposite world corners through
 * the camera.
 */
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace game {

void LayoutRectTransformExtensions::SetRect(engine::RectTransform* rectTransform, const engine::Rect& rect) {
    if (!rectTransform) return;
    rectTransform->SetOffsetMin({0, 0});
    rectTransform->SetOffsetMax({0, 0});
    // With both anchors on one point, the size delta is the full size instead of a difference from
    // the parent's, so width and height can be written as they are.
    rectTransform->SetAnchorMin({0, 0});
    rectTransform->SetAnchorMax({0, 0});
    rectTransform->SetPivot({0, 1});
    rectTransform->SetAnchoredPosition({rect.x, rect.y});
    rectTransform->SetSizeDelta({rect.width, rect.height});
}

void LayoutRectTransformExtensions::SetRect(engine::RectTransform* rectTransform, const engine::Rect& rect,
                                            float marginLeft, float marginRight, float marginTop, float marginBottom) {
    if (!rectTransform) return;
    // y is the top edge, so the top margin lowers it. For example, (10, 200, 100, 50) with margins
    // 5, 5, 10, 10 becomes (15, 190, 90, 30).
    SetRect(rectTransform, {rect.x + marginLeft, rect.y - marginTop, rect.width - marginRight - marginLeft,
                            rect.height - marginTop - marginBottom});
}

void LayoutRectTransformExtensions::SetRects(std::span<engine::RectTransform* const> rectTransforms,
                                             std::span<const engine::Rect> rects) {
    // Lists of different lengths move nothing at all, so a row is never half placed.
    if (rectTransforms.empty() || rects.empty() || rectTransforms.size() != rects.size()) return;
    for (std::size_t i = 0; i < rects.size(); ++i) SetRect(rectTransforms[i], rects[i]);
}

engine::Rect LayoutRectTransformExtensions::RectTransformToNormalizedScreenRect(
    const engine::RectTransform& rectTransform, const engine::Camera* camera) {
    // Corner 0 is the bottom-left and corner 2 the top-right.
    const auto corners = rectTransform.GetWorldCorners();
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 t = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // Corners at (100, 200) and (300, 800) on a 1000 by 2000 screen give (0.2, 0.25, 0.2, 0.3).
    return {(b.x + t.x) / 2.0f / screenWidth, (b.y + t.y) / 2.0f / screenHeight, (t.x - b.x) / screenWidth,
            (t.y - b.y) / screenHeight};
}

engine::Rect LayoutRectTransformExtensions::LocalToScreenRect(const engine::RectTransform& rectTransform,
                                                              const engine::Camera* camera, const engine::Rect& rect) {
    const engine::Rect local = rectTransform.rect();
    // A zero side would make the scale below divide by zero.
    if (local.width == 0 || local.height == 0) return {};
    const auto corners = rectTransform.GetWorldCorners();
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 t = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    // Pixels per local unit: an element 200 units wide that covers 100 pixels gives 0.5, so x = 40
    // lands 20 pixels right of its left edge.
    const float sx = (t.x - b.x) / local.width;
    const float sy = (t.y - b.y) / local.height;
    return {b.x + rect.x * sx, b.y + rect.y * sy, rect.width * sx, rect.height * sy};
}

}  // namespace game
