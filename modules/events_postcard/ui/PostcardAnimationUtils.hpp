#pragma once

#include <array>

#include "engine/tween/AnimationCurve.hpp"

namespace events_postcard {

// Ease curves from cubic-bezier control points (x1, y1, x2, y2), as the screen's fades take them.
struct PostcardAnimationUtils {
    PostcardAnimationUtils() = delete;

    // A start point (0, 0) weights only the end key, an end point (1, 1) only the start key, any
    // other pair is the framework's bezier. Quadruples whose tangents cannot be formed ((0, 0, 1,
    // 1), a first point at x 0 above or below 0, a second at x 1 off 1) and numbers that are not
    // finite give the straight line; an x outside 0..1 is held to it.
    static engine::AnimationCurve CreateCurve(float x1, float y1, float x2, float y2);
    static engine::AnimationCurve CreateCurve(const std::array<float, 4>& points);
};

}  // namespace events_postcard
