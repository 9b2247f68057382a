#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Math.hpp"
#include "game/Game/Grid/GridPosition.hpp"

namespace game {

// Copies of engine vectors with one or two components replaced or increased.
struct Vector2Extensions {
    using Vector2 = engine::Vector2;
    // True when both components differ by less than `epsilon`.
    static bool EqualsXY(Vector2 vector, Vector2 target, float epsilon) {
        return std::abs(vector.x - target.x) < epsilon && std::abs(vector.y - target.y) < epsilon;
    }
    static Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 AddX(Vector2 v, float x) { return {v.x + x, v.y}; }
    static Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }
    static Vector2 AddY(Vector2 v, float y) { return {v.x, v.y + y}; }
    static engine::Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0}; }
};

struct Vector2IntExtensions {
    // The cell of column `x` and row `y`; a position a cell cannot hold is `Invalid`, never a
    // wrapped-around cell.
    static GridPosition ToGridPosition(int x, int y) {
        if (x < 0 || x > 0xFF || y < 0 || y > 0xFF) return GridPosition::Invalid;
        return GridPosition(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    }
};

struct Vector3Extensions {
    using Vector3 = engine::Vector3;
    static engine::Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
    static Vector3 SetXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
    static Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
};

}  // namespace game
