/*
 * Moves a rect to the middle of two levels worked out from a top and a bottom border, measured
 * from the parent's lower edge. `Awake` and each `Update` run the same step, which waits until
 * both borders and both rects are there and then skips frames in which neither border has moved.
 */
#include "modules/ui/Utils/CenterRectTransform.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ui {

void CenterRectTransform::SetBorders(engine::RectTransform* topBorder, engine::RectTransform* bottomBorder) {
    topBorder_ = topBorder;
    bottomBorder_ = bottomBorder;
    // Forces the next pass to calculate, even if the new borders stand at the same heights as the
    // old ones.
    measured_ = false;
}

void CenterRectTransform::Awake() { Center(); }

void CenterRectTransform::Update() { Center(); }

void CenterRectTransform::Center() {
    auto* top = topBorder_.Get();
    auto* bottom = bottomBorder_.Get();
    if (!top || !bottom) return;
    if (!rt_) rt_ = engine::RectTransform::Of(transform());
    if (!parentRt_ && transform()->parent()) parentRt_ = engine::RectTransform::Of(transform()->parent());
    auto* rt = rt_.Get();
    auto* parent = parentRt_.Get();
    if (!rt || !parent) return;

    const float t = top->anchoredPosition().y;
    const float b = bottom->anchoredPosition().y;
    if (measured_ && std::abs(t - previousTop_) < 0.01f && std::abs(b - previousBottom_) < 0.01f) return;
    measured_ = true;
    previousTop_ = t;
    previousBottom_ = b;

    const float p = parent->rect().height;
    // Both lines use (1 - pivot y), as the layouts that rely on this were made with it.
    const float upper = t + p * top->anchorMax().y - top->rect().height * (1 - top->pivot().y);
    const float lower = b + p * bottom->anchorMin().y + bottom->rect().height * (1 - bottom->pivot().y);
    // Subtracting the anchor's height turns a level in the parent into an anchored position: with
    // a parent of 1000, levels 900 and 100 and an anchor at 0.5, the result is 500 - 500 = 0.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, lower + (upper - lower) * 0.5f - p * rt->anchorMin().y});
}

}  // namespace ui
