#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/RectTransform.hpp"

namespace events_core {

// The inner control points of a cubic-Bézier easing from (0, 0) to (1, 1).
struct CommonCurveSettings {
    engine::Vector2 Point1{0.25f, 0.1f};
    engine::Vector2 Point2{0.25f, 1.0f};
};

// A gift box that waits, wobbles a few times and settles back, for as long as it is enabled.
class CommonEventsGiftBox : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _box;
    float _startAngle = 9;
    float _targetAngle = 12;
    float _delay = 3;
    float _duration = 0.1f;
    int _cycles = 6;
    CommonCurveSettings _curveSettings;

    void SetStartAngle(float angle);
    bool IsAnimating() const { return _sequence.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartAnimation();
    void StopAnimation(bool resetAngle);

    engine::Sequence _sequence;
    engine::AnimationCurve _curve;
    bool _isCurveConfigured = false;
};

}  // namespace events_core
