/*
 * Checks how a sequence places its steps on a timeline and how it runs, loops, completes and dies.
 * Tests on placement build a sequence from linear probes, jump to a chosen time and work back from
 * each probe's value to the time it was placed at. Tests on behaviour advance the engine in steps
 * of 0.125 s instead and compare the journal, whose entries may carry the clock time of the frame
 * that ran them. The last test covers the calls a sequence, or a tween already placed in one,
 * turns down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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

class SequenceTest : public TweenTest {
protected:
    // A linear tween of the named value from 0 to 1: at sequence time t it reads
    // (t - start) / duration, which tells where the sequence placed it.
    ValueTween<float> Probe(const std::string& name, float duration, float delay = 0) {
        // References into a std::map stay valid while other entries are added, so both lambdas can
        // hold on to the slot. A new name starts at 0.
        float& slot = values[name];
        return Tweens::To([&slot] { return slot; }, [&slot](float v) { slot = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .SetDelay(delay);
    }

    // Several of these can drive the one field, so a test can see where each took its start from
    // and which one wrote last.
    ValueTween<float> Shared(float end, float duration) {
        return Tweens::To([this] { return shared; }, [this](float v) { shared = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    // The clock of the frame a callback runs in.
    auto Stamp(std::string entry) {
        return [this, entry = std::move(entry)] { journal.push_back(entry + "@" + std::to_string(Time::time())); };
    }

    std::map<std::string, float> values;
    float shared = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensByTheRules) {
    Sequence s = Tweens::Sequence();
    s.Append(Probe("a", 1))                    // 0 .. 1
        .AppendInterval(0.5f)                  // 1 .. 1.5
        .Join(Probe("b", 1, 0.25f))            // joined to the wait's beginning, plus its delay: 1.25 .. 2.25
        .Join(Probe("c", 0.5f))                // with b: 1.25 .. 1.75
        .Append(Probe("d", 1))                 // after everything: 2.25 .. 3.25
        .Insert(0.5f, Probe("e", 0.5f, 0.5f))  // 1 .. 1.5
        .Join(Probe("f", 1, 0.25f));           // after e started, plus its delay: 1.25 .. 2.25
    // The last step to end is d: 2.25 + 1.
    EXPECT_FLOAT_EQ(s.Duration(), 3.25f);

    // At 1.5, b and f are 0.25 into their second, c is 0.25 into its half second and so reads 0.5,
    // e has just ended, and d has not begun.
    s.Goto(1.5f);
    EXPECT_FLOAT_EQ(values["a"], 1);
    EXPECT_FLOAT_EQ(values["b"], 0.25f);
    EXPECT_FLOAT_EQ(values["c"], 0.5f);
    EXPECT_FLOAT_EQ(values["d"], 0);
    EXPECT_FLOAT_EQ(values["e"], 1);
    EXPECT_FLOAT_EQ(values["f"], 0.25f);
    // d began at 2.25, so it reads 0.5 here; the steps that ended earlier hold their final value.
    s.Goto(2.75f);
    EXPECT_FLOAT_EQ(values["b"], 1);
    EXPECT_FLOAT_EQ(values["c"], 1);
    EXPECT_FLOAT_EQ(values["d"], 0.5f);
    EXPECT_FLOAT_EQ(values["f"], 1);
}

TEST_F(SequenceTest, JoinedDelaysAddUpWhileANestedSequencesDelayMovesNothing) {
    // The delay of a nested sequence stays inside it. It pushes w back by 0.5 but not the point
    // where the next join lands, whereas the delays of the plain tweens y and z do move that
    // point.
    Sequence inner = Tweens::Sequence().SetDelay(0.5f);
    inner.Append(Probe("w", 1));
    Sequence s = Tweens::Sequence();
    s.Append(Probe("x", 1))         // 0 .. 1
        .Join(Probe("y", 1, 0.5f))  // 0.5 .. 1.5
        .Join(Probe("z", 1, 0.5f))  // 1 .. 2: the delays add up
        .Join(inner)                // placed at 1, its tween waits inside: 1.5 .. 2.5
        .Join(Probe("q", 1));       // still joined at 1
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // w starts at 1 + 0.5 = 1.5, so it still reads 0, while q, joined at 1, is already a quarter
    // through.
    s.Goto(1.25f);
    EXPECT_FLOAT_EQ(values["x"], 1);
    EXPECT_FLOAT_EQ(values["y"], 0.75f);
    EXPECT_FLOAT_EQ(values["z"], 0.25f);
    EXPECT_FLOAT_EQ(values["w"], 0);
    EXPECT_FLOAT_EQ(values["q"], 0.25f);
    s.Goto(2);
    EXPECT_FLOAT_EQ(values["w"], 0.5f);
    EXPECT_FLOAT_EQ(values["q"], 1);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Sequence s = Tweens::Sequence();
    // Each prepend shifts what is already there. a starts at 0, moves to 0.5 when b goes in front,
    // then to 0.75 with the interval, which also moves b to 0.25. The total is 0.25 + 0.5 + 1 =
    // 1.75.
    s.Append(Probe("a", 1)).Prepend(Probe("b", 0.5f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    s.Goto(0.5f);
    EXPECT_FLOAT_EQ(values["b"], 0.5f);
    EXPECT_FLOAT_EQ(values["a"], 0);
    s.Goto(1.25f);
    EXPECT_FLOAT_EQ(values["a"], 0.5f);
}

TEST_F(SequenceTest, CallbacksRunWhenThePlayHeadReachesThemAndPlacedStepsJoinThem) {
    Sequence s = Tweens::Sequence();
    // The appended callback has no length and sits at 0.5, so the probe joined to it runs from 0.5
    // to 0.75.
    s.AppendInterval(0.5f)
        .AppendCallback(Stamp("appended"))
        .Join(Probe("joined", 0.25f))  // starts at the callback
        .InsertCallback(0.25f, Stamp("inserted"))
        .InsertCallback(1, Stamp("late"))  // past the end: lengthens the sequence
        .PrependCallback(Stamp("prepended"))
        .OnComplete(Stamp("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // Five steps reach 0.625, halfway through the joined probe.
    Step(5);
    EXPECT_FLOAT_EQ(values["joined"], 0.5f);
    Step(4);
    // A callback is stamped with the frame that reaches it: the prepended one sits at 0 but runs
    // in the first frame, at 0.125. The late one shares the final frame with the completion and
    // runs before it.
    EXPECT_THAT(journal, ElementsAre("prepended@0.125000", "inserted@0.250000", "appended@0.500000", "late@1.000000",
                                     "complete@1.000000"));
}

TEST_F(SequenceTest, DelayedCallsJoinedTogetherAllCountFromTheJoin) {
    Sequence s = Tweens::Sequence();
    // The waits of delayed calls do not add up as the delays of joined tweens do. If they did, the
    // second would run at 0.75 and the third at 1.75.
    s.AppendInterval(0.25f)  // the joins below start where this wait began
        .Join(Tweens::DelayedCall(0.25f, Stamp("first")))
        .Join(Tweens::DelayedCall(0.5f, Stamp("second")))
        .Join(Tweens::DelayedCall(1, Stamp("third")));
    Step(10);
    EXPECT_THAT(journal, ElementsAre("first@0.250000", "second@0.500000", "third@1.000000"));
}

TEST_F(SequenceTest, APlacedTweenReadsItsStartWhenTheSequenceReachesIt) {
    Sequence s = Tweens::Sequence();
    s.Append(Shared(1, 0.5f)).Append(Shared(3, 0.5f));
    // At 0.75 the second tween is halfway from 1, where the first left the value, to 3. A start
    // read when the tween was made would be 0 and give 1.5.
    Step(6);
    EXPECT_FLOAT_EQ(shared, 2);
}

TEST_F(SequenceTest, OfTwoStepsDrivingOneValueTheOneThatStartedLaterDecides) {
    Sequence s = Tweens::Sequence();
    // The first tween moves at 0.5 per second, so it has brought the value to 0.25 when the
    // inserted one begins at 0.5.
    s.Append(Shared(1, 2)).Insert(0.5f, Shared(10, 1));
    Step(8);  // t = 1: the inserted tween started at 0.25 (where the first had brought it)
    EXPECT_FLOAT_EQ(shared, 0.25f + (10 - 0.25f) * 0.5f);
    Step(4);  // t = 1.5: the inserted tween ends
    EXPECT_FLOAT_EQ(shared, 10);
    // With the inserted tween over, the first one's own value shows again: 1.75 / 2 = 0.875.
    Step(2);  // t = 1.75: only the first still runs
    EXPECT_FLOAT_EQ(shared, 0.875f);
}

TEST_F(SequenceTest, TheSequencesOwnEaseWarpsItsTimeline) {
    Sequence s = Tweens::Sequence().SetEase(Ease::InQuad);
    s.Append(Probe("a", 1));
    // Half the time has passed, and InQuad(0.5) = 0.25 is the timeline position the linear probe
    // then shows.
    Step(4);
    EXPECT_FLOAT_EQ(values["a"], 0.25f);
}

TEST_F(SequenceTest, ARootSequenceWaitsForItsDelay) {
    Sequence s = Tweens::Sequence().SetDelay(0.25f);
    s.Append(Probe("a", 1));
    // Of the 0.5 s that pass, the delay takes the first 0.25.
    Step(4);
    EXPECT_FLOAT_EQ(values["a"], 0.25f);
}

TEST_F(SequenceTest, NestedTweensTellTheirStartAndCompletion) {
    Sequence s = Tweens::Sequence();
    s.Append(Probe("a", 0.25f).OnStart(Stamp("a start")).OnComplete(Stamp("a done")))
        .Append(Probe("b", 0.25f).OnStart(Stamp("b start")).OnComplete(Stamp("b done")))
        .OnComplete(Stamp("done"));
    // The frame at 0.25 both ends a and starts b, in that order.
    Step(4);
    EXPECT_THAT(journal, ElementsAre("a start@0.125000", "a done@0.250000", "b start@0.250000", "b done@0.500000",
                                     "done@0.500000"));
}

TEST_F(SequenceTest, KillingASequenceLeavesItsValuesAndRunsEveryKillCallbackInnerFirst) {
    Sequence inner = Tweens::Sequence();
    inner.Append(Probe("b", 1).OnKill(Note("b kill"))).OnKill(Note("inner kill"));
    Sequence s = Tweens::Sequence();
    s.Append(Probe("a", 1).OnKill(Note("a kill")))
        .Join(inner)
        .InsertCallback(0.75f, Note("callback"))
        .OnComplete(Note("complete"))
        .OnKill(Note("outer kill"));
    Step(2);
    s.Kill();
    // Steps die in the order they were placed, and a nested sequence follows its own steps, so the
    // outer kill comes last.
    EXPECT_THAT(journal, ElementsAre("a kill", "b kill", "inner kill", "outer kill"));
    EXPECT_FLOAT_EQ(values["a"], 0.25f);
    EXPECT_FLOAT_EQ(values["b"], 0.25f);
    EXPECT_FALSE(inner.IsActive());
    // Eight more steps pass both 0.75 and the end at 1 s, so a callback or completion that
    // survived the kill would show up in the journal.
    Step(8);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SequenceTest, CompletingASequenceJumpsEveryStepToItsEndAndRunsTheRemainingCallbacks) {
    Sequence s = Tweens::Sequence();
    s.Append(Probe("a", 1).OnComplete(Note("a complete")))
        .Append(Probe("b", 1))
        .InsertCallback(1.5f, Note("callback"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(2);
    // Only 0.25 s have passed, so the jump goes over the end of a, the callback at 1.5 and the end
    // of the sequence, and the journal keeps that order.
    s.Kill(true);
    EXPECT_THAT(journal, ElementsAre("a complete", "callback", "complete", "kill"));
    EXPECT_FLOAT_EQ(values["a"], 1);
    EXPECT_FLOAT_EQ(values["b"], 1);
}

TEST_F(SequenceTest, KillingByIdReachesTheRootAndWithItEveryInnerTween) {
    // The press animation of a button: a scale sequence joined by a colour sequence, both known
    // by the button and linked to it.
    GameObject* button = GameObject::Create("button");
    Sequence colours = Tweens::Sequence().SetId(button).SetLink(button).OnKill(Note("colours set"));
    colours.Append(Probe("background", 1)).Join(Probe("text", 1));
    Sequence press = Tweens::Sequence().SetId(button).SetLink(button).OnKill(Note("scale set"));
    press.Append(Probe("scale", 1)).Join(colours);
    Step(1);
    // Both sequences carry the id, but colours is nested in press, so only one root is counted.
    // Its kill callback still runs, ahead of the outer one.
    EXPECT_EQ(Tweens::Kill(button), 1);
    EXPECT_THAT(journal, ElementsAre("colours set", "scale set"));
    EXPECT_FALSE(Tweens::IsTweening(button));
}

TEST_F(SequenceTest, RestartLoopsReplayTheStepsAndYoyoLoopsPlayThemBack) {
    Sequence restart = Tweens::Sequence().SetLoops(2).OnStepComplete(Note("step"));
    restart.Append(Probe("r", 0.5f)).AppendCallback(Note("callback"));
    Sequence yoyo = Tweens::Sequence().SetLoops(2, LoopType::Yoyo);
    yoyo.Append(Probe("y", 0.5f));
    // Six steps make 0.75 s, halfway through the second loop: the restarting probe is on its way
    // up again and the yoyo one on its way down, both at 0.5.
    Step(6);
    EXPECT_FLOAT_EQ(values["r"], 0.5f);
    EXPECT_FLOAT_EQ(values["y"], 0.5f);
    EXPECT_THAT(journal, ElementsAre("callback", "step"));
    Step(2);
    EXPECT_FLOAT_EQ(values["r"], 1);
    EXPECT_FLOAT_EQ(values["y"], 0);
    // The callback sits at the end of each loop, so it runs once per loop, just ahead of that
    // loop's step entry.
    EXPECT_THAT(journal, ElementsAre("callback", "step", "callback", "step"));
}

TEST_F(SequenceTest, APlacedTweensLoopsTakeTheirPlaceAndEndlessOnesPlayOnce) {
    Sequence s = Tweens::Sequence();
    s.Append(Probe("looped", 0.5f).SetLoops(2, LoopType::Yoyo)).Append(Probe("endless", 0.5f).SetLoops(-1));
    // Two loops of 0.5 take 1 s, and the endless tween counts as a single 0.5 s loop.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    // At 0.75 the yoyo is halfway back down; by 1.5 it has returned to 0.
    s.Goto(0.75f);
    EXPECT_FLOAT_EQ(values["looped"], 0.5f);
    s.Goto(1.5f);
    EXPECT_FLOAT_EQ(values["looped"], 0);
    EXPECT_FLOAT_EQ(values["endless"], 1);
}

TEST_F(SequenceTest, AnInnerTweenDiesWithItsLinkedObjectAndTheSequenceGoesOn) {
    GameObject* item = GameObject::Create("item");
    Sequence s = Tweens::Sequence().OnComplete(Note("complete"));
    s.Append(Probe("gone", 1).SetLink(item).OnKill(Note("gone kill"))).Join(Probe("kept", 1));
    // The linked tween reaches 0.25 and stays there once its object is gone, while the other step
    // still carries the sequence to its completion at 1 s.
    Step(2);
    DestroyImmediate(item);
    Step(6);
    EXPECT_THAT(journal, ElementsAre("gone kill", "complete"));
    EXPECT_FLOAT_EQ(values["gone"], 0.25f);
    EXPECT_FLOAT_EQ(values["kept"], 1);
}

TEST_F(SequenceTest, GotoBackwardsPutsLaterStepsBackToTheirStart) {
    Sequence s = Tweens::Sequence();
    s.Append(Shared(1, 1)).Append(Shared(5, 1));
    s.Goto(1.5f);
    EXPECT_FLOAT_EQ(shared, 3);
    // The second step has to give back its start of 1 before the first writes 0.5. In the other
    // order the value would end at 1.
    s.Goto(0.5f);
    EXPECT_FLOAT_EQ(shared, 0.5f);
    s.Rewind();
    EXPECT_FLOAT_EQ(shared, 0);
}

TEST_F(SequenceTest, MisplacedTweensAndLateChangesAreRefused) {
    Sequence s = Tweens::Sequence();
    Tween placed = Probe("placed", 1);
    s.Append(placed);
    EXPECT_THROW(Tweens::Sequence().Append(placed), base::InvalidOperationException);  // already placed
    EXPECT_THROW(placed.Kill(), base::InvalidOperationException);
    EXPECT_THROW(placed.Complete(), base::InvalidOperationException);
    EXPECT_THROW(placed.SetLoops(2), base::InvalidOperationException);
    EXPECT_THROW(placed.SetDelay(1), base::InvalidOperationException);
    // Ease and callbacks do not change the time a tween takes up, so they can still be set after
    // it is placed, unlike loops and delay.
    placed.SetEase(Ease::OutQuad).OnComplete(Note("still fine"));
    EXPECT_THROW(s.Append(s), base::ArgumentException);
    EXPECT_THROW(s.Append(Tween()), base::ArgumentNullException);
    EXPECT_THROW(s.Insert(-1, Probe("early", 1)), base::ArgumentOutOfRangeException);
    EXPECT_THROW(s.AppendInterval(std::numeric_limits<float>::quiet_NaN()), base::ArgumentOutOfRangeException);
    Tween killed = Probe("killed", 1);
    killed.Kill();
    EXPECT_THROW(s.Append(killed), base::InvalidOperationException);
    Tween started = Probe("started", 1);
    // This frame starts both the lone tween and s itself, so neither can be put together any
    // further.
    Step(1);
    EXPECT_THROW(Tweens::Sequence().Append(started), base::InvalidOperationException);
    EXPECT_THROW(s.Append(Probe("late", 1)), base::InvalidOperationException);  // s has started
    // The refused kill and completion above left the placed tween untouched.
    EXPECT_TRUE(placed.IsActive());
    EXPECT_TRUE(placed.IsPlaying());
}

}  // namespace
}  // namespace engine::testing
