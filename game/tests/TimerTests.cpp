/*
 * Tests the timers against two kinds of time that the fixture moves by hand: engine frames decide
 * when a tick is due, and an injected clock decides how much time the tick adds. Moving one
 * without the other imitates a background spell or a stopped time scale. The freezable timer is
 * driven the same way, with an int as its state.
 */
#include "game/Utils/Timer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace game {
namespace {

using namespace std::chrono_literals;

// The timers pace by tween frames and add wall-clock time; the test owns both.
class TimerTest : public core::testing::EngineFixture {
protected:
    // The returned function reads the fixture's current time at each call, so a timer sees later
    // changes to it. It must not outlive the fixture.
    Timer::Clock clock() {
        return [this] { return now; };
    }
    // One frame of `frame` seconds of engine time, with `wall` seconds passing on the clock.
    void Frame(float frame, std::chrono::milliseconds wall) {
        // The clock moves before the engine frame, so a tick fired in this frame already counts
        // the frame's own wall time.
        now += wall;
        engine::Engine::Frame(frame);
    }
    // One second is ten frames of 0.1. A different wall time per frame lets the clock run faster
    // or slower than the engine.
    void Seconds(int n, std::chrono::milliseconds wallPerFrame = 100ms) {
        for (int i = 0; i < n * 10; ++i) Frame(0.1f, wallPerFrame);
    }

    std::chrono::system_clock::time_point now{std::chrono::seconds(1'000'000)};
};

TEST_F(TimerTest, ATickIntervalOfZeroOrLessIsRefused) {
    for (float interval : {0.0f, -1.0f}) {
        try {
            Timer timer(interval);
            FAIL() << interval;
        } catch (const base::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Tick period must be greater than 0");
            EXPECT_EQ(e.ParamName(), "tickInterval");
        }
    }
}

TEST_F(TimerTest, TicksAtTheIntervalAddingTheRealTimeSinceThePreviousTick) {
    Timer timer(1.0f, clock());
    std::vector<float> ticks;
    timer.Tick.Add([&](float t) { ticks.push_back(t); });
    timer.Start();
    timer.Start();
    EXPECT_TRUE(timer.IsStarted());

    Seconds(2);
    ASSERT_EQ(ticks.size(), 2u) << "one sequence, however often started";
    // The tolerance of 0.11 is a little over one frame, as summed steps of 0.1 may reach the
    // interval a frame late.
    EXPECT_NEAR(ticks[1], 2.0f, 0.11f);

    // The pace held up (a background spell): the next tick adds the whole real gap.
    now += 30s;
    Seconds(1);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[2], 33.0f, 0.11f);
}

TEST_F(TimerTest, PauseKeepsTheTimeAndWritingTheTimeDropsTheSpanBeforeIt) {
    Timer timer(1.0f, clock());
    std::vector<float> ticks;
    timer.Tick.Add([&](float t) { ticks.push_back(t); });
    timer.Pause();
    EXPECT_FALSE(timer.IsStarted()) << "pausing a stopped timer does nothing";
    timer.Start();
    Seconds(1);
    Frame(0.5f, 500ms);
    timer.Pause();
    EXPECT_FALSE(timer.IsStarted());
    const auto count = ticks.size();
    Seconds(3);
    EXPECT_EQ(ticks.size(), count) << "no tick while stopped";
    EXPECT_NEAR(timer.Time(), 1.0f, 0.11f) << "the half interval before the pause is not added";

    timer.Start();
    Frame(0.5f, 500ms);
    timer.SetTime(10.0f);
    EXPECT_EQ(ticks.back(), 10.0f) << "writing the time ticks with it";
    // Half a second before the write and 0.6 after it make 1.1 of engine time, enough for a tick,
    // yet only the 0.6 is added to 10.
    Frame(0.6f, 600ms);
    EXPECT_NEAR(timer.Time(), 10.6f, 0.05f) << "only what passed after the write";
}

TEST_F(TimerTest, ResetAndRestartReturnToZero) {
    Timer timer(1.0f, clock());
    timer.Start();
    Seconds(2);
    timer.Reset(false);
    EXPECT_EQ(timer.Time(), 0.0f);
    EXPECT_FALSE(timer.IsStarted());
    timer.Start();
    timer.Reset(true);
    EXPECT_TRUE(timer.IsStarted()) << "kept running when it ran and keepActive is set";
    timer.Pause();
    timer.Reset(true);
    EXPECT_FALSE(timer.IsStarted()) << "a stopped timer stays stopped";
    timer.Restart();
    EXPECT_TRUE(timer.IsStarted());
    Seconds(1);
    EXPECT_NEAR(timer.Time(), 1.0f, 0.11f);
}

TEST_F(TimerTest, TicksFollowTheScaledTime) {
    Timer timer(1.0f, clock());
    int ticks = 0;
    timer.Tick.Add([&](float) { ++ticks; });
    timer.Start();
    // The clock still advances by three seconds here, which shows that wall time alone never
    // causes a tick.
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(ticks, 0);
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, AFrozenSpanIsNeverCounted) {
    // Any state other than 0 freezes, so both 1 and 2 below stop the count.
    TimerFreezable<int> timer([](const int& flags) { return flags != 0; }, 1.0f, clock());
    std::vector<float> ticks;
    timer.Tick.Add([&](float t) { ticks.push_back(t); });

    timer.SetFreezeStateData(1);
    timer.Start();
    // A state stored while stopped applies at start: the freeze reports the time so far (none).
    EXPECT_EQ(ticks, std::vector<float>{0.0f});
    Seconds(3);
    EXPECT_EQ(ticks.size(), 1u) << "no tick while frozen";
    ticks.clear();

    timer.SetFreezeStateData(0);
    Seconds(1);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 1.0f, 0.11f) << "counted from the unfreeze";

    Frame(0.5f, 500ms);
    timer.SetFreezeStateData(2);
    ASSERT_EQ(ticks.size(), 2u) << "a freeze first counts up to the freeze";
    // One second up to the last tick plus the half second before the freeze gives 1.5.
    EXPECT_NEAR(ticks[1], 1.5f, 0.11f);
    now += 60s;
    Seconds(2);
    EXPECT_EQ(ticks.size(), 2u);

    // Counting restarts at the unfreeze: the next tick adds at most the real time since then.
    timer.SetFreezeStateData(0);
    // Taken right at the unfreeze, this bounds what the next tick may add.
    const auto resumed = now;
    while (ticks.size() < 3) Frame(0.1f, 100ms);
    EXPECT_LE(ticks[2] - ticks[1], std::chrono::duration<float>(now - resumed).count() + 0.01f)
        << "the frozen minute is not added";
    EXPECT_GT(ticks[2] - ticks[1], 0.0f);

    // A non-freezing state on a running timer restarts the count from now as well.
    Frame(0.3f, 300ms);
    timer.SetFreezeStateData(0);
    const auto set = now;
    while (ticks.size() < 4) Frame(0.1f, 100ms);
    EXPECT_LE(ticks[3] - ticks[2], std::chrono::duration<float>(now - set).count() + 0.01f);
}

}  // namespace
}  // namespace game
