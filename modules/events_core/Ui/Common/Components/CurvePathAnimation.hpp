#pragma once

#include <array>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"

namespace events_core {

// Moves an object along a cubic Bézier arc to a point: with one factor the arc rises first and
// then travels sideways.
class CurvePathAnimation {
public:
    CurvePathAnimation() = delete;

    static constexpr int Resolution = 10;

    // {finish, control near the start, control near the finish}, as the path tween takes them.
    static std::array<engine::Vector3, 3> GetPoints(engine::Vector3 start, engine::Vector3 finish,
                                                    engine::Vector2 factorStart, engine::Vector2 factorFinish);

    static engine::Tween GetPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint, float duration,
                                      const engine::AnimationCurve& ease, float curveFactor);
    static engine::Tween GetPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint, float duration,
                                      const engine::AnimationCurve& ease, engine::Vector2 curveFactorStart,
                                      engine::Vector2 curveFactorFinish);
    static engine::Tween GetLocalPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                           float duration, const engine::AnimationCurve& ease, float curveFactor);
    static engine::Tween GetLocalPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                           float duration, const engine::AnimationCurve& ease,
                                           engine::Vector2 curveFactorStart, engine::Vector2 curveFactorFinish);
};

}  // namespace events_core
