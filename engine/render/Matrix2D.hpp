#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Math.hpp"

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Our transforms only rotate about z,
// so world placement in the plane is all that drawing and hit tests need.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    static Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Matrix2D Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The local placement of a transform: scale, then rotate, then move.
    static Matrix2D TRS(Vector2 position, float degrees, Vector2 scale) {
        Matrix2D m = Rotation(degrees) * Scale(scale);
        m.tx = position.x;
        m.ty = position.y;
        return m;
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // A map that collapses the plane (a zero scale) has no inverse: everything goes to the origin.
    Matrix2D Inverse() const {
        const float det = Determinant();
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    friend Matrix2D operator*(const Matrix2D& m, const Matrix2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
};

}  // namespace engine
