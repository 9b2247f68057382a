/*
 * Builds tweens that carry a transform to a finish point along a single cubic Bézier curve.
 * GetPoints works out the two control points from the start, the finish and a pair of factors for
 * each end. The world and local variants differ only in the position they read and the path tween
 * they make, and the forms with one factor call the fuller ones.
 */
#include "modules/events_core/Ui/Common/Components/CurvePathAnimation.hpp"

#include "engine/tween/TweenShortcuts.hpp"

namespace events_core {

std::array<engine::Vector3, 3> CurvePathAnimation::GetPoints(engine::Vector3 start, engine::Vector3 finish,
                                                             engine::Vector2 factorStart,
                                                             engine::Vector2 factorFinish) {
    // Factors are shares of the way on each axis: c1 is measured from the start, c2 back from the
    // finish, so a pair of zeros puts a control point on its own end.
    const engine::Vector3 c1{start.x + factorStart.x * (finish.x - start.x),
                             start.y + factorStart.y * (finish.y - start.y), start.z};
    const engine::Vector3 c2{finish.x - (finish.x - start.x) * factorFinish.x,
                             finish.y - (finish.y - start.y) * factorFinish.y, finish.z};
    // The end point comes before its control points; callers hand this order straight to the path
    // tween.
    return {finish, c1, c2};
}

engine::Tween CurvePathAnimation::GetPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                               float duration, const engine::AnimationCurve& ease, float curveFactor) {
    // From (0, 0) to (100, 200), a factor of 0.25 gives the control points (0, 50) and (25, 200):
    // the path sets out along y and arrives along x.
    return GetPathTween(movableObject, finishPoint, duration, ease, {0, curveFactor}, {1 - curveFactor, 0});
}

engine::Tween CurvePathAnimation::GetPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                               float duration, const engine::AnimationCurve& ease,
                                               engine::Vector2 curveFactorStart, engine::Vector2 curveFactorFinish) {
    // The start is read now, not when the tween plays, so the object must already be in place.
    const auto points = GetPoints(movableObject->position(), finishPoint, curveFactorStart, curveFactorFinish);
    engine::Tween tween = engine::DOPath(movableObject, points, duration, engine::PathType::CubicBezier, Resolution);
    tween.SetEase(ease);
    return tween;
}

engine::Tween CurvePathAnimation::GetLocalPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                                    float duration, const engine::AnimationCurve& ease,
                                                    float curveFactor) {
    return GetLocalPathTween(movableObject, finishPoint, duration, ease, {0, curveFactor}, {1 - curveFactor, 0});
}

engine::Tween CurvePathAnimation::GetLocalPathTween(engine::Transform* movableObject, engine::Vector3 finishPoint,
                                                    float duration, const engine::AnimationCurve& ease,
                                                    engine::Vector2 curveFactorStart,
                                                    engine::Vector2 curveFactorFinish) {
    // Here finishPoint is in the parent's space, like localPosition.
    const auto points = GetPoints(movableObject->localPosition(), finishPoint, curveFactorStart, curveFactorFinish);
    engine::Tween tween =
        engine::DOLocalPath(movableObject, points, duration, engine::PathType::CubicBezier, Resolution);
    tween.SetEase(ease);
    return tween;
}

}  // namespace events_core
