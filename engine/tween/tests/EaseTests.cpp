#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out by hand from the closed forms of each family.
TEST(EaseTest, StandardEasesHitTheirReferenceValues) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},                                        // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},                                     // (1 - cos(pi/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},  {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
        {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},  // 1 - sqrt(3/4)
        {Ease::OutCirc, 0.5f, 0.86602540f},    {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.08769750f},                                             // overshoot 1.70158
        {Ease::OutBack, 0.5f, 1.08769750f},    {Ease::InOutBack, 0.25f, -0.09968184f},  // overshoot 1.70158 x 1.525
        {Ease::OutBounce, 0.2f, 0.3025f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},     {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, ElasticFollowsAmplitudeAndPeriod) {
    // With amplitude 1 and period 0.3 the phase shift is a quarter period, so these land on
    // sin(7pi/6) and sin(-13pi/6): exactly half the decayed swing.
    const float swing = std::pow(2.0f, -2.5f) / 2;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.25f, 1, 0.3f), 1 - swing, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::InElastic, 0.75f, 1, 0.3f), swing, 1e-6f);
    // An amplitude below 1 counts as 1; a period of 0 picks 0.3.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.25f, 0.5f, 0), EvaluateEase(Ease::OutElastic, 0.25f, 1, 0.3f));
    // A larger amplitude swings further past the end.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f, 3, 0.3f), EvaluateEase(Ease::OutElastic, 0.1f, 1, 0.3f));
}

TEST(EaseTest, OvershootShapesTheBackFamily) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 0.5f, 0), 0.875f);  // no overshoot: the out-cubic
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 4), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EvaluateEase(ease, 0), 0) << e;
        EXPECT_EQ(EvaluateEase(ease, 1), 1) << e;
        EXPECT_EQ(EvaluateEase(ease, -3), 0) << e;
        EXPECT_EQ(EvaluateEase(ease, 7), 1) << e;
        EXPECT_EQ(EvaluateEase(ease, nan), 0) << e;
    }
}

// ---- curves ----------------------------------------------------------------------------------

// The curve of the windows and elements, checked against the CSS cubic-bezier(0.25, 0.1, 0.25, 1)
// timing function solved to high precision.
TEST(CurveTest, CubicBezierMatchesTheCssTimingFunction) {
    const CubicBezier curve(0.25f, 0.1f, 0.25f, 1);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.4085106f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.8024034f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.75f), 0.9604590f, 1e-5f);
    const CubicBezier easeInOut(0.42f, 0, 0.58f, 1);
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.1291619f, 1e-5f);
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(2), 1);
}

TEST(CurveTest, OvershootingControlPointsLeaveTheUnitRange) {
    const CubicBezier springy(0.4f, 2.5f, 0.53f, 0.74f);
    EXPECT_NEAR(springy.Evaluate(0.5f), 1.3194138f, 1e-5f);
    EXPECT_GT(springy.Evaluate(0.25f), 1);
}

// The two weighted keys of the easing-curve builder: (0, 0) with out-slope y1/x1 and out-weight
// x1, (1, 1) with in-slope (1 - y2)/(1 - x2) and in-weight 1 - x2.
AnimationCurve BuilderCurve(float x1, float y1, float x2, float y2) {
    return AnimationCurve{
        Keyframe{0, 0, 0, y1 / x1, 0, x1, WeightedMode::Out},
        Keyframe{1, 1, (1 - y2) / (1 - x2), 0, 1 - x2, 0, WeightedMode::In},
    };
}

TEST(CurveTest, WeightedKeysOfTheBuilderTraceTheTrueCubicBezier) {
    const AnimationCurve fromKeys = BuilderCurve(0.25f, 0.1f, 0.25f, 1);
    EXPECT_NEAR(fromKeys.Evaluate(0.25f), 0.4085f, 1e-4f);
    EXPECT_NEAR(fromKeys.Evaluate(0.5f), 0.8024f, 1e-4f);
    EXPECT_NEAR(fromKeys.Evaluate(0.75f), 0.9605f, 1e-4f);

    const CubicBezier springy(0.34f, 1.86f, 0.64f, 1);
    const AnimationCurve fromBezier(springy);
    const AnimationCurve springyKeys = BuilderCurve(0.34f, 1.86f, 0.64f, 1);
    for (float t = 0; t <= 1; t += 0.0625f) {
        EXPECT_NEAR(fromBezier.Evaluate(t), springy.Evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(springyKeys.Evaluate(t), springy.Evaluate(t), 1e-5f) << t;
    }
}

TEST(CurveTest, ControlPointOnTheEdgeStillShapesTheCurve) {
    // x1 = 0 gives an infinite slope with a zero weight; the height of the control point must
    // survive the conversion to keys.
    const CubicBezier steep(0, 0.8f, 0.6f, 1);
    const AnimationCurve curve(steep);
    for (float t = 0.0625f; t < 1; t += 0.125f) EXPECT_NEAR(curve.Evaluate(t), steep.Evaluate(t), 1e-4f) << t;
}

TEST(CurveTest, UnweightedKeysMakeAHermiteSpline) {
    // Slopes of 1 at both ends of a unit rise: a straight line.
    const AnimationCurve line{Keyframe{0, 0, 1, 1}, Keyframe{2, 2, 1, 1}};
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6f);
    // Flat tangents: smoothstep, 0.15625 at a quarter.
    const AnimationCurve smooth{Keyframe{0, 0}, Keyframe{1, 1}};
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(CurveTest, KeysAreKeptInOrderAndTheEndsHold) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.3f), 0);
    curve.AddKey({1, 5});
    EXPECT_EQ(curve.AddKey({0, 1}), 0);
    EXPECT_EQ(curve.AddKey({2, 3}), 2);
    EXPECT_EQ(curve.AddKey({1, 9}), 1);  // replaces the key at time 1
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].value, 9);
    EXPECT_EQ(curve.Evaluate(-4), 1);
    EXPECT_EQ(curve.Evaluate(8), 3);
    EXPECT_EQ(curve.Evaluate(1), 9);
    EXPECT_EQ(curve.startTime(), 0);
    EXPECT_EQ(curve.endTime(), 2);
}

TEST(CurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{Keyframe{0, 2, 0, inf}, Keyframe{1, 7, inf, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 2);
    EXPECT_EQ(step.Evaluate(1), 7);
}

TEST(CurveTest, BadControlPointsAreRefusedByName) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x1, y1, x2, y2;
        const char* name;
    } cases[] = {
        {-0.1f, 0, 0.5f, 1, "x1"}, {0.2f, nan, 0.5f, 1, "y1"}, {0.2f, 0, 1.5f, 1, "x2"}, {0.2f, 0, 0.5f, nan, "y2"}};
    for (const Case& c : cases) {
        try {
            CubicBezier(c.x1, c.y1, c.x2, c.y2);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const base::ArgumentException& error) { EXPECT_EQ(error.ParamName(), c.name); }
    }
}

}  // namespace
}  // namespace engine
