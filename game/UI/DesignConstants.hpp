/*
 * Hands out easing curves as shared const references. Each named accessor passes its control
 * points and its own index to Cached, which builds the curve on first use and keeps it for the
 * rest of the program.
 */
#pragma once

#include "engine/tween/AnimationCurve.hpp"

namespace game {

// The shared easing curves of the game screens, each the cubic-bezier of its name.
class DesignConstants {
public:
    DesignConstants() = delete;

    static engine::AnimationCurve CreateCurve(float x1, float y1, float x2, float y2) {
        return engine::AnimationCurve(engine::CubicBezier(x1, y1, x2, y2));
    }

    static const engine::AnimationCurve& MainCurve_42_0_58_1() { return Cached<0>(0.42f, 0, 0.58f, 1); }
    static const engine::AnimationCurve& MainCurve_25_01_25_1() { return Cached<1>(0.25f, 0.1f, 0.25f, 1); }
    // A control height above 1 carries the curve past its end value before it settles back at 1.
    static const engine::AnimationCurve& MainCurve_034_156_064_1() { return Cached<2>(0.34f, 1.56f, 0.64f, 1); }
    static const engine::AnimationCurve& MainCurve_034_186_064_1() { return Cached<3>(0.34f, 1.86f, 0.64f, 1); }
    static const engine::AnimationCurve& MainCurve_034_2_064_1() { return Cached<4>(0.34f, 2, 0.64f, 1); }
    // The negative first control height makes the curve dip below its start before it rises.
    static const engine::AnimationCurve& MainCurve_07_n08_064_1() { return Cached<5>(0.7f, -0.8f, 0.64f, 1); }
    static const engine::AnimationCurve& MainCurve_05_n029_064_1() { return Cached<6>(0.5f, -0.29f, 0.64f, 1); }
    static const engine::AnimationCurve& MainCurve_023_156_057_124() { return Cached<7>(0.23f, 1.56f, 0.57f, 1.24f); }

private:
    template <int N>
    static const engine::AnimationCurve& Cached(float x1, float y1, float x2, float y2) {
        // One static exists per N, so each accessor needs its own index: with a reused N the later
        // caller would get the earlier curve and its own arguments would be ignored.
        static const engine::AnimationCurve curve = CreateCurve(x1, y1, x2, y2);
        return curve;
    }
};

}  // namespace game
