/*
 * Drives the start conditions of an event against a clock the test controls: dates, levels,
 * sessions, days since install and the tutorial. A factory turns a dictionary of condition type
 * and value into conditions, and a set of them raises Reached once all are met. Conditions learn
 * of progress either from events of the adapters or from timers, so a test raises an event or
 * moves the clock and engine frames together. The factory must be initialised with the adapters
 * first, and a set does nothing until it is started.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

using namespace std::chrono_literals;
using core::QTime;
using std::chrono::local_days;
using std::chrono::sys_days;
using std::chrono::year;
using Dict = std::map<std::uint32_t, std::uint32_t>;

// A level adapter whose count the test controls, either silently through the field or with an
// event through Report.
class LiveLevels final : public IEventsAdapterLevels {
public:
    std::uint32_t count = 0;
    std::uint32_t CompletedLevelsCount() const override { return count; }
    int GetSegment() override { return 0; }
    int GetSegmentationParameter(std::uint32_t) override { return 0; }
    void RequestLevelStart(const EventPlayRequest&) override {}
    void Report(std::uint32_t value) {
        // Stored before the event is raised, so a listener that reads CompletedLevelsCount instead
        // of the argument sees the same number.
        count = value;
        CompletedLevelsCountChanged.Raise(value);
    }
};

// The flag and the TutorialCompleted event are separate: setting the flag tells nobody, so a test
// has to raise the event itself.
class LiveTutorial final : public IEventsAdapterTutorial {
public:
    bool completed = false;
    bool IsTutorialCompleted() const override { return completed; }
};

// Seconds since 1970 in UTC, cut to the 32 bits that condition values have. Days before 1970 would
// wrap around to large numbers.
std::uint32_t Unix(sys_days day, std::chrono::seconds time = 0s) {
    return static_cast<std::uint32_t>((std::chrono::sys_seconds{day} + time).time_since_epoch().count());
}

// Brings up a running engine with one loaded scene, so that frames can be stepped by hand, and a
// factory wired to the adapters the tests control.
class StartConditions : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the state of an earlier test before the engine is marked as running; TearDown
        // resets it again and stops it.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Swallows the log during the test. TearDown puts the previous sink back.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        factory.Initialize(app, tutorial, levels);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }
    // Frames and the test clock move together.
    void Run(std::chrono::seconds total, int frames = 20) {
        // Run(120s) makes 20 steps of 6 seconds, Run(4s) 20 steps of 0.2 seconds. The division is
        // done in whole clock ticks.
        const auto step = std::chrono::duration_cast<QTime::Ticks>(total) / frames;
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so whatever the frame runs already sees the new
            // time.
            clock.Step(step);
            engine::Engine::Frame(std::chrono::duration<float>(step).count());
        }
    }
    // Builds a set the way an event would, for event type 108 and event 1. Types the factory does
    // not know are dropped here, so a dictionary of unknown types gives an empty set.
    CommonEventStartConditions Set(const Dict& dict) {
        SubControllerStartConditions::Input unknown;
        return CommonEventStartConditions(factory.GetConditions(dict, unknown, 108, 1), 108, 1);
    }

    // Starts at noon UTC on 10 March 2024. As the first member it is destroyed last, so the
    // conditions and adapters do not outlive the test clock.
    QTime::ScopedTestClock clock{QTime::UtcTime{sys_days{year(2024) / 3 / 10} + 12h}};
    std::shared_ptr<livetest::LiveAppController> app = std::make_shared<livetest::LiveAppController>();
    std::shared_ptr<LiveTutorial> tutorial = std::make_shared<LiveTutorial>();
    std::shared_ptr<LiveLevels> levels = std::make_shared<LiveLevels>();
    SubControllerStartConditions factory;

private:
    engine::Debug::Sink previousSink_;
};

TEST_F(StartConditions, TheFactoryBuildsKnownTypesAndReturnsTheRest) {
    // Filled beforehand to show that the factory overwrites it: a null input leaves it null and
    // does not keep the old entry.
    SubControllerStartConditions::Input unknown = Dict{{9, 9}};
    EXPECT_FALSE(factory.GetConditions(std::nullopt, unknown).has_value());
    EXPECT_FALSE(unknown.has_value());
    // An empty dictionary gives no list at all, whereas one with only unknown types gives an empty
    // list, as checked next.
    EXPECT_FALSE(factory.GetConditions(Dict{}, unknown).has_value());

    const auto conditions = factory.GetConditions(Dict{{7, 5}}, unknown);
    ASSERT_TRUE(conditions.has_value());
    EXPECT_TRUE(conditions->empty());
    EXPECT_EQ(unknown, (Dict{{7, 5}}));

    const auto all =
        factory.GetConditions(Dict{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {100, 0}, {42, 1}}, unknown);
    // Eight entries go in, seven conditions come out, and type 42 is handed back as unknown.
    ASSERT_EQ(all->size(), 7u);
    EXPECT_EQ(unknown, (Dict{{42, 1}}));
    for (const auto& c : *all) EXPECT_FALSE(c->IsStarted()) << "built, not started";
}

TEST_F(StartConditions, SetsReachOnceEveryConditionIs) {
    struct Case {
        const char* name;
        Dict dict;
        bool reachedAtStart;
    };
    const Case cases[] = {
        {"no conditions", {}, true},
        {"levels 0", {{3, 0}}, true},
        {"a past date and the done tutorial", {{1, 100}, {5, 0}}, true},
        {"impossible beside a past date", {{1, 100}, {100, 0}}, false},
        {"only unknown types", {{7, 5}}, true},
    };
    // Set before the sets start, so condition 5 is met at once without its event.
    tutorial->completed = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = Set(c.dict);
        int raised = 0;
        // Subscribed before Start, because a set whose conditions are already met raises Reached
        // from inside Start.
        set.Reached.Add([&] { ++raised; });
        set.Start();
        // The second Start must change nothing; if it ran again, raised would be 2.
        set.Start();
        EXPECT_EQ(set.IsReached(), c.reachedAtStart);
        EXPECT_EQ(raised, c.reachedAtStart ? 1 : 0);
    }
}

TEST_F(StartConditions, StartDatesAreTheEarliestOfTheDateConditions) {
    const std::uint32_t soon = DateTimeExt::ToUnixTimestamp(QTime::Now() + 60s);
    const std::uint32_t later = DateTimeExt::ToUnixTimestamp(QTime::Now() + 3600s);
    // One condition is due in a minute and the other in an hour. Type 100 cannot be met, so the
    // set stays open while the dates are examined, and it must not disturb the search for the
    // earliest one.
    auto set = Set({{1, later}, {2, soon}, {100, 0}});
    DateTime date;
    EXPECT_FALSE(set.TryGetStartDate(date)) << "not started";
    set.Start();
    ASSERT_TRUE(set.TryGetStartDate(date));
    EXPECT_EQ(date, DateTimeExt::FromUnixTimestamp(soon)) << "no UTC offset on this clock";
    // Two minutes pass the first date but not the second, so a set that looked only at waiting
    // conditions would now report the later one.
    Run(120s);
    ASSERT_TRUE(set.TryGetStartDate(date));
    EXPECT_EQ(date, DateTimeExt::FromUnixTimestamp(soon)) << "still the earlier after it was reached";
    EXPECT_FALSE(set.IsReached());

    // Even a started set has no start date when none of its conditions is a date.
    auto levelsOnly = Set({{3, 4}});
    levelsOnly.Start();
    EXPECT_FALSE(levelsOnly.TryGetStartDate(date));
}

TEST_F(StartConditions, AbortStopsForGoodAndRestartStartsOver) {
    auto set = Set({{3, 2}});
    int raised = 0;
    set.Reached.Add([&] { ++raised; });
    set.Start();
    set.Abort();
    set.Start();
    // 5 is above the required 2, so a condition still listening would raise here.
    levels->Report(5);
    EXPECT_EQ(raised, 0) << "aborted conditions are not started again";
    EXPECT_TRUE(set.IsStarted());

    SubControllerStartConditions::Input unknown;
    // The count stays at 5 from the report above, one short of the new condition. The handler
    // added at the beginning also survives the restart and counts the next raise.
    set.Restart(factory.GetConditions(Dict{{3, 6}}, unknown));
    EXPECT_FALSE(set.IsReached());
    levels->Report(6);
    EXPECT_EQ(raised, 1);

    int started = 0;
    auto fresh = factory.GetConditions(Dict{{3, 100}}, unknown);
    // Holds on to the first new condition, so its state can still be examined after the list went
    // to the set.
    auto probe = (*fresh)[0];
    set.Restart(fresh);
    EXPECT_TRUE(set.IsReached());
    EXPECT_FALSE(probe->IsStarted()) << "a reached set keeps its old conditions";
    EXPECT_EQ(started, 0);
}

TEST_F(StartConditions, LevelsReachOnlyAtTheCountAndLetGo) {
    auto set = Set({{3, 6}});
    int raised = 0;
    set.Reached.Add([&] { ++raised; });
    // Set silently before Start: the condition begins at 3 of 6 and the reports take it through 4
    // and 5 to 6.
    levels->count = 3;
    set.Start();
    for (std::uint32_t n : {4u, 5u}) {
        levels->Report(n);
        EXPECT_EQ(raised, 0) << n;
    }
    // One subscription while waiting, not one more for each report.
    EXPECT_EQ(levels->CompletedLevelsCountChanged.Count(), 1u);
    levels->Report(6);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(levels->CompletedLevelsCountChanged.Count(), 0u) << "unsubscribed once reached";
    // A report past the goal must not raise again.
    levels->Report(7);
    EXPECT_EQ(raised, 1);
}

TEST_F(StartConditions, SessionsAndTutorialWaitForTheirEvents) {
    app->sessionNumber = 2;
    auto set = Set({{4, 3}, {5, 0}});
    set.Start();
    // The number already satisfies the condition, but it arrives with a merged state, which does
    // not make the condition look at it.
    app->sessionNumber = 3;
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::merged);
    tutorial->completed = true;
    tutorial->TutorialCompleted.Raise();
    EXPECT_FALSE(set.IsReached()) << "only a session start counts sessions";
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    EXPECT_TRUE(set.IsReached());
    // Both conditions let go of their events once met, so the adapters keep no handlers of a
    // finished set.
    EXPECT_EQ(app->SessionStateChanged.Count(), 0u);
    EXPECT_EQ(tutorial->TutorialCompleted.Count(), 0u);
}

TEST_F(StartConditions, DateUtcMovesByTheOffsetTakenAtItsStart) {
    struct Case {
        const char* name;
        std::chrono::seconds offset;
        std::uint32_t value;
        DateTime expected;
    };
    // Two moments close to a boundary: the offsets push the first back into the old year and the
    // second on into February.
    const std::uint32_t newYear = Unix(sys_days{year(2024) / 1 / 1});
    const std::uint32_t monthEnd = Unix(sys_days{year(2024) / 1 / 31}, 20h);
    // Worked example: 31 January 20:00 UTC plus 14 hours is 1 February 10:00 local. With -05:30, 1
    // January 00:00 becomes 31 December 18:30.
    const Case cases[] = {
        {"+02:00", 2h, newYear, DateTime{local_days{year(2024) / 1 / 1} + 2h}},
        {"-05:30", -(5h + 30min), newYear, DateTime{local_days{year(2023) / 12 / 31} + 18h + 30min}},
        {"+14:00 across midnight and the month end", 14h, monthEnd, DateTime{local_days{year(2024) / 2 / 1} + 10h}},
        {"-12:00", -12h, monthEnd, DateTime{local_days{year(2024) / 1 / 31} + 8h}},
        {"+05:45 across midnight and the month end", 5h + 45min, monthEnd,
         DateTime{local_days{year(2024) / 2 / 1} + 1h + 45min}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetUtcOffset(c.offset);
        // Earlier than all the dates in the table, so no condition is met as it starts.
        clock.Set(QTime::UtcTime{sys_days{year(2023) / 12 / 1}});
        EventStartConditionDateUtc utc(c.value);
        EventStartConditionDateLocal local(c.value);
        utc.Start();
        local.Start();
        DateTime date;
        ASSERT_TRUE(utc.TryGetStartDate(date));
        EXPECT_EQ(date, c.expected);
        ASSERT_TRUE(local.TryGetStartDate(date));
        // The local condition takes the same number as wall clock time and adds no offset,
        // whatever the zone.
        EXPECT_EQ(date, DateTimeExt::FromUnixTimestamp(c.value));
        clock.SetUtcOffset(0s);  // a later change of zone does not move a started condition
        ASSERT_TRUE(utc.TryGetStartDate(date));
        EXPECT_EQ(date, c.expected);

        // Just before the local moment it waits; at it, it is reached.
        clock.SetUtcOffset(c.offset);
        // Local time minus the offset gives UTC. For +02:00 the expected 02:00 local is midnight
        // UTC, so the clock stands at 23:59:58, and the four seconds run below end two seconds
        // past the moment.
        clock.Set(QTime::UtcTime{std::chrono::floor<QTime::Ticks>(c.expected.time_since_epoch()) - c.offset - 2s});
        EventStartConditionDateUtc waiting(c.value);
        waiting.Start();
        EXPECT_FALSE(waiting.IsReached());
        Run(4s);
        EXPECT_TRUE(waiting.IsReached());
    }
}

TEST_F(StartConditions, DaysCountFromTheInstallDaysStartHour) {
    struct Case {
        const char* name;
        core::DateTime install;
        std::uint32_t days;
        DateTime expected;
    };
    // The time of day of the install is dropped and the days are added to its date, with the start
    // at 07:00. An install on 10 March at 15:42 with 3 days gives 13 March 07:00, not 15:42. The
    // other rows cross a month, a leap day and a year.
    const Case cases[] = {
        {"worked example", core::DateTime::FromFields(2024, 3, 10, 15, 42), 3,
         DateTime{local_days{year(2024) / 3 / 13} + 7h}},
        {"same day", core::DateTime::FromFields(2024, 3, 10, 15, 42), 0,
         DateTime{local_days{year(2024) / 3 / 10} + 7h}},
        {"just before midnight", core::DateTime::FromFields(2024, 3, 9, 23, 59, 59), 1,
         DateTime{local_days{year(2024) / 3 / 10} + 7h}},
        {"across 29 February", core::DateTime::FromFields(2024, 2, 28, 15, 0), 2,
         DateTime{local_days{year(2024) / 3 / 1} + 7h}},
        {"across 28 February", core::DateTime::FromFields(2023, 2, 28, 10, 0), 1,
         DateTime{local_days{year(2023) / 3 / 1} + 7h}},
        {"31 December", core::DateTime::FromFields(2023, 12, 31, 22, 0), 1,
         DateTime{local_days{year(2024) / 1 / 1} + 7h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->installDate = c.install;
        // The test clock has no UTC offset here, so the local time can be used as UTC directly.
        // Ten seconds before the moment, and twenty are run.
        clock.Set(QTime::UtcTime{std::chrono::floor<QTime::Ticks>(c.expected.time_since_epoch()) - 10s});
        EventStartConditionDays days(c.days, app);
        days.Start();
        EXPECT_FALSE(days.IsReached());
        DateTime date;
        EXPECT_FALSE(days.TryGetStartDate(date)) << "only date conditions report a start date";
        Run(20s);
        EXPECT_TRUE(days.IsReached());
    }
    // The worked example's day 0 is reached at once in the afternoon of the install.
    app->installDate = core::DateTime::FromFields(2024, 3, 10, 15, 42);
    // 16:00 is past 07:00 of the install day, so Start itself must reach the condition, without a
    // frame.
    clock.Set(QTime::UtcTime{sys_days{year(2024) / 3 / 10} + 16h});
    EventStartConditionDays zero(0, app);
    zero.Start();
    EXPECT_TRUE(zero.IsReached());
}

TEST_F(StartConditions, AConditionDestroyedWhileWaitingLeavesNoTimer) {
    {
        EventStartConditionDateLocal waiting(DateTimeExt::ToUnixTimestamp(QTime::Now() + 60s));
        waiting.Start();
        // Proves that a timer really is pending, as otherwise the zero after the block would mean
        // nothing.
        EXPECT_EQ(EventsTimerBehaviour::Instance()->TimersCount(), 1u);
    }
    EXPECT_EQ(EventsTimerBehaviour::Instance()->TimersCount(), 0u);
    // Runs past the moment the condition waited for: a callback left behind would now reach into a
    // destroyed object.
    Run(120s);
}

}  // namespace
}  // namespace events_core
