/*
 * Covers when tweens advance and what they write: time scales, delays, start values, value types,
 * delayed calls, lookup by id, and lifetime. Tweens run on local variables through getter and
 * setter lambdas, and callbacks leave notes in the fixture's journal, so the order and absence of
 * events can be checked too. Step's default frame lasts 0.125 s, and the durations are mostly
 * multiples of it or chosen to end inside a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/tests/TweenFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TimedColor {
    float r, g, b, a;
    friend bool operator==(const TimedColor&, const TimedColor&) = default;
};

class TweenTimeTest : public TweenTest {
protected:
    // The lambdas hold a reference to the caller's variable, so it has to outlive the tween or the
    // next Step would write to a dead local. The linear ease makes the expected values plain
    // proportions of the elapsed time.
    ValueTween<float> Linear(float& target, float end, float duration) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTimeTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUpdate(true);
    Time::SetTimeScale(0);
    Step(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // One frame at scale 2 gives the scaled tween 0.125 * 2 = 0.25 s, while the unscaled one goes
    // on by 0.125 from 0.5 to 0.625.
    Time::SetTimeScale(2);
    Step(1);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.625f);
}

TEST_F(TweenTimeTest, TheGlobalTweenTimeScaleStretchesEveryTween) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUpdate(UpdateType::Fixed, true);
    // Unlike the engine's time scale this one also reaches unscaled tweens: four frames give 4 *
    // 0.125 * 0.5 = 0.25 s to both, whichever update they run in.
    Tweens::SetTimeScale(0.5f);
    Step(4);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    Tweens::SetTimeScale(-3);
    // A negative scale is held at 0, so tweens stand still instead of running backwards.
    EXPECT_EQ(Tweens::timeScale(), 0);
    Step(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTimeTest, TheStartValueIsReadWhenTheDelayEnds) {
    float value = 0;
    // The delay is one and a half frames, so it ends in the middle of the second one.
    Linear(value, 10, 1).SetDelay(0.1875f).OnStart(Note("start"));
    Step(1);
    EXPECT_THAT(journal, IsEmpty());
    value = 6;  // moved by someone else during the wait
    Step(1);    // 0.0625 s of this step are left after the delay
    EXPECT_THAT(journal, ElementsAre("start"));
    // The start is the 6 found at the end of the delay, not the 0 from creation: 6 + (10 - 6) *
    // 0.0625 = 6.25.
    EXPECT_FLOAT_EQ(value, 6.25f);
}

TEST_F(TweenTimeTest, FromTweensShowTheirStartAtOnceOrWhenTheyStart) {
    float swapped = 5;
    Linear(swapped, 10, 1).From();
    EXPECT_EQ(swapped, 10);  // from the given value back to where it was
    float fromValue = 5;
    Linear(fromValue, 10, 1).From(0.0f);
    EXPECT_EQ(fromValue, 0);
    float late = 5;
    // With false as the second argument the 0 is not written until the delay is over, so the
    // variable keeps its 5 meanwhile.
    Linear(late, 10, 1).From(0.0f, false).SetDelay(0.25f);
    float relative = 5;
    // The last argument makes the 2 an offset from the current value, giving a start of 5 + 2 = 7.
    // The end stays at 10.
    Linear(relative, 10, 1).From(2.0f, true, true);
    EXPECT_EQ(relative, 7);

    Step(1);
    EXPECT_EQ(late, 5);  // still waiting: its start shows when it starts
    Step(3);
    // Half a second has passed: 10 to 5 is at 7.5, 0 to 10 at 5, and 7 to 10 at 8.5. The late one
    // has had just 0.25 s after its delay, so it is at 2.5.
    EXPECT_FLOAT_EQ(swapped, 7.5f);
    EXPECT_FLOAT_EQ(fromValue, 5);
    EXPECT_FLOAT_EQ(late, 2.5f);
    EXPECT_FLOAT_EQ(relative, 8.5f);
}

TEST_F(TweenTimeTest, FromAndRelativeComeBeforeTheStart) {
    float value = 0;
    ValueTween<float> tween = Linear(value, 1, 1);
    Step(1);
    // The first Step has already fixed the start and end values, so changing what they mean is
    // refused from then on.
    EXPECT_THROW(tween.From(), base::InvalidOperationException);
    EXPECT_THROW(tween.SetRelative(), base::InvalidOperationException);
}

TEST_F(TweenTimeTest, RelativeTweensEndAtTheStartPlusTheChange) {
    Vector2 at{3, 4};
    Tweens::To([&] { return at; }, [&](Vector2 v) { at = v; }, Vector2{1, -2}, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear);
    Step(4);
    // The end is (3, 4) + (1, -2) = (4, 2), and four frames cover the half second.
    EXPECT_EQ(at, (Vector2{4, 2}));
}

TEST_F(TweenTimeTest, IntegersColoursAndVectorsMoveByTheirOwnRules) {
    int count = 0;
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    TimedColor color{0, 0, 0, 1};
    Tweens::To([&] { return color; }, [&](TimedColor c) { color = c; }, TimedColor{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Vector3 point{};
    Tweens::To([&] { return point; }, [&](Vector3 p) { point = p; }, Vector3{8, -8, 4}, 1).SetEase(Ease::Linear);
    Step(3);
    EXPECT_EQ(count, 4);  // 3.75 rounds to the nearest
    // After 0.375 s the rising channels have 0.375 of their way behind them, and alpha has fallen
    // to 1 - 0.375 = 0.625.
    EXPECT_EQ(color, (TimedColor{0.375f, 0.1875f, 0, 0.625f}));
    EXPECT_EQ(point, (Vector3{3, -3, 1.5f}));
}

TEST_F(TweenTimeTest, AnglesTurnTheShortWayOrTheWholeWay) {
    float shortWay = 350, wholeWay = 0;
    Tweens::ToAngle([&] { return shortWay; }, [&](float v) { shortWay = v; }, 10, 1).SetEase(Ease::Linear);
    Tweens::ToAngle([&] { return wholeWay; }, [&](float v) { wholeWay = v; }, 720, 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Step(4);
    // The short way climbs from 350 toward 370 and is at 360 half way; FastBeyond360 keeps both
    // full turns, so half of 720 is 360 as well.
    EXPECT_FLOAT_EQ(shortWay, 360);
    EXPECT_FLOAT_EQ(wholeWay, 360);
    Step(4);
    EXPECT_FLOAT_EQ(shortWay, 10);  // lands on the angle asked for
    EXPECT_FLOAT_EQ(wholeWay, 720);
}

TEST_F(TweenTimeTest, AVirtualFloatOnlyReportsItsValues) {
    std::vector<float> seen;
    Tweens::VirtualFloat(2, 4, 0.25f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(3);
    // Two frames fill the 0.25 s, giving 3 and 4. The start value 2 is not reported, and the third
    // frame adds nothing because the tween has ended.
    EXPECT_THAT(seen, ElementsAre(3, 4));
}

TEST_F(TweenTimeTest, DelayedCallsRunAfterTheirWaitAndIgnoreTheTimeScaleUnlessTold) {
    Tweens::DelayedCall(0.25f, Note("unscaled"));
    Tweens::DelayedCall(0.25f, Note("scaled"), false);
    Time::SetTimeScale(0);
    Step(1);
    EXPECT_THAT(journal, IsEmpty());
    Step(1);
    EXPECT_THAT(journal, ElementsAre("unscaled"));
    Time::SetTimeScale(1);
    // The scaled call gained no time while the scale was 0, so it still needs its full two frames.
    Step(2);
    EXPECT_THAT(journal, ElementsAre("unscaled", "scaled"));
}

TEST_F(TweenTimeTest, ALoopingDelayedCallTicksEveryPeriod) {
    Tween timer = Tweens::DelayedCall(0.25f, Note("tick")).SetLoops(-1);
    Step(7);
    // Seven frames are 0.875 s, with ticks at 0.25, 0.5 and 0.75. The timer is killed before the
    // fourth would come at 1.
    EXPECT_EQ(journal.size(), 3u);
    timer.Kill();
    Step(4);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenTimeTest, IdsAndTargetsFindRootTweens) {
    float a = 0, b = 0, c = 0;
    GameObject* owner = GameObject::Create("owner");
    enum class Kind { Press = 3 };
    Linear(a, 1, 1).SetId("fade");
    Linear(b, 1, 1).SetId(owner);
    Linear(c, 1, 1).SetId(Kind::Press);
    EXPECT_TRUE(Tweens::IsTweening("fade"));
    EXPECT_TRUE(Tweens::IsTweening(std::string("fade")));
    EXPECT_TRUE(Tweens::IsTweening(MakeRef(owner)));
    // An enum id is matched by its number, so the plain 3 finds Kind::Press.
    EXPECT_TRUE(Tweens::IsTweening(3));
    EXPECT_FALSE(Tweens::IsTweening("other"));
    EXPECT_FALSE(Tweens::IsTweening(nullptr));

    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::Complete(Kind::Press), 1);
    // Complete writes the end value at once, without waiting for a Step.
    EXPECT_EQ(c, 1);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTimeTest, IsTweeningCanAskForPlayingOnes) {
    float value = 0;
    Tween tween = Linear(value, 1, 1).SetId(7);
    tween.Pause();
    EXPECT_TRUE(Tweens::IsTweening(7));
    // With true as the second argument a paused tween no longer counts, though it still exists.
    EXPECT_FALSE(Tweens::IsTweening(7, true));
}

TEST_F(TweenTimeTest, ALinkIsCheckedEvenWhileTheTweenIsPaused) {
    float value = 0;
    GameObject* go = GameObject::Create("owner");
    Tween tween = Linear(value, 1, 1).SetLink(go).OnKill(Note("kill"));
    tween.Pause();
    DestroyImmediate(go);
    // The pause stops the tween's time but not the check of its link, which happens during the
    // Step.
    Step(1);
    EXPECT_THAT(journal, ElementsAre("kill"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimeTest, AnEngineResetDropsTweensWithoutRunningThemAndTweensWorkAfterwards) {
    float value = 0;
    Tween old = Linear(value, 1, 1).OnKill(Note("kill")).OnComplete(Note("complete"));
    Tweens::SetTimeScale(0.5f);
    Engine::Reset();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::timeScale(), 1);
    Linear(value, 1, 0.25f);
    // Two frames finish 0.25 s only at a time scale of 1; had the 0.5 survived the reset, the
    // value would be half way.
    Step(2);
    EXPECT_EQ(value, 1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweenTimeTest, TweensMadeDuringTheTweenStepStartOnTheNextFrame) {
    float first = 0, second = 0;
    Linear(first, 1, 0.125f).OnComplete([&] { Linear(second, 1, 0.5f); });
    Step(1);
    EXPECT_EQ(first, 1);
    // A tween made in a callback gets no time in the frame that made it. The next frame gives it
    // 0.125 of 0.5 s, which is 0.25.
    EXPECT_EQ(second, 0);
    Step(1);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTimeTest, ALoopOfNoLengthPassesOncePerFrame) {
    int ticks = 0;
    Tweens::DelayedCall(0, [&] { ++ticks; }).SetLoops(-1);
    Step(3);
    // A loop of length 0 could go round without end inside one frame, so one pass a frame is what
    // lets Step return.
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace engine::testing
