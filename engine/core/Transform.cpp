/*
 * Computes world placement by walking from a transform up through its parents on each query, with
 * nothing cached. Setters change local values only, stamping the change from a shared counter, and
 * hasChanged compares those stamps along the same chain.
 */
#include "engine/core/Transform.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

Vector3 Rotate(Vector3 p, float degrees) {
    if (degrees == 0) return p;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale flattens its axis and cannot be undone, so the inverse yields 0 there instead of
// infinity.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

// A new transform's stamps (changed 1, cleared 0) read as changed; every stamp after them is larger.
std::uint64_t changeClock = 1;

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    // Setting an equal value leaves the changed flag alone, but OnLocalChanged still runs.
    if (position != localPosition_) Touch();
    localPosition_ = position;
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale != localScale_) Touch();
    localScale_ = scale;
    OnLocalChanged();
}

void Transform::SetLocalRotationZ(float degrees) {
    if (degrees != localRotationZ_) Touch();
    localRotationZ_ = degrees;
    OnLocalChanged();
}

void Transform::Touch() noexcept { changedAt_ = ++changeClock; }

bool Transform::hasChanged() const noexcept {
    for (const Transform* t = this; t; t = t->parent())
        if (t->changedAt_ > clearedAt_) return true;
    return false;
}

void Transform::SetHasChanged(bool value) noexcept {
    if (value) Touch();
    else clearedAt_ = ++changeClock;
}

Transform* Transform::parent() const noexcept {
    GameObject* parentObject = gameObject()->parent();
    return parentObject ? parentObject->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    for (const Transform* t = this; t; t = t->parent()) {
        // Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0, 0), the
        // point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
        p = {p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
        p = Rotate(p, t->localRotationZ_) + t->localPosition_;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Parents can only be reached upwards, but the inverse must undo the root first, so the chain
    // is collected and walked backwards.
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        p = Rotate(p - t->localPosition_, -t->localRotationZ_);
        p = {SafeDivide(p.x, t->localScale_.x), SafeDivide(p.y, t->localScale_.y), SafeDivide(p.z, t->localScale_.z)};
    }
    return p;
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    // The local position is already in the parent's space, so this transform's own scale and
    // rotation play no part.
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
    // A plain sum, not wrapped to a full turn: 350 under a parent at 20 gives 370.
    float total = 0;
    for (const Transform* t = this; t; t = t->parent()) total += t->localRotationZ_;
    return total;
}

Vector3 Transform::lossyScale() const {
    Vector3 total{1, 1, 1};
    for (const Transform* t = this; t; t = t->parent())
        total = {total.x * t->localScale_.x, total.y * t->localScale_.y, total.z * t->localScale_.z};
    return total;
}

}  // namespace engine
