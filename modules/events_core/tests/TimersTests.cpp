/*
 * Checks the timer host, the terminator built on it and the conversion between dates and unix
 * seconds, all against a clock the tests move by hand. The fixture starts a headless engine, loads
 * a scene and links the host to a fake app whose session events the tests raise. Time then passes
 * either together with frames or on the clock alone, and a frame, a focus or session event or a
 * direct pass makes the host look at its timers. The date conversion tests need neither the engine
 * nor the host.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

using namespace std::chrono_literals;
using core::QTime;

constexpr QTime::UtcTime kStart{std::chrono::sys_days{std::chrono::year(2026) / 5 / 10} + 9h};

DateTime Now() { return QTime::Now(); }
// Counted from the clock at the moment of the call, so In(1s) inside a callback starts at the time
// the clock has been moved to.
DateTime In(std::chrono::seconds s) { return Now() + s; }

// A headless engine, a test clock and the timer host; `Run` moves frames and the clock together,
// `Away` only the clock, as when the app sleeps in the background.
class TimerHost : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Log output is swallowed during a test; the earlier sink is kept and put back in
        // TearDown.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        engine::SceneManager::Register("One", [] {});
        engine::SceneManager::Register("Two", [] {});
        engine::SceneManager::LoadScene("One");
        // One frame lets the scene load finish before the host is first asked for.
        engine::Engine::Frame(1.0f / 60.0f);
        host = EventsTimerBehaviour::Instance();
        host->SubscribeSessionStates(app);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        // Several tests end with focus lost, and this flag belongs to the application, so it is
        // raised again for the next test.
        engine::Application::RaiseFocusChanged(true);
        engine::Debug::SetSink(std::move(previousSink_));
    }

    // Splits the time evenly over the frames: Run(59s) makes 20 steps of 2.95 s. A timer can
    // therefore fire up to one step after its date, but not before it.
    void Run(std::chrono::seconds total, int frames = 20) {
        const auto step = std::chrono::duration_cast<QTime::Ticks>(total) / frames;
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so the frame that follows already sees the new time.
            clock.Step(step);
            engine::Engine::Frame(std::chrono::duration<float>(step).count());
        }
    }
    // No frame runs here, so an overdue timer stays pending until something else triggers a pass.
    void Away(std::chrono::seconds by) { clock.Step(std::chrono::duration_cast<QTime::Ticks>(by)); }

public:
    // Built with the fixture and destroyed after TearDown, so the test time covers the whole life
    // of the host.
    QTime::ScopedTestClock clock{kStart, 2h};
    std::shared_ptr<livetest::LiveAppController> app = std::make_shared<livetest::LiveAppController>();
    EventsTimerBehaviour* host = nullptr;

private:
    engine::Debug::Sink previousSink_;
};

TEST_F(TimerHost, LivesOnOneKeptObject) {
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "EventsTimerBehaviour");
    EXPECT_EQ(EventsTimerBehaviour::Instance(), host);
    engine::SceneManager::LoadScene("Two");
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(EventsTimerBehaviour::Instance(), host) << "kept across scene loads";
    // A second component added by hand must not take over: Instance keeps returning the first.
    auto* other = engine::GameObject::Create("second")->AddComponent<EventsTimerBehaviour>();
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(EventsTimerBehaviour::Instance(), host);
    (void)other;
}

TEST_F(TimerHost, PastDatesFireAtOnceAndSameOwnerSharesOneTimer) {
    int calls = 0;
    // A date that is already reached runs the callback inside SetupTimer and returns null, so
    // there is no timer to stop afterwards.
    EXPECT_EQ(host->SetupTimer(In(-1s), [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->SetupTimer(Now(), [&] { ++calls; }), nullptr) << "now counts as reached";
    EXPECT_EQ(calls, 2);

    int a = 0, b = 0;
    const auto date = In(60s);
    const auto first = host->SetupTimer(
        date, [&] { ++a; }, &a);
    // Same date and same owner give back the existing timer, and this second callback is not
    // added: a ends at 1, not 2. Another owner with the same date gets a timer of its own.
    EXPECT_EQ(host->SetupTimer(
                  date, [&] { ++a; }, &a),
              first);
    EXPECT_NE(host->SetupTimer(
                  date, [&] { ++b; }, &b),
              first);
    EXPECT_EQ(host->TimersCount(), 2u);
    Run(59s);
    EXPECT_EQ(a + b, 0);
    Run(2s);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(host->TimersCount(), 0u) << "a timer that fired leaves the list";
}

TEST_F(TimerHost, ATimerPassedInTheBackgroundFiresAtTheNextReturn) {
    struct Case {
        const char* name;
        std::function<void(TimerHost&)> comeBack;
        bool fires;
    };
    const Case cases[] = {
        {"focus lost", [](TimerHost&) { engine::Application::RaiseFocusChanged(false); }, true},
        {"session started", [](TimerHost& t) { t.app->SessionStateChanged.Raise(wrappers::ZellSessionState::started); },
         true},
        {"session merged", [](TimerHost& t) { t.app->SessionStateChanged.Raise(wrappers::ZellSessionState::merged); },
         true},
        {"may stop", [](TimerHost& t) { t.app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop); },
         false},
        {"stopped", [](TimerHost& t) { t.app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::RaiseFocusChanged(true);
        int calls = 0;
        const auto timer = host->SetupTimer(In(600s), [&] { ++calls; });
        // The clock is now 3000 s past the timer's date, but no frame has run, so a call counted
        // below comes from the event alone.
        Away(3600s);
        c.comeBack(*this);
        EXPECT_EQ(calls, c.fires ? 1 : 0);
        // Stopping also has to work for a timer that has already fired. For the cases that do not
        // fire it clears the list before the next round.
        host->StopTimer(timer);
        EXPECT_EQ(host->TimersCount(), 0u);
    }
}

TEST_F(TimerHost, PassesWhileTheClockKeepsStepKeepTheDate) {
    int calls = 0;
    host->SetupTimer(In(60s), [&] { ++calls; });
    for (int i = 0; i < 5; ++i) {
        Run(10s);
        // Focus is lost and regained in turn at 10, 20, 30, 40 and 50 s. These extra passes must
        // not shift the date: nothing at 59 s, one call at 61 s.
        engine::Application::RaiseFocusChanged(i % 2 == 0 ? false : true);
    }
    Run(9s);
    EXPECT_EQ(calls, 0);
    Run(2s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->TimersCount(), 0u);
}

TEST_F(TimerHost, AClockSetBackRestartsTheWait) {
    int calls = 0;
    host->SetupTimer(In(60s), [&] { ++calls; });
    // The timer was 60 s away; setting the clock back by 100 s makes it 160 s. After 90 s there
    // are 70 s left, and the next 80 s go past the date.
    clock.Step(-std::chrono::duration_cast<QTime::Ticks>(100s));
    engine::Application::RaiseFocusChanged(false);
    Run(90s);
    EXPECT_EQ(calls, 0) << "160 s remain after the clock went back";
    Run(80s);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerHost, CallbacksDuringAPassMayStopOthersAndAddNewOnes) {
    std::vector<std::string> fired;
    // Declared before the first timer because that callback captures it by reference; it gets its
    // value only after the callback has been created.
    EventsTimerBehaviour::Timer second;
    host->SetupTimer(In(10s), [&] {
        fired.push_back("first");
        host->StopTimer(second);
        host->SetupTimer(In(1s), [&] { fired.push_back("added"); });
    });
    second = host->SetupTimer(In(20s), [&] { fired.push_back("second"); });
    host->StopTimer(nullptr);
    // Both timers are overdue at 30 s. The first stops the second within the same pass and adds
    // one for 31 s, which the later run to 32 s reaches.
    Away(30s);
    host->UpdatePass();
    EXPECT_EQ(fired, std::vector<std::string>{"first"}) << "stopped and new timers stay out of the pass";
    EXPECT_EQ(host->TimersCount(), 1u);
    Run(2s);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
}

TEST_F(TimerHost, TerminatorArmsFiresAndSaturates) {
    const std::uint32_t now = DateTimeExt::ToUnixTimestamp(Now());
    struct Case {
        const char* name;
        std::uint32_t finish;
        std::uint32_t grace;
        bool launched;
        bool terminatedAtOnce;
        int calledInside;
    };
    // The deadline is finish plus grace. Now minus 200 plus 100 is past, so Launch returns true
    // without the callback. Now minus 100 plus 100 is exactly now, so Launch returns false but the
    // callback runs inside it.
    const Case cases[] = {
        {"zero is no date", 0, 100, false, false, 0},
        {"grace already over", now - 200, 100, true, true, 0},
        {"exactly at the date", now - 100, 100, false, true, 1},
        {"in the future", now + 50, 100, false, false, 0},
        {"near the end of the range", 4294967000u, 172800, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int called = 0;
        CommonEventTerminator terminator(c.grace);
        terminator.Initialize([&] { ++called; });
        EXPECT_FALSE(terminator.ForceCheck()) << "nothing to check before a launch";
        EXPECT_EQ(terminator.Launch(c.finish), c.launched);
        EXPECT_EQ(terminator.IsTerminated(), c.terminatedAtOnce);
        EXPECT_EQ(called, c.calledInside);
    }
    CommonEventTerminator saturated(172800);
    saturated.Launch(4294967000u);
    // 4294967000 plus 172800 does not fit in 32 bits. Wrapped, it would be 172504, a date long
    // past that would end the event at once, so the sum stops at the largest value.
    EXPECT_EQ(saturated.FinishDate(), DateTimeExt::FromUnixTimestamp(4294967295u));
    EXPECT_FALSE(saturated.ForceCheck());
    saturated.Stop();
    EXPECT_EQ(host->TimersCount(), 0u);

    int called = 0;
    CommonEventTerminator terminator(30);
    terminator.Initialize([&] { ++called; });
    // The deadline is 10 plus 30, so 40 s ahead: not reached at 39 s, passed at 41 s. Launching
    // again replaces the waiting timer, which is why the count stays at 1.
    EXPECT_FALSE(terminator.Launch(now + 10));
    EXPECT_FALSE(terminator.Launch(now + 10)) << "re-armed";
    EXPECT_EQ(host->TimersCount(), 1u);
    Run(39s);
    EXPECT_FALSE(terminator.ForceCheck());
    EXPECT_EQ(called, 0);
    Run(2s);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(terminator.IsTerminated());
    EXPECT_TRUE(terminator.ForceCheck());
    terminator.Stop();
    EXPECT_TRUE(terminator.IsTerminated()) << "never cleared";
}

TEST(DateTimeExtensions, UnixSecondsReadAsAppClockDates) {
    using std::chrono::local_days;
    struct Case {
        DateTime date;
        std::uint32_t unix;
    };
    // Fractions are cut off, so 1.5 s gives 1. Later dates stop at 4294967295, and one second
    // before 1970 reads as the same number, so that value does not convert back to a single date.
    // The 1901 date lies below the signed 32-bit range and gives 0x80000000.
    const Case cases[] = {
        {DateTime{}, 0},
        {DateTime{local_days{std::chrono::year(2024) / 1 / 1}}, 1704067200u},
        {DateTime{local_days{std::chrono::year(2106) / 2 / 7} + 6h + 28min + 15s}, 4294967295u},
        {DateTime{local_days{std::chrono::year(2200) / 1 / 1}}, 4294967295u},
        {DateTime{local_days{std::chrono::year(1969) / 12 / 31} + 23h + 59min + 59s}, 4294967295u},
        {DateTime{local_days{std::chrono::year(1901) / 1 / 1}}, 0x80000000u},
        {DateTime{std::chrono::duration_cast<QTime::Ticks>(1500ms)}, 1u},
    };
    for (const auto& c : cases) { EXPECT_EQ(DateTimeExt::ToUnixTimestamp(c.date), c.unix); }
    // Zero and a default DateTime stand for each other in both directions.
    EXPECT_EQ(DateTimeExt::FromUnixTimestamp(0), DateTime{});
    EXPECT_EQ(DateTimeExt::FromUnixTimestamp(4294967295u),
              DateTime{local_days{std::chrono::year(2106) / 2 / 7} + 6h + 28min + 15s});
    EXPECT_EQ(DateTimeExt::FromUnixTimestamp(1704067200u), DateTime{local_days{std::chrono::year(2024) / 1 / 1}});
}

}  // namespace
}  // namespace events_core
