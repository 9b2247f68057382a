#pragma once

#include <cmath>

#include "engine/core/Math.hpp"

namespace core {

// Component-wise comparisons: two components are equal when they differ by strictly less than
// `epsilon` (so an epsilon of 0 never matches).
class EngineVector2Ext {
public:
    EngineVector2Ext() = delete;
    static constexpr float Epsilon = 1e-5f;

    static bool EqualsXY(engine::Vector2 vector, engine::Vector2 targetVector, float epsilon = Epsilon) {
        return std::abs(vector.x - targetVector.x) < epsilon && std::abs(vector.y - targetVector.y) < epsilon;
    }
};

class EngineVector3Ext {
public:
    EngineVector3Ext() = delete;
    static constexpr float Epsilon_ = 1e-5f;

    static bool EqualsXYZ(engine::Vector3 v, engine::Vector3 t, float epsilon = Epsilon_) {
        return EqualsXY(v, t, epsilon) && EqualsZ(v, t, epsilon);
    }
    static bool EqualsXY(engine::Vector3 v, engine::Vector3 t, float epsilon = Epsilon_) {
        return EqualsX(v, t, epsilon) && EqualsY(v, t, epsilon);
    }
    static bool EqualsX(engine::Vector3 v, engine::Vector3 t, float epsilon = Epsilon_) {
        return std::abs(v.x - t.x) < epsilon;
    }
    static bool EqualsY(engine::Vector3 v, engine::Vector3 t, float epsilon = Epsilon_) {
        return std::abs(v.y - t.y) < epsilon;
    }
    static bool EqualsZ(engine::Vector3 v, engine::Vector3 t, float epsilon = Epsilon_) {
        return std::abs(v.z - t.z) < epsilon;
    }
};

}  // namespace core
