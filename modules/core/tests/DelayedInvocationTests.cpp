/*
 * Checks when delayed actions run by advancing the engine by hand, one frame at a time. Actions
 * are scheduled either between frames or from inside a frame through the host component, and they
 * write a label with the current frame number into a shared list. The frame count is 0 until the
 * first step, so an entry ending in @1 ran during the first frame. The tests also cover
 * cancelling, null and throwing actions, the box helpers that work on x and y only, and destroying
 * components.
 */
#include "modules/core/Extensions/EngineComponentExt.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace {

using core::EngineComponentExt;

// Runs a test-given action in its Update, so calls can be made from inside a frame.
class Host : public engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The exchange empties onUpdate before the call, so the action runs in one frame only and
        // may set a new one while it runs.
        if (auto run = std::exchange(onUpdate, nullptr)) run();
    }
};

class Delayed : public testing::Test {
protected:
    void SetUp() override {
        // Reset comes first so that frame count, time scale and objects left by an earlier test do
        // not reach this one; the host has to be created after it.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }
    static void Step(float delta = 0.1f, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(delta);
    }
    // The frame number is read when the returned function runs, not when it is made. The function
    // captures this, so it must not run after the fixture is gone.
    std::function<void()> Record(std::string what) {
        return [this, what] { ran.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }

    // Not deleted by the fixture, and not to be used once its object is destroyed.
    Host* host = nullptr;
    std::vector<std::string> ran;
};

TEST_F(Delayed, NearZeroDelaysWaitOneStepAndNegativeOnesRunAtOnce) {
    // Delays this close to zero count as zero whatever their sign, so -0.0005 still waits for a
    // step, while -1 below runs inside the call itself.
    for (float delay : {0.0f, 0.0005f, -0.0005f}) {
        ran.clear();
        EngineComponentExt::InvokeAction(host, Record("a"), delay);
        EXPECT_TRUE(ran.empty()) << delay;
        Step();
        EXPECT_EQ(ran.size(), 1u) << delay;
    }
    ran.clear();
    EngineComponentExt::InvokeAction(
        host, [this] { ran.push_back("now"); }, -1.0f);
    // The overload with one argument takes the delay before the argument; those with two or three
    // take it last.
    EngineComponentExt::InvokeAction(
        host, [this](int v) { ran.push_back("arg" + std::to_string(v)); }, -1.0f, 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "arg3"}));
}

TEST_F(Delayed, AZeroDelayWithoutArgumentsWaitsForTheNextFrameAndWithOneTheEndOfThisOne) {
    host->onUpdate = [this] {
        EngineComponentExt::InvokeAction(host, Record("plain"), 0.0f);
        EngineComponentExt::InvokeAction(
            host, [this](const std::string& s) { Record(s)(); }, 0.0f, std::string("arg"));
        EngineComponentExt::InvokeAction(
            host, [this](int, int) { Record("two")(); }, 1, 2, 0.0f);
    };
    // Three frames are run although the last action is due in the second, which shows that none of
    // them repeats.
    Step(0.1f, 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"arg@1", "two@1", "plain@2"}));
}

TEST_F(Delayed, RealTimeDelaysRunWhileTheGameIsPausedAndScaledOnesWait) {
    // At scale 0 game time stands still, so only the call that passes true as its last flag can
    // finish.
    engine::Time::SetTimeScale(0);
    EngineComponentExt::InvokeAction(host, Record("real"), 2.0f, true);
    EngineComponentExt::InvokeAction(host, Record("scaled"), 2.0f);
    EngineComponentExt::InvokeAction(
        host, [this](int) { Record("one")(); }, 2.0f, 1, false);
    EngineComponentExt::InvokeAction(
        host, [this](int, int) { Record("two")(); }, 1, 2, 2.0f);
    EngineComponentExt::InvokeAction(
        host, [this](int, int, int) { Record("three")(); }, 1, 2, 3, 2.0f);
    // Steps of 0.5 are exact in binary, so the 2 seconds are reached on exactly the fourth frame:
    // nothing after three frames, real@4 after five.
    Step(0.5f, 3);
    EXPECT_TRUE(ran.empty());
    Step(0.5f, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"real@4"}));
    Step(0.5f, 20);
    EXPECT_EQ(ran.size(), 1u) << "scaled time stands still at scale 0";

    // 25 frames have passed with no scaled time. Four more at 0.5 make up the 2 seconds, hence
    // frame 29 for all four scaled actions.
    engine::Time::SetTimeScale(1);
    Step(0.5f, 3);
    EXPECT_EQ(ran.size(), 1u);
    Step(0.5f, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"real@4", "scaled@29", "one@29", "two@29", "three@29"}));
}

