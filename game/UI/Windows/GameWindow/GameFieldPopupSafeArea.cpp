/*
 * Spans a rectangle between two corners that face each other across the field: the upper element's
 * bottom-left and the lower one's top-right. Both go from world space through the screen into the
 * parent's local space, using the same camera each way. Nothing is changed when a reference is
 * missing or a conversion fails.
 */
#include "game/UI/Windows/GameWindow/GameFieldPopupSafeArea.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace game {

const engine::Camera* GameFieldPopupSafeArea::Camera() {
    if (!cameraLookedUp_) {
        // Set before the search, so a search that finds no camera is not repeated either.
        cameraLookedUp_ = true;
        if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
            engine::Canvas* root = canvas->rootCanvas();
            if (root && root->renderMode() != engine::RenderMode::ScreenSpaceOverlay) _camera = root->worldCamera();
        }
    }
    return _camera.Get();
}

void GameFieldPopupSafeArea::Apply() {
    engine::RectTransform* parent = _rectParent.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    engine::RectTransform* top = _topMainLayoutElement.Get();
    engine::RectTransform* bottom = _bottomMainLayoutElement.Get();
    if (!parent || !rect || !top || !bottom) return;
    const engine::Camera* camera = Camera();
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto topCorners = top->GetWorldCorners();
    const auto bottomCorners = bottom->GetWorldCorners();
    const engine::Vector2 screen1 = engine::RectTransformUtility::WorldToScreenPoint(camera, topCorners[0]);
    const engine::Vector2 screen2 = engine::RectTransformUtility::WorldToScreenPoint(camera, bottomCorners[2]);
    const auto local1 = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen1, camera);
    const auto local2 = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen2, camera);
    if (!local1 || !local2) return;
    // The offset lowers both corners alike, so it shifts the rectangle without changing its
    // height.
    const engine::Vector2 p1{local1->x, local1->y - _topOffset};
    const engine::Vector2 p2{local2->x, local2->y - _topOffset};
    // Corners (-500, 300) and (500, -400) give the centre (0, -50) and the size 1000 by 700.
    rect->SetLocalPosition({(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0});
    rect->SetSizeDelta({std::abs(p2.x - p1.x), std::abs(p1.y - p2.y)});
}

}  // namespace game
