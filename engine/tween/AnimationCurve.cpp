#include "engine/tween/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Exceptions.hpp"

namespace engine {
namespace {

// The y of the cubic Bézier (x0, y0) … (x3, y3) at the parameter where its x equals `x`; the
// control x values lie between x0 and x3, so x grows with the parameter and one answer exists.
float SolveBezier(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float x) {
    auto bezier = [](double a, double b, double c, double d, double u) {
        const double v = 1 - u;
        return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
    };
    auto slope = [](double a, double b, double c, double d, double u) {
        const double v = 1 - u;
        return 3 * v * v * (b - a) + 6 * v * u * (c - b) + 3 * u * u * (d - c);
    };
    if (x <= x0) return y0;
    if (x >= x3) return y3;
    // Newton's method converges in a few steps on these gentle curves; bisection backs it up
    // where the slope vanishes.
    double u = (x - x0) / (x3 - x0);
    double lo = 0, hi = 1;
    for (int i = 0; i < 32; ++i) {
        const double error = bezier(x0, x1, x2, x3, u) - static_cast<double>(x);
        if (std::fabs(error) < 1e-7) break;
        if (error < 0) lo = u;
        else hi = u;
        const double d = slope(x0, x1, x2, x3, u);
        double next = d > 1e-9 ? u - error / d : (lo + hi) / 2;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        u = next;
    }
    return static_cast<float>(bezier(y0, y1, y2, y3, u));
}

bool WeightsIn(WeightedMode mode) { return mode == WeightedMode::In || mode == WeightedMode::Both; }
bool WeightsOut(WeightedMode mode) { return mode == WeightedMode::Out || mode == WeightedMode::Both; }

void CheckFinite(float value, const char* name) {
    if (!std::isfinite(value)) throw base::ArgumentException("a cubic-bezier coordinate must be a finite number", name);
}

void CheckUnit(float value, const char* name) {
    CheckFinite(value, name);
    if (value < 0 || value > 1)
        throw base::ArgumentOutOfRangeException(name, "the x of a cubic-bezier control point must lie in [0, 1]");
}

}  // namespace

CubicBezier::CubicBezier(float x1, float y1, float x2, float y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    CheckUnit(x1, "x1");
    CheckFinite(y1, "y1");
    CheckUnit(x2, "x2");
    CheckFinite(y2, "y2");
}

float CubicBezier::Evaluate(float x) const {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    return SolveBezier(0, 0, x1_, y1_, x2_, y2_, 1, 1, x);
}

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

AnimationCurve::AnimationCurve(const CubicBezier& bezier) {
    // A weight of 0 would drop the control point's height: a control point on the curve's end
    // is moved in by a hair instead, which no one can see.
    constexpr float kHair = 1e-6f;
    const float x1 = std::max(bezier.x1(), kHair);
    const float x2 = std::min(bezier.x2(), 1 - kHair);
    Keyframe first{0, 0, 0, bezier.y1() / x1, 0, x1, WeightedMode::Out};
    Keyframe last{1, 1, (1 - bezier.y2()) / (1 - x2), 0, 1 - x2, 0, WeightedMode::In};
    keys_ = {first, last};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time)) time = keys_.front().time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto right =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float gap = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    const bool weighted = WeightsOut(a.weightedMode) || WeightsIn(b.weightedMode);
    if (!weighted) {
        // Hermite: the Bézier with both weights at a third, whose x runs evenly with time.
        const float s = (time - a.time) / gap;
        const float s2 = s * s;
        const float s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * gap * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
               (s3 - s2) * gap * b.inTangent;
    }
    const float wa = WeightsOut(a.weightedMode) ? std::clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3;
    const float wb = WeightsIn(b.weightedMode) ? std::clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3;
    // A zero weight pins the control point on its key whatever the slope.
    const float ya = wa > 0 ? a.value + wa * gap * a.outTangent : a.value;
    const float yb = wb > 0 ? b.value - wb * gap * b.inTangent : b.value;
    return SolveBezier(a.time, a.value, a.time + wa * gap, ya, b.time - wb * gap, yb, b.time, b.value, time);
}

}  // namespace engine
