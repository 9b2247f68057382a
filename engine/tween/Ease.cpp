/*
 * Maps a tween's progress to its eased value with one closed formula per curve, keeping no state
 * between calls. The end values are returned before the switch, so the formulas only see progress
 * strictly between 0 and 1. In-out curves are two half-size pieces that meet at 0.5, and the
 * bounce curves all derive from one helper.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

// Four parabolas with the same steepness, each shifted to its own low point. Since n equals d
// squared, the first reaches 1 at t = 1 / d. The later ones dip to 0.75, 0.9375 and 0.984375 and
// return to 1 at their edges: half a width of 0.5 / d adds 0.25 to 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic swing start from rest with amplitude `a`.
float ElasticShift(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }

}  // namespace

// A NaN progress fails the first comparison and yields 0.
float EvaluateEase(Ease ease, float t, float s, float period) {
    // Exact ends keep the final value of every tween exactly its target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // The early returns matter here: InExpo's formula alone would give about 0.001 at 0, not 0.
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves give 0.5 at the middle; for higher powers the factor doubles each time (4,
        // 8, 16) to keep that so.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1 - t;
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            const float u = 1 - t;
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // The floor at zero keeps rounding from handing the square root a negative number.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::fmax(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) / 2;
        // Negative until t passes s / (s + 1), about 0.63 with the default: at t = 0.5 it gives
        // about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to make up for it:
            // the default dips about 0.1 below 0, as InBack does.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((k + 1) * u - k) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((k + 1) * u + k) + 2) / 2;
        }
        case Ease::InElastic: {
            const float p = period > 0 ? period : 0.3f;
            // The shift takes the arcsine of 1 / a, which exists only for amplitudes of at least
            // 1.
            const float a = s < 1 ? 1 : s;
            const float shift = ElasticShift(a, p);
            const float u = t - 1;
            // At u = 0 the sine of the shift is 1 / a, so the amplitude cancels and the curve
            // arrives at 1.
            return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            const float p = period > 0 ? period : 0.3f;
            const float a = s < 1 ? 1 : s;
            const float shift = ElasticShift(a, p);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            const float p = period > 0 ? period : 0.45f;
            const float a = s < 1 ? 1 : s;
            const float shift = ElasticShift(a, p);
            const float u = 2 * t - 1;
            // Both branches approach 0.5 at u = 0, the first from -0.5 times -1, the second from
            // -0.5 + 1.
            if (u < 0) return -0.5f * (a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
            return a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1;
        }
        // OutBounce turned around in both time and value, so the small bounces come first.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
