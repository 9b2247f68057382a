#pragma once

#include "engine/tween/AnimationCurve.hpp"

namespace ui {

class AnimationUtils {
public:
    AnimationUtils() = delete;

    // The cubic-bezier(x1, y1, x2, y2) timing function as a curve of two weighted keys; control
    // points above 1 or below 0 make it overshoot.
    static engine::AnimationCurve CreateCurve(float x1, float y1, float x2, float y2);
};

}  // namespace ui