TEST_F(Delayed, ArgumentsAreCapturedWhenTheCallIsMade) {
    std::string text = "before";
    std::vector<std::string> seen;
    EngineComponentExt::InvokeAction(
        host, [&seen](const std::string& s) { seen.push_back(s); }, 0.2f, text);
    EngineComponentExt::DelayFrames(
        host, [&seen](const std::string& s) { seen.push_back(s); }, text, 1);
    // Changed before any frame runs. Both actions still see the old text, so the argument is
    // copied at the call and not referenced.
    text = "after";
    Step(0.1f, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "before"}));
}

TEST_F(Delayed, FrameDelaysCountEndsOfFramesStartingWithTheCurrentOne) {
    // Counts of zero and below run inside the call, which is why both labels carry frame 0.
    EngineComponentExt::DelayFrames(host, Record("zero"), 0);
    EngineComponentExt::DelayFrames(host, Record("negative"), -3);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero@0", "negative@0"}));
    ran.clear();
    host->onUpdate = [this] {
        EngineComponentExt::DelayFrames(host, Record("one"), 1);
        EngineComponentExt::DelayFrames(host, Record("two"), 2);
        // Here the argument comes first and the frame count last: 7 is passed to the action, and 3
        // is the delay.
        EngineComponentExt::DelayFrames(
            host, [this](int n) { Record("three" + std::to_string(n))(); }, 7, 3);
    };
    Step(0.1f, 4);
    EXPECT_EQ(ran, (std::vector<std::string>{"one@1", "two@2", "three7@3"}));
}

TEST_F(Delayed, NullActionsWaitAndDoNothing) {
    // An empty action still gets a routine that waits its full delay, so the handle reports
    // running until then and callers need no special case.
    const auto handle = EngineComponentExt::InvokeAction(host, std::function<void()>{}, 0.2f);
    const auto frames = EngineComponentExt::DelayFrames(host, std::function<void(int)>{}, 1, 2);
    // A null function pointer must be accepted in the same way as an empty std::function.
    void (*none)() = nullptr;
    EngineComponentExt::InvokeAction(host, none, 0.0f);
    EXPECT_TRUE(handle.IsRunning());
    Step(0.1f, 4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(frames.IsRunning());
}

TEST_F(Delayed, StoppingTheHandleOrTheHostCancelsTheAction) {
    const auto handle = EngineComponentExt::InvokeAction(host, Record("stopped"), 0.5f);
    host->StopRoutine(handle);
    EngineComponentExt::InvokeAction(host, Record("deactivated"), 0.5f, true);
    EngineComponentExt::DelayFrames(host, Record("frames"), 2);
    // Deactivating the object drops its waiting routines, real-time ones included, and activating
    // it again does not bring them back.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    // Two seconds and four frames, well past every delay above, so an action that survived would
    // have shown up.
    Step(0.5f, 4);
    EXPECT_TRUE(ran.empty());
    // A null host is refused at the call, not later when the action would be due.
    EXPECT_THROW(EngineComponentExt::InvokeAction(nullptr, Record("x"), 1.0f), base::ArgumentNullException);
}

TEST_F(Delayed, AnActionThatThrowsEndsOnlyItsOwnRoutine) {
    EngineComponentExt::InvokeAction(
        host, [] { throw base::InvalidOperationException("boom"); }, 0.1f);
    EngineComponentExt::InvokeAction(host, Record("other"), 0.1f);
    // One step passes both delays. The exception must not leave Frame, and the action queued after
    // the throwing one still has to run.
    Step(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"other@1"}));
}

