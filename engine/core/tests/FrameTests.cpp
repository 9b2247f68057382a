/*
 * Drives the engine frame by frame through the fixture's Step and checks what a frame promises:
 * how time adds up, in which order phases run, and how hooks are added, removed and kept from
 * breaking a frame. Hooks and a recording component write to the fixture's journal, whose order is
 * then compared. Thrown hook errors end up in the fixture's error list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

using FrameTest = EngineTest;

TEST_F(FrameTest, ScaledTimeFollowsTheScaleWhileUnscaledTimeDoesNot) {
    Step(2, 0.25f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    Time::SetTimeScale(0);
    // Four frames at scale 0 leave scaled time at 0.5, while unscaled time grows to 6 * 0.25 =
    // 1.5.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    Time::SetTimeScale(2);
    // At scale 2 a 0.25 frame counts as 0.5, which takes scaled time from 0.5 to 1.0. Frames are
    // counted at any scale: 2 + 4 + 1 = 7.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 7);
}

TEST_F(FrameTest, BadScalesAndDeltasAreTamed) {
    struct Case {
        float scale;
        // A negative or NaN scale becomes 0, and one that is too large is cut to 100.
        float expected;
    } cases[] = {{-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1e9f, 100}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::timeScale(), c.expected) << c.scale;
    }
    // The last case left the scale at 0.5. The bad deltas below still count as frames but add no
    // time.
    Time::SetTimeScale(1);
    Step(1, -1);
    Step(1, std::numeric_limits<float>::infinity());
    Step(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::unscaledTime(), 0);
    EXPECT_EQ(Time::frameCount(), 3);
}

// Records its own updates and, through a routine, the two points in a frame at which a waiting
// routine is resumed.
class PhaseRecorder : public Component {
public:
    explicit PhaseRecorder(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Start() override {
        journal_.push_back("Start");
        StartRoutine(Loop());
    }
    void Update() override { journal_.push_back("Update"); }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }

private:
    // One pass spans a frame: NextFrame resumes it between the update and tween hooks, EndOfFrame
    // just before the end-of-frame hooks. The loop has no exit, so the waits are what give control
    // back to the engine.
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            journal_.push_back("routine");
            co_await EndOfFrame();
            journal_.push_back("end-of-frame routine");
        }
    }
    std::vector<std::string>& journal_;
};

TEST_F(FrameTest, PhasesRunInFrameOrder) {
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Input, "input hook"},
        {Phase::Update, "update hook"},
        {Phase::Tweens, "tweens hook"},
        {Phase::LateUpdate, "late hook"},
        {Phase::Layout, "layout hook"},
        {Phase::Draw, "draw hook"},
        {Phase::EndOfFrame, "end-of-frame hook"},
    };
    for (const auto& [phase, label] : phases)
        Engine::AddPhaseHook(phase, [this, label = std::string(label)] { journal.push_back(label); });
    GameObject::Create("a")->AddComponent<PhaseRecorder>(journal);
    Step();
    // The first frame also holds Start, so it is dropped and the second one is compared.
    journal.clear();
    Step();
    EXPECT_THAT(journal,
                ElementsAre("input hook", "Update", "update hook", "routine", "tweens hook", "LateUpdate", "late hook",
                            "layout hook", "draw hook", "end-of-frame routine", "end-of-frame hook"));
}

TEST_F(FrameTest, HooksCanBeRemovedEvenFromInsideThemselvesAndErrorsDoNotStopTheFrame) {
    // Declared before the hook because the lambda reads it by reference when it runs, after the
    // assignment below has finished.
    HookToken self;
    int selfCalls = 0, otherCalls = 0;
    self = Engine::AddPhaseHook(Phase::Update, [&] {
        ++selfCalls;
        EXPECT_TRUE(Engine::RemovePhaseHook(self));
    });
    // Throws in each of the three frames, which gives the three logged errors, and the Draw hook
    // later in the same frame still runs three times.
    Engine::AddPhaseHook(Phase::Update, [] { throw std::runtime_error("hook failed"); });
    const HookToken other = Engine::AddPhaseHook(Phase::Draw, [&] { ++otherCalls; });
    Step(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 3);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(Engine::RemovePhaseHook(other));
    EXPECT_FALSE(Engine::RemovePhaseHook(other));
    // An empty function is not registered, and the token returned for it tests as false.
    EXPECT_FALSE(Engine::AddPhaseHook(Phase::Draw, nullptr));
}

TEST_F(FrameTest, NestedFramesAndResetInsideAFrameAreRefused) {
    bool nestedRefused = false, resetRefused = false;
    Engine::AddPhaseHook(Phase::Update, [&] {
        EXPECT_TRUE(Engine::IsInFrame());
        // The exceptions are caught inside the hook, as the frame would otherwise log them itself
        // and the flags would stay false.
        try {
            Engine::Frame(kFrame);
        } catch (const base::InvalidOperationException&) { nestedRefused = true; }
        try {
            Engine::Reset();
        } catch (const base::InvalidOperationException&) { resetRefused = true; }
    });
    Step();
    EXPECT_TRUE(nestedRefused);
    EXPECT_TRUE(resetRefused);
    EXPECT_FALSE(Engine::IsInFrame());
}

TEST_F(FrameTest, RunningFlagCountsItsBackends) {
    EXPECT_FALSE(Engine::IsRunning());
    Engine::SetRunning(true);
    Engine::SetRunning(true);
    // Two starts and one stop leave one backend, so the engine still counts as running.
    Engine::SetRunning(false);
    EXPECT_TRUE(Engine::IsRunning());
    Engine::SetRunning(false);
    Engine::SetRunning(false);
    EXPECT_FALSE(Engine::IsRunning());
}

}  // namespace
}  // namespace engine::testing
