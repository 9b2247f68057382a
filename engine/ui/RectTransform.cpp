/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and keeps them in step when any side changes. Setters store their value and call Refresh, which
 * drops the cached rectangle, moves the element, refreshes the children and then reports a size
 * change. Rectangles are computed on demand from the parent's and cached until the next Refresh or
 * a different parent. The path also runs backwards: a local position set from outside is turned
 * into an anchored position. The `refreshing_` flag keeps those two directions from feeding each
 * other.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/WorldMatrix.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// The kind mark is what lets `Of` use a static cast in place of a dynamic one.
RectTransform::RectTransform() { MarkKind(Kind::RectTransform); }
RectTransform::~RectTransform() = default;

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    Refresh();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    Refresh();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Refresh();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    Refresh();
}
void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    Refresh();
}

// With anchored position 10, size delta 100 and pivot 0.5 on an axis, offsetMin is 10 - 50 = -40
// and offsetMax is 10 + 50 = 60.
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and leaves the upper-right in place. Going from -40 to -20 in
    // the example above is a change of 20: the size drops to 80, the position rises by 20 * 0.5 to
    // 20, and offsetMax is still 20 + 40 = 60.
    const Vector2 change = value - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = {anchoredPosition_.x + change.x * (1 - pivot_.x),
                         anchoredPosition_.y + change.y * (1 - pivot_.y)};
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // The mirror case: the size grows by the change and the position shifts by the pivot's share
    // of it, which keeps offsetMin where it was.
    const Vector2 change = value - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = {anchoredPosition_.x + change.x * pivot_.x, anchoredPosition_.y + change.y * pivot_.y};
    Refresh();
}

const RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* up = gameObject()->parent();
    if (!up) return nullptr;
    // The life token is checked as well as the addresses, because a destroyed parent's address
    // could be reused by a new object. A parent without a RectTransform is cached too, as null.
    if (up != cachedParentObject_ || up->transform() != cachedParentTransform_ || !cachedParentLife_ ||
        !cachedParentLife_->alive) {
        cachedParentObject_ = up;
        cachedParentTransform_ = up->transform();
        cachedParentRect_ = Of(up->transform());
        cachedParentLife_ = up->transform()->LifeToken();
    }
    return cachedParentRect_;
}

Rect RectTransform::parentRect() const {
    if (const auto* up = ParentRectTransform()) return up->rect();
    return {};
}

Rect RectTransform::rect() const {
    const RectTransform* up = ParentRectTransform();
    // The parent is compared too, so a cached rectangle is not reused under another parent. A
    // resize of the same parent arrives through its Refresh, which clears `rectKnown_` here.
    if (rectKnown_ && up == rectParent_) return rect_;
    Vector2 size = sizeDelta_;
    if (up) {
        const Rect outer = up->rect();
        // For a parent 400 wide, anchors 0.25 and 0.75 and a size delta of 20, the width is 20 +
        // 400 * 0.5 = 220. With pivot 0.5 the rectangle then starts at x = -110.
        size.x += outer.width * (anchorMax_.x - anchorMin_.x);
        size.y += outer.height * (anchorMax_.y - anchorMin_.y);
    }
    rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectParent_ = up;
    rectKnown_ = true;
    return rect_;
}

Vector2 RectTransform::AnchorReference() const {
    const Rect outer = parentRect();
    // The point in the parent's space that the anchored position is measured from: the pivot
    // fraction applied to the span between the anchors. A parent 400 wide with a centred pivot
    // starts at -200, so anchors 0.25 and 0.75 with pivot 0 give -200 + 100 = -100.
    return {outer.x + outer.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            outer.y + outer.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::Refresh() {
    // Every change of this rectangle, or of the parent's, passes here.
    rectKnown_ = false;
    // The cache is dropped before this test, so even a nested call leaves no stale rectangle
    // behind.
    if (refreshing_) return;
    refreshing_ = true;
    const Vector2 reference = AnchorReference();
    // Anchors say nothing about depth, so z is carried over unchanged.
    const float z = localPosition().z;
    SetLocalPosition({reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, z});
    refreshing_ = false;
    // Children hang off this rectangle's corners, so they move and resize with it.
    // By index: a list of the children would be an allocation at every node of every move.
    const GameObject* self = gameObject();
    // Children refresh before this element compares its own size, so their size callbacks come
    // first. This runs even for a pure move, which then stops at the comparison below.
    for (std::size_t i = 0; i < self->childCount(); ++i)
        if (auto* rt = Of(self->GetChild(i)->transform())) rt->Refresh();
    const Rect r = rect();
    const Vector2 size{r.width, r.height};
    if (size == lastSize_) return;
    // `lastSize_` starts at -1, so the first measured size is recorded without a report.
    const bool first = lastSize_.x < 0;
    // Stored before the callbacks, so a handler that causes another Refresh is compared with the
    // new size and the same change is not reported again.
    lastSize_ = size;
    if (first) return;
    for (const auto& component : gameObject()->components())
        if (auto* behaviour = UIBehaviour::Of(component.get()))
            if (behaviour->IsAlive()) behaviour->OnRectTransformDimensionsChange();
    dimensionsChanged();
}

void RectTransform::Awake() { Refresh(); }

void RectTransform::OnLocalChanged() {
    if (refreshing_) return;
    // Someone moved the element by its local position: keep the anchored position in step.
    const Vector2 reference = AnchorReference();
    const Vector3 local = localPosition();
    anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
}

void RectTransform::OnTransformParentChanged() {
    Transform::OnTransformParentChanged();
    // Anchors are fractions of the parent, so a new parent can change both the size and the local
    // position.
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect outer = parentRect();
    // Solves the formula in rect() for the size delta: 220 wanted under a parent 400 wide with a
    // 0.5 span gives 20. Without a parent rectangle the delta equals the size. The pivot stays
    // put, so the element grows around it.
    if (axis == Axis::Horizontal) sizeDelta_.x = size - outer.width * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - outer.height * (anchorMax_.y - anchorMin_.y);
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Y points up, so the top is the far edge, like the right.
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // For the right edge with inset 10, size 100 and pivot 0.5, the position is -10 - 50 =
        // -60, which puts the element's right side at -10, ten inside the parent. The other axis
        // is left alone.
        anchoredPosition_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Refresh();
}

Matrix2D RectTransform::localToWorldMatrix() const { return WorldMatrix(this); }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    const float z = 0;
    return {Vector3{r.x, r.y, z}, Vector3{r.x, r.yMax(), z}, Vector3{r.xMax(), r.yMax(), z}, Vector3{r.xMax(), r.y, z}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (!worldPositionStays) {
        gameObject()->SetParent(target);
        return;
    }
    // World values must be read before the move, since afterwards they would be computed against
    // the new parent.
    const Vector3 world = position();
    const float rotation = rotationZ();
    const Vector3 scale = lossyScale();
    gameObject()->SetParent(target);
    const float parentRotation = newParent ? newParent->rotationZ() : 0;
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // A parent scale of 0 cannot be divided out, so the world value is used as the local one.
    auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
    SetLocalRotationZ(rotation - parentRotation);
    SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    // Comes last because a parent change runs Refresh, which places the element by its anchors;
    // this puts it back where it was in the world.
    SetPosition(world);
}

std::size_t RectTransform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(std::size_t index) { gameObject()->SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

}  // namespace engine
