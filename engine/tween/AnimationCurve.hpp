#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// A cubic Bézier timing function from (0, 0) to (1, 1) with control points (x1, y1) and
// (x2, y2): at time x it gives the y of the curve point whose x is x, as CSS cubic-bezier does.
class CubicBezier {
public:
    // The x of both control points must lie in [0, 1] (so that x grows along the curve) and every
    // coordinate must be a finite number; otherwise an argument error names the bad one.
    CubicBezier(float x1, float y1, float x2, float y2);

    float x1() const noexcept { return x1_; }
    float y1() const noexcept { return y1_; }
    float x2() const noexcept { return x2_; }
    float y2() const noexcept { return y2_; }

    // Times outside [0, 1] are clamped.
    float Evaluate(float x) const;

private:
    float x1_, y1_, x2_, y2_;
};

// Which tangents of a key carry a weight; an unweighted tangent reaches a third of the way to
// the neighbouring key.
enum class WeightedMode { None, In, Out, Both };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3;
    float outWeight = 1.0f / 3;
    WeightedMode weightedMode = WeightedMode::None;
};

// A keyframed curve. Between two keys it is the cubic Bézier whose inner control points lie
// along the keys' tangents, at the tangent weight times the gap between the keys; without
// weights that is the usual Hermite spline. An infinite tangent holds the left key's value
// until the next key. Before the first key and after the last the curve keeps their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; two keys at the same time keep the later one.
    explicit AnimationCurve(std::span<const Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);
    // The two weighted keys that trace `bezier` exactly.
    explicit AnimationCurve(const CubicBezier& bezier);

    std::span<const Keyframe> keys() const noexcept { return keys_; }
    // Adds a key in time order and returns its index; a key at a time already taken replaces it.
    int AddKey(const Keyframe& key);
    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // The times of the first and last keys (both 0 without keys).
    float startTime() const noexcept { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const noexcept { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
