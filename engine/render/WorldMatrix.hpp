#pragma once

#include "engine/core/Transform.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

// The local-to-world map of a transform in the plane, through its chain of parents.
inline Matrix2D LocalMatrix(const Transform& t) {
    const Vector3 p = t.localPosition(), s = t.localScale();
    return Matrix2D::TRS({p.x, p.y}, t.localRotationZ(), {s.x, s.y});
}

inline Matrix2D WorldMatrix(const Transform* t) {
    Matrix2D m;
    for (; t; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

}  // namespace engine
