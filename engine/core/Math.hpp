/*
 * Small value types for positions, sizes and rectangles, plus scalar interpolation helpers. They
 * are plain aggregates that start at zero, and their operators return new values.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Nothing guards against s being 0; the floats then become infinite or NaN.
    friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Compares the floats exactly, with no tolerance, so two results that differ by rounding are
    // unequal.
    friend bool operator==(Vector2, Vector2) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3, Vector3) = default;
};

// Four floats, as the spare texture channels of a mesh carry them.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend bool operator==(Vector4, Vector4) = default;
};

// A rectangle by its bottom-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // The left and bottom edges belong to the rectangle, the right and top ones do not. With x = 0
    // and width = 10, 0 is inside and 10 is outside, so neighbours never share a point and an
    // empty rectangle contains none.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is held to 0..1: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace mathf

}  // namespace engine
