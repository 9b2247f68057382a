/*
 * Checks when coroutine routines started on a component resume, end, fail or get stopped. Routines
 * and the Host component write into one shared journal, so the order of its entries shows where in
 * the frame each step ran: updates, then resumed waits, then late updates, then end-of-frame
 * waits. The fixture spends frame 1 on starting the host and then clears the journal, which is why
 * the first Step of a test is frame 2. A RoutineHandle tells whether its routine is still running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A host whose routines write their progress into the test's journal.
class Host : public Component {
public:
    explicit Host(std::vector<std::string>& entries) : journal(entries) {}
    // Held by reference, so the journal must outlive the component. Two hosts given the same
    // journal interleave their entries in the order they run.
    std::vector<std::string>& journal;

    void Note(std::string entry) { journal.push_back(std::move(entry)); }

protected:
    void Update() override { Note("update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { Note("late " + std::to_string(Time::frameCount())); }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hostObject = GameObject::Create("host");
        host = hostObject->AddComponent<Host>(journal);
        Step();  // started, so updates show up in the journal from here on
        journal.clear();
    }

    GameObject* hostObject = nullptr;
    Host* host = nullptr;
};

// Crosses two kinds of wait within one frame. The frame number in each note tells a resume in the
// same frame from one in the next.
Routine Steps(Host* host) {
    host->Note("first step");
    co_await NextFrame();
    host->Note("after next frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    host->Note("end of frame " + std::to_string(Time::frameCount()));
}

// The wait is a reference and the coroutine does not copy what it refers to, so the caller has to
// keep the object alive until the third pass is over.
Routine Ends(Host* host, WaitForEndOfFrame& wait) {
    for (int i = 0; i < 3; ++i) {
        co_await wait;
        host->Note("end " + std::to_string(Time::frameCount()));
    }
}

// The same wait object is awaited three times and has to suspend anew each time: it ends in frames
// 2, 3 and 4, and the routine finishes with the last.
TEST_F(RoutineTest, OneEndOfFrameWaitServesEveryAwait) {
    WaitForEndOfFrame wait;
    const RoutineHandle handle = host->StartRoutine(Ends(host, wait));
    Step();
    Step();
    Step();
    EXPECT_THAT(journal, ElementsAre("update 2", "late 2", "end 2", "update 3", "late 3", "end 3", "update 4", "late 4",
                                     "end 4"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestFollowsTheFrame) {
    const RoutineHandle handle = host->StartRoutine(Steps(host));
    EXPECT_THAT(journal, ElementsAre("first step"));
    // StartRoutine returned at the first co_await, so the routine is suspended, not finished.
    EXPECT_TRUE(handle.IsRunning());

    Step();
    // Resumed after the updates and before the late updates; the end of frame comes after both.
    EXPECT_THAT(journal, ElementsAre("first step", "update 2", "after next frame 2", "late 2", "end of frame 2"));
    EXPECT_FALSE(handle.IsRunning());
}

Routine EndOfFrameTwice(Host* host) {
    co_await EndOfFrame();
    host->Note("eof " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    host->Note("eof " + std::to_string(Time::frameCount()));
}

// The second await is made while the end-of-frame waits of frame 2 are being served. It must not
// join that same pass, so its note carries frame 3.
TEST_F(RoutineTest, EndOfFrameAwaitedAtTheEndOfAFrameWaitsForTheNextOne) {
    host->StartRoutine(EndOfFrameTwice(host));
    Step(2);
    EXPECT_THAT(journal, ElementsAre("update 2", "late 2", "eof 2", "update 3", "late 3", "eof 3"));
}

// The label is taken by value, so the coroutine owns its text across the wait even though the
// caller passes a temporary.
Routine WaitThenNote(Host* host, bool realtime, float seconds, std::string label) {
    if (realtime) co_await WaitSecondsRealtime(seconds);
    else co_await WaitSeconds(seconds);
    host->Note(label + " " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, ScaledWaitsStallAtTimeScaleZeroWhileRealtimeWaitsFinish) {
    // Quarter-second frames keep the clocks exact.
    Time::SetTimeScale(0);
    const RoutineHandle scaled = host->StartRoutine(WaitThenNote(host, false, 0.5f, "scaled"));
    const RoutineHandle realtime = host->StartRoutine(WaitThenNote(host, true, 0.5f, "realtime"));
    Step(1, 0.25f);
    EXPECT_TRUE(realtime.IsRunning());
    Step(1, 0.25f);
    EXPECT_FALSE(realtime.IsRunning());
    // Twenty frames are five real seconds, ten times the wait, yet the scaled clock has not moved.
    Step(20, 0.25f);
    EXPECT_TRUE(scaled.IsRunning());

    Time::SetTimeScale(1);
    Step(1, 0.25f);
    EXPECT_TRUE(scaled.IsRunning());
    Step(1, 0.25f);
    EXPECT_FALSE(scaled.IsRunning());
    // Drops the host's own entries and leaves the two routine notes.
    std::erase_if(journal,
                  [](const std::string& entry) { return entry.starts_with("update") || entry.starts_with("late"); });
    // Half a second is two quarter-second frames. The realtime wait counts frames 2 and 3; the
    // scaled one sits through frames 2 to 23 and then counts 24 and 25.
    EXPECT_THAT(journal, ElementsAre("realtime 3", "scaled 25"));
}

// A wait of zero must still suspend, so the routine is running when StartRoutine returns and ends
// with the next frame.
TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
    const RoutineHandle handle = host->StartRoutine(WaitThenNote(host, false, 0, "zero"));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_FALSE(handle.IsRunning());
}

// Both forms wait for the flag to become true, the while form by testing its negation. The flag is
// a pointer so that the test can change it while the routine is suspended.
Routine Until(Host* host, const bool* flag, bool whileForm) {
    if (whileForm) co_await WaitWhile([flag] { return !*flag; });
    else co_await WaitUntil([flag] { return *flag; });
    host->Note(std::string(whileForm ? "while" : "until") + " done " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, PredicateWaitsArePolledOncePerFrame) {
    bool flag = true;
    // Already true, yet the wait still lasts until the next frame's poll.
    const RoutineHandle early = host->StartRoutine(Until(host, &flag, false));
    EXPECT_TRUE(early.IsRunning());
    Step();
    EXPECT_FALSE(early.IsRunning());

    flag = false;
    const RoutineHandle until = host->StartRoutine(Until(host, &flag, false));
    const RoutineHandle whileForm = host->StartRoutine(Until(host, &flag, true));
    // Frames 3 to 5 pass with the flag false. It is set before frame 6, where both routines finish
    // in the order they were started.
    Step(3);
    EXPECT_TRUE(until.IsRunning());
    EXPECT_TRUE(whileForm.IsRunning());
    flag = true;
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("update 6", "until done 6", "while done 6", "late 6"));
}

Routine Child(Host* host, bool fail) {
    host->Note("child start");
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    host->Note("child end " + std::to_string(Time::frameCount()));
}

Routine Parent(Host* host, bool fail) {
    host->Note("parent start");
    try {
        // The child runs at once up to its first wait, and the parent stays suspended here until
        // the child ends. An exception the child throws is rethrown from this await, so an
        // ordinary catch handles it.
        co_await Child(host, fail);
    } catch (const std::exception& error) { host->Note(std::string("caught ") + error.what()); }
    host->Note("parent resumed " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndResumesItsCallerInTheSameFrame) {
    const RoutineHandle handle = host->StartRoutine(Parent(host, false));
    EXPECT_THAT(journal, ElementsAre("parent start", "child start"));
    Step();
    EXPECT_THAT(journal,
                ElementsAre("parent start", "child start", "update 2", "child end 2", "parent resumed 2", "late 2"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineErrorComesOutOfTheAwait) {
    host->StartRoutine(Parent(host, true));
    Step();
    EXPECT_THAT(journal, ElementsAre("parent start", "child start", "update 2", "caught child failed",
                                     "parent resumed 2", "late 2"));
    // The parent caught the exception, so nothing reaches the engine's error sink.
    EXPECT_TRUE(errors.empty());
}

// Throws after a wait, so the error surfaces while the engine resumes the routine in a frame and
// not inside StartRoutine.
Routine Failing(Host* host) {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
    host->Note("never");
}

// Has no end of its own, so a handle that stops running shows that something else ended the
// routine.
Routine Counting(Host* host) {
    for (;;) {
        co_await NextFrame();
        host->Note("tick " + std::to_string(Time::frameCount()));
    }
}

TEST_F(RoutineTest, ErrorEndsOnlyItsOwnRoutine) {
    const RoutineHandle failing = host->StartRoutine(Failing(host));
    const RoutineHandle counting = host->StartRoutine(Counting(host));
    // The failure comes in frame 2. The second frame shows the other routine ticking on after it.
    Step(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(counting.IsRunning());
    EXPECT_THAT(errors, ElementsAre("routine failed"));
    EXPECT_THAT(journal, ElementsAre("update 2", "tick 2", "late 2", "update 3", "tick 3", "late 3"));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    const RoutineHandle first = host->StartRoutine(Counting(host));
    const RoutineHandle second = host->StartRoutine(Counting(host));
    host->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());

    // Another component cannot stop this one's routine.
    auto* other = GameObject::Create("other")->AddComponent<Host>(journal);
    other->StopRoutine(second);
    EXPECT_TRUE(second.IsRunning());
    // Removed before the next Step, or its updates would show up in the shared journal.
    DestroyImmediate(other->gameObject());

    host->StopAllRoutines();
    journal.clear();
    Step();
    EXPECT_FALSE(second.IsRunning());
    EXPECT_THAT(journal, ElementsAre("update 2", "late 2"));
}

// Takes a pointer because the handle is assigned only after StartRoutine has returned. The first
// wait guarantees that this has happened before the handle is read.
Routine StopsItself(Host* host, RoutineHandle* self) {
    co_await NextFrame();
    // Stopping the routine that is currently running does not cut it off here; the body goes on to
    // its next co_await and is not resumed from there.
    host->StopRoutine(*self);
    host->Note("ran to the next wait");
    co_await NextFrame();
    host->Note("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle handle;
    handle = host->StartRoutine(StopsItself(host, &handle));
    Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(journal,
                ElementsAre("update 2", "ran to the next wait", "late 2", "update 3", "late 3", "update 4", "late 4"));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    const RoutineHandle handle = host->StartRoutine(Counting(host));
    // Disabling the component alone keeps routines going.
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(handle.IsRunning());
    // Deactivation stops the routine within the call, whereas Destroy below takes effect when the
    // frame ends.
    hostObject->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());

    hostObject->SetActive(true);
    const RoutineHandle again = host->StartRoutine(Counting(host));
    Destroy(hostObject);
    EXPECT_TRUE(again.IsRunning());  // until the frame ends
    Step();
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    hostObject->SetActive(false);
    const RoutineHandle handle = host->StartRoutine(Steps(host));
    // An empty handle tests false and can still be asked whether it runs. The routine's body was
    // not entered either, as the empty journal shows.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("'host'"));
}

TEST_F(RoutineTest, ResetDropsPendingRoutines) {
    const RoutineHandle handle = host->StartRoutine(Counting(host));
    Engine::Reset();
    // The handle can still be queried after the reset has dropped its routine.
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace engine::testing
