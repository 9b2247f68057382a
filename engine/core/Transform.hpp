#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// The placement of a game object relative to its parent: local position, scale and a rotation
// about z in degrees. The parent and the children themselves belong to the game object.
// Every game object has exactly one transform; adding a component derived from Transform (the UI's
// rect transform) replaces it, carrying the local values over.
class Transform : public Component {
public:
    Vector3 localPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // Degrees, counter-clockwise.
    float localRotationZ() const noexcept { return localRotationZ_; }
    void SetLocalRotationZ(float degrees);

    // The parent's transform, or null for a root object.
    Transform* parent() const noexcept;

    // World placement, through the chain of parents.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotationZ() const;
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Whether this transform or one of its parents moved, turned, scaled or was re-parented since
    // the flag was last cleared; a new transform starts changed. Whoever reads it clears it.
    bool hasChanged() const noexcept;
    void SetHasChanged(bool value) noexcept;

protected:
    // Derived transforms refresh what they compute from the local values.
    virtual void OnLocalChanged() {}
    void OnTransformParentChanged() override { Touch(); }

private:
    friend class GameObject;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
    // Stamps of one engine-wide counter: the last change of this transform's own values, and the
    // last clearing of its flag. A parent's change shows through its own stamp, so nothing walks
    // the children when something moves.
    void Touch() noexcept;
    std::uint64_t changedAt_ = 1;
    std::uint64_t clearedAt_ = 0;
};

}  // namespace engine