TEST(Boxes, EdgesCountAsInside) {
    // The second vector is the half size, so this box spans -1 to 1 on each axis. The z value of
    // 99 below does not matter.
    const core::Bounds box{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(EngineComponentExt::ContainsXY(box, {1, -1, 99}));
    EXPECT_FALSE(EngineComponentExt::ContainsXY(box, {1.01f, 0, 0}));
    // Spans 1 to 3 in x and shares only the edge at 1, which counts as touching; moved to 2.5 it
    // starts at 1.5 and misses.
    const core::Bounds touching{{2, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(EngineComponentExt::IntersectsXY(box, touching));
    EXPECT_FALSE(EngineComponentExt::IntersectsXY(box, {{2.5f, 0, 0}, {1, 1, 1}}));
    // The last vector shifts the second box: 5 - 3 = 2 puts it back in the touching position. A
    // shift in z changes nothing.
    EXPECT_TRUE(EngineComponentExt::IntersectsXY(box, {{5, 0, 0}, {1, 1, 1}}, {-3, 0, 0}));
    EXPECT_FALSE(EngineComponentExt::IntersectsXY(box, {{5, 0, 0}, {1, 1, 1}}, {0, 0, -3}));
}

TEST(Boxes, AllowableDistanceStopsShortOfContactInTheFourDirections) {
    const core::Bounds wall{{10, 10, 0}, {1, 1, 0}};  // 9..11 on both axes
    const core::Bounds mover{{0, 0, 0}, {1, 1, 0}};   // -1..1
    const float m = EngineComponentExt::ContactMargin;
    struct Case {
        engine::Vector2 direction;
        engine::Vector3 add;
        engine::Vector3 expected;
    };
    // Moving right by 8 would bring the mover's right edge to 9, the wall's near side, so the
    // result is 8 - m and leaves a gap of m. Moving by 7 reaches only 8 and gives zero. A diagonal
    // direction matches none of the four and gives zero too.
    const Case cases[] = {
        {{1, 0}, {8, 0, 0}, {9 - m - 1, 0, 0}},   {{1, 0}, {7, 0, 0}, {0, 0, 0}},  // still short of the wall
        {{-1, 0}, {0, 0, 0}, {11 + m + 1, 0, 0}}, {{0, 1}, {0, 8, 0}, {0, 9 - m - 1, 0}},
        {{0, -1}, {0, 0, 0}, {0, 11 + m + 1, 0}}, {{0.7071f, 0.7071f}, {20, 20, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto got = EngineComponentExt::AllowableDistanceXY(wall, mover, c.add, c.direction);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(got.z, 0);
    }
}

TEST_F(Delayed, DestroyWithObjectIgnoresWhatIsAlreadyGone) {
    // The Ref turns false once its target is destroyed, whereas the raw host pointer would dangle,
    // so the rest of the test goes through the Ref.
    engine::Ref<engine::Component> ref(host);
    EngineComponentExt::DestroyWithObject(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_NO_THROW(EngineComponentExt::DestroyWithObject(ref));
    EXPECT_NO_THROW(EngineComponentExt::DestroyWithObject(nullptr));

    auto* object = engine::GameObject::Create("Keep");
    auto* extra = object->AddComponent<Host>();
    // Destroy removes just the component; its object must still be there after the frame in which
    // the removal takes effect.
    EngineComponentExt::Destroy(extra);
    Step();
    engine::Ref<engine::GameObject> kept(object);
    EXPECT_TRUE(kept);
    EXPECT_EQ(object->GetComponent<Host>(), nullptr);
}

}  // namespace
