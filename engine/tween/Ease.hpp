#pragma once

namespace engine {

// The standard easing families. Every one maps 0 to 0 and 1 to 1; Back and Elastic overshoot on
// the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A tween that is given no ease uses OutQuad; a sequence runs its own timeline linearly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The overshoot of the Back family and the amplitude of the Elastic family when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of `t` (clamped to [0, 1]). `overshootOrAmplitude` is the Back overshoot or
// the Elastic amplitude (below 1 counts as 1); `period` is the Elastic period as a fraction of
// the duration, where 0 or less picks 0.3 (0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace engine
