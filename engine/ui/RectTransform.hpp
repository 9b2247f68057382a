#pragma once

#include <array>
#include <memory>

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

// The placement of a UI element inside its parent's rectangle: the anchors (fractions of the
// parent rectangle), the pivot (a fraction of its own rectangle), the offset of the pivot from the
// anchors and the size beyond the anchors' span. Replaces the object's plain transform; its local
// position follows from these values (and setting the local position moves the anchored one).
class RectTransform : public Transform {
public:
    RectTransform();
    ~RectTransform() override;
    // The transform as a rect transform, or null; cheaper than a cast on the hot paths.
    static RectTransform* Of(Transform* transform) {
        return transform && transform->Is(Kind::RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) {
        return transform && transform->Is(Kind::RectTransform) ? static_cast<const RectTransform*>(transform) : nullptr;
    }

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 value);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in the element's own space (the pivot at the origin). Under a parent
    // rectangle its size is the anchors' span of the parent's size plus `sizeDelta`; without one
    // it is `sizeDelta` alone.
    Rect rect() const;
    // The parent's rectangle, or an empty one at the origin for a root.
    Rect parentRect() const;

    // Sizes the element along an axis, keeping its anchors (the size delta absorbs the change).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` away from it, with this size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // World placement: the map from the element's space to the world, and the four corners of its
    // rectangle in the world (bottom-left, top-left, top-right, bottom-right).
    Matrix2D localToWorldMatrix() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // Re-parents the object; `worldPositionStays` keeps where it is in the world (position,
    // rotation and scale), otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Raised when the rectangle's size changes (after the change); children first learn of
    // their own changes through theirs.
    base::Event<> dimensionsChanged;

protected:
    void Awake() override;
    void OnLocalChanged() override;
    void OnTransformParentChanged() override;

private:
    // The parent's rect transform, or null; cached against the parent object and its transform,
    // since rectangles are read far more often than objects move.
    const RectTransform* ParentRectTransform() const;
    Vector2 AnchorReference() const;
    // Recomputes the local position from the anchors and tells the children; reports size changes.
    void Refresh();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 lastSize_{-1, -1};
    bool refreshing_ = false;
    mutable const GameObject* cachedParentObject_ = nullptr;
    mutable const Transform* cachedParentTransform_ = nullptr;
    mutable const RectTransform* cachedParentRect_ = nullptr;
    mutable std::shared_ptr<const detail::LifeState> cachedParentLife_;
    // The rectangle as last computed, against this parent: it only changes through Refresh (which
    // this element's setters and its parent's Refresh call) or when the parent is another one.
    mutable Rect rect_{};
    mutable const RectTransform* rectParent_ = nullptr;
    mutable bool rectKnown_ = false;
};

}  // namespace engine
