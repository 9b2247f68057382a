/*
 * Checks the life of a single root tween: how it starts, loops, pauses, seeks and ends, and which
 * callbacks it runs on the way. Most tests drive one float through a linear tween that writes its
 * completion and its kill in the journal, advance the engine by exact steps of 0.125 s, then
 * compare the value and the journal. Others act on the tween from inside its own callbacks,
 * through a handle whose tween is dead, or through an empty handle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/tests/TweenFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenLifecycleTest : public TweenTest {
protected:
    // A linear tween of `value` from 0 to 1 over 0.5 s (four steps) that notes its endings.
    ValueTween<float> Watched(float duration = 0.5f) {
        // The end is fixed at 1 but the start is read from the field, so a test that makes several
        // tweens sets the field back to 0 before each.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    }

    float value = 0;
};

TEST_F(TweenLifecycleTest, EveryEndingRunsTheKillCallbackAndOnlyFinishingRunsTheCompletion) {
    struct Case {
        const char* name;
        // Ends the tween, given its handle and the object it is linked to. The lambdas capture
        // nothing, since Step is static.
        std::function<void(Tween&, GameObject*)> end;
        std::vector<std::string> journal;
        float value;  // where the value is left
    };
    // Each case takes over after one step, with the value at 0.25. A plain kill leaves it there, a
    // completion takes it to 1, and finishing needs the three steps that remain of the four.
    const std::vector<Case> cases = {
        {"finish", [](Tween&, GameObject*) { Step(3); }, {"complete", "kill"}, 1},
        {"kill", [](Tween& t, GameObject*) { t.Kill(); }, {"kill"}, 0.25f},
        {"kill with completion", [](Tween& t, GameObject*) { t.Kill(true); }, {"complete", "kill"}, 1},
        {"complete", [](Tween& t, GameObject*) { t.Complete(); }, {"complete", "kill"}, 1},
        {"kill by id", [](Tween&, GameObject*) { EXPECT_EQ(Tweens::Kill("watched"), 1); }, {"kill"}, 0.25f},
        {"complete by id",
         [](Tween&, GameObject*) { EXPECT_EQ(Tweens::Complete("watched"), 1); },
         {"complete", "kill"},
         1},
        {"kill all with completion", [](Tween&, GameObject*) { Tweens::KillAll(true); }, {"complete", "kill"}, 1},
        // Destroying takes effect at the end of the frame; the step after finds the link gone.
        {"linked object destroyed",
         [](Tween&, GameObject* go) {
             Destroy(go);
             Step(2);
         },
         {"kill"},
         0.5f},
        {"linked object destroyed at once",
         [](Tween&, GameObject* go) {
             // Here the object is gone before the next step, which kills the tween without moving
             // it, so the value stays at 0.25 and not 0.5.
             DestroyImmediate(go);
             Step(1);
         },
         {"kill"},
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the tween of the previous case, so the counts by id below stay at 1.
        Engine::Reset();
        journal.clear();
        value = 0;
        GameObject* go = GameObject::Create("owner");
        Tween tween = Watched().SetId("watched").SetLink(go);
        Step(1);
        c.end(tween, go);
        EXPECT_EQ(journal, c.journal);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(tween.IsActive());
        // Four steps are the tween's whole length, enough for one that lived on to finish and
        // write again.
        Step(4);
        EXPECT_EQ(journal, c.journal) << "a callback ran again after the end";
    }
}

TEST_F(TweenLifecycleTest, CallbacksRunInTheirOrderAcrossLoops) {
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.25f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(1);
    EXPECT_THAT(journal, ElementsAre("start", "play"));
    // The loops end at 0.25 and 0.5 s. The last one notes its own step before the completion, and
    // the kill comes last.
    Step(3);
    EXPECT_THAT(journal, ElementsAre("start", "play", "step", "step", "complete", "kill"));
}

TEST_F(TweenLifecycleTest, CompletionRunsOnceWhenTheTweenStays) {
    // With auto-kill off, completing leaves the tween alive, so the second call meets a finished
    // tween and must not run the callback again.
    Tween tween = Watched().SetAutoKill(false);
    tween.Complete();
    tween.Complete();
    tween.Kill(true);  // already complete: only the kill is left
    EXPECT_THAT(journal, ElementsAre("complete", "kill"));
}

TEST_F(TweenLifecycleTest, AFinishedTweenThatStaysCanBeRestarted) {
    Tween tween = Watched().SetAutoKill(false);
    Step(4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    // Restarting puts the value back at its start straight away, before the next frame, and lets
    // the completion run a second time.
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("complete", "complete"));
}

TEST_F(TweenLifecycleTest, AnEndlessTweenHasNoEndToJumpTo) {
    Tween tween = Watched().SetLoops(-1);
    Step(2);
    // Without a last loop there is nothing to complete, so the call changes nothing. Kill(true)
    // then acts as a plain kill and leaves the value where it was.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_THAT(journal, IsEmpty());
    tween.Kill(true);
    EXPECT_THAT(journal, ElementsAre("kill"));
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenLifecycleTest, LoopsRestartComeBackOrMoveOn) {
    struct Case {
        LoopType type;
        float afterOneAndAHalfLoops;
        float atTheEnd;
    } cases[] = {{LoopType::Restart, 0.5f, 1}, {LoopType::Yoyo, 0.5f, 1}, {LoopType::Incremental, 1.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        Tween tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(3, c.type);
        Step(6);
        EXPECT_FLOAT_EQ(value, c.afterOneAndAHalfLoops);
        Step(6);
        EXPECT_FLOAT_EQ(value, c.atTheEnd);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenLifecycleTest, YoyoPlaysTheEaseBackwards) {
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.0625f);  // InQuad(0.25)
    // 0.125 s into the second loop the ease is read at 1 - 0.25 = 0.75. Easing the way back afresh
    // would give 1 - 0.0625 = 0.9375.
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.5625f);  // back down: InQuad(0.75)
    Step(3);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenLifecycleTest, ControlsFromInsideItsOwnCallbacksWaitForTheStepToEnd) {
    Tween tween = Watched();
    // Complete is called while the step is still running, so the jump happens once the step is
    // done. The update at value 1 asks for it again, yet the completion is noted only once.
    tween.OnUpdate([&] {
        journal.push_back("update " + std::to_string(value));
        if (value >= 0.5f) tween.Complete();
    });
    Step(2);
    // The jump to the end is an update of its own.
    EXPECT_THAT(journal, ElementsAre("update 0.250000", "update 0.500000", "update 1.000000", "complete", "kill"));
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenLifecycleTest, AKillFromACallbackStopsTheStepAtOnce) {
    Tween tween = Watched().SetLoops(3);
    tween.OnStepComplete([&] {
        journal.push_back("step");
        tween.Kill();
    });
    // Eight steps cover two loops, so a tween that outlived the kill would write a second "step".
    Step(8);
    EXPECT_THAT(journal, ElementsAre("step", "kill"));
}

TEST_F(TweenLifecycleTest, ReplacingARunningCallbackTakesEffectAfterItReturns) {
    Tween tween = Watched(0.25f).SetLoops(3);
    // The callback replaces itself while it is running. The new one takes over from the second
    // loop, as the journal shows.
    tween.OnStepComplete([&] {
        journal.push_back("first");
        tween.OnStepComplete(Note("second"));
    });
    Step(6);
    EXPECT_THAT(journal, ElementsAre("first", "second", "second", "complete", "kill"));
}

TEST_F(TweenLifecycleTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    // The message of the exception lands in the error log, which the base fixture collects, and
    // the tween still runs to its end.
    Watched().OnStart([] { throw std::runtime_error("broken start"); });
    Step(4);
    EXPECT_THAT(errors, ElementsAre("broken start"));
    EXPECT_THAT(journal, ElementsAre("complete", "kill"));
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenLifecycleTest, PauseAndPlayHoldTheTweenAndTellTheirCallbacks) {
    Tween tween = Watched().OnPause(Note("pause")).OnPlay(Note("play"));
    Step(1);
    tween.Pause();
    // Pausing a paused tween is silent: the journal holds a single "pause".
    tween.Pause();
    Step(3);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The three steps spent paused do not count, so three more are needed after the first to fill
    // the 0.5 s.
    Step(3);
    EXPECT_THAT(journal, ElementsAre("play", "pause", "play", "complete", "kill"));
}

TEST_F(TweenLifecycleTest, GotoRewindAndRestartMoveThePlayHead) {
    Tween tween = Watched().OnStart(Note("start"));
    // Without the second argument, seeking leaves the tween paused, so the two steps that follow
    // do not move it.
    tween.Goto(0.375f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(tween.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0);
    tween.Restart();
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // With true it plays on from there: 0.25 at 0.125 s, then 0.5 after one more step.
    tween.Goto(0.125f, true);
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Landing on the end finishes it.
    tween.Goto(5);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_THAT(journal, ElementsAre("complete", "kill"));  // seeking runs no start callback
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLifecycleTest, KilledAndEmptyHandlesAreSafeToAskAndRefuseControl) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    // An empty handle throws when told to do something, while one whose tween has been killed
    // ignores every control call below.
    EXPECT_THROW(empty.Kill(), base::NullReferenceException);
    EXPECT_THROW(empty.SetDelay(1), base::NullReferenceException);

    Tween tween = Watched();
    tween.Kill();
    tween.Kill(true);
    tween.Complete();
    tween.Restart();
    tween.SetLoops(4).OnComplete(Note("late"));
    // A second is twice the tween's length, so a revived tween would have moved the value or
    // written "late".
    Step(8);
    EXPECT_THAT(journal, ElementsAre("kill"));
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenLifecycleTest, ATweenWithoutAnEaseUsesTheDefaultOne) {
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, EvaluateEase(kDefaultEase, 0.5f));
    // Pins the default itself: the line above would still hold if the default ease were changed,
    // this one would not. A linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenLifecycleTest, TimesThatAreNotNumbersAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto getter = [this] { return value; };
    auto setter = [this](float v) { value = v; };
    EXPECT_THROW(Tweens::To(getter, setter, 1.0f, nan), base::ArgumentOutOfRangeException);
    EXPECT_THROW(Watched().SetDelay(std::numeric_limits<float>::infinity()), base::ArgumentOutOfRangeException);
    // A negative time is only late arithmetic: it counts as none.
    Tween instant = Tweens::To(getter, setter, 1.0f, -2).SetDelay(-1);
    Step(1);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(instant.IsActive());
}

}  // namespace
}  // namespace engine::testing
