#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// The placement of a UI element inside its parent's rectangle: the anchors (fractions of the
// parent rectangle), the pivot (a fraction of its own rectangle), the offset of the pivot from the
// anchors and the size beyond the anchors' span. Replaces the object's plain transform.
class RectTransform : public Transform {
public:
    Vector2 anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
    Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }
    Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 value) { pivot_ = value; }

    // The rectangle in the element's own space (the pivot at the origin). Under a parent
    // rectangle its size is the anchors' span of the parent's size plus `sizeDelta`; without one
    // it is `sizeDelta` alone.
    Rect rect() const {
        Vector2 size = sizeDelta_;
        if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent())) {
            const Rect outer = parentRect->rect();
            size.x += outer.width * (anchorMax_.x - anchorMin_.x);
            size.y += outer.height * (anchorMax_.y - anchorMin_.y);
        }
        return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
