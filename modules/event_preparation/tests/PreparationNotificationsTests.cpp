// The reminders of running preparation events: their days and times on the local calendar, one a
// day with the lowest priority winning, and the events that get none.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/event_preparation/tests/PreparationServedFixture.hpp"

namespace event_preparation::testing {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Local wall-clock seconds of a date and time (the test zone is UTC, so local and UTC agree).
std::int64_t At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    // sys_days counts days from 1970-01-01, leap days included. A day beyond the end of its month
    // does not fail but runs on into the next month, so a mistyped date shows up as a shifted
    // expectation.
    const auto days = std::chrono::sys_days{year(y) / month(m) / day(d)};
    return std::chrono::duration_cast<std::chrono::seconds>(days.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
}

std::string Format(std::int64_t t) {
    const std::chrono::sys_seconds time{std::chrono::seconds(t)};
    // Flooring to whole days splits the time into a date and the seconds since midnight, from
    // which the hours and minutes are taken. Seconds are dropped: 15:20:40 prints as 15:20, so
    // expectations hold to the minute.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const auto since = (time - days).count();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(since / 3600), static_cast<long long>(since % 3600 / 60));
    return text;
}

class PreparationNotifications : public PreparationServedTest {
protected:
    const char* Name() const override { return "notifications"; }
    void SetNow(std::int64_t t) { clock.Set(QTime::UtcTime{std::chrono::seconds(t)}); }
    // Overwrites the times kept in the event's data, which lets one downloaded event serve every
    // row of a table without a new configuration. The data holds 32-bit seconds, hence the casts.
    static void Times(PreparationEvent& ev, std::int64_t start, std::int64_t finish) {
        ev.EventData().SetStartTime(static_cast<std::uint32_t>(start));
        ev.EventData().SetFinishTime(static_cast<std::uint32_t>(finish));
    }
    // Gives each reminder as "date time id" in the order the feature returns them. That order is
    // not by time, and the comparisons depend on it.
    std::vector<std::string> Reminders() {
        auto feature = controller->GetFeature<events_core::IEventTypeFeatureNotifications>();
        const auto list = feature->GetNotifications();
        std::vector<std::string> result;
        // No list at all and an empty list are different answers: the first becomes the single
        // entry "none", the second an empty vector.
        if (!list) return {"none"};
        for (const auto& n : *list) {
            EXPECT_EQ(n.EventType, 101u);
            result.push_back(Format(n.TimeUnixSec) + " " + n.NotificationId);
        }
        return result;
    }
};

// These ids are compared whole, so their spelling has to match the code that builds the
// notifications letter for letter.
constexpr const char* S = "holiday_notiffication_start_";
constexpr const char* L1 = "holiday_notiffication_1dayleft_";
constexpr const char* D2 = "holiday_notiffication_day_2_";
constexpr const char* L3 = "holiday_notiffication_3daysleft_";
constexpr const char* L5 = "holiday_notiffication_5daysleft_";

std::string R(const char* when, const char* id) { return std::string(when) + " " + id; }

// Everything is derived from `now`, the start and the finish. One event is reused for all rows, so
// each row sets all of its inputs again.
TEST_F(PreparationNotifications, RemindersFallOnTheirDaysAndTimes) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // `expected` lists the reminders in the feature's order: start, last day, second day, three
    // days, five days. One that is dropped leaves no gap.
    struct Case {
        const char* name;
        std::int64_t now, start, finish;
        bool screenShown;
        std::vector<std::string> expected;
    };
    // The start day is 10 May, so the second-day reminder belongs to 11 May at 17:58, whatever the
    // hour of the start.
    const std::int64_t start = At(2026, 5, 10, 5);
    // A finish at 12:00 comes before that day's 17:58, so the last usable reminder time is 19 May.
    // The other two count back from there: 19 - 3 = 16 and 19 - 5 = 14.
    const std::int64_t noon = At(2026, 5, 20, 12);
    // The start reminder goes out at 08:30, or an hour from now when that has passed (14:20 gives
    // 15:20), and is left out in the evening or once the screen was seen. A finish at 20:00 moves
    // the last day to 20 May, but one at exactly 17:58 does not, as the reminder must come before
    // the end. Month ends follow the calendar: from 1 March, three days back is 27 February in
    // 2024 and 26 February in 2023.
    const std::vector<Case> cases = {
        {"start day early",
         At(2026, 5, 10, 6, 10),
         start,
         noon,
         false,
         {R("2026-05-10 08:30", S), R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3),
          R("2026-05-14 17:58", L5)}},
        {"start day afternoon",
         At(2026, 5, 10, 14, 20, 40),
         start,
         noon,
         false,
         {R("2026-05-10 15:20", S), R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3),
          R("2026-05-14 17:58", L5)}},
        {"start day evening",
         At(2026, 5, 10, 20, 30),
         start,
         noon,
         false,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"start day late",
         At(2026, 5, 10, 23, 15),
         start,
         noon,
         false,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"start day 23:59",
         At(2026, 5, 10, 23, 59),
         start,
         noon,
         false,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"screen seen",
         At(2026, 5, 10, 6, 10),
         start,
         noon,
         true,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"ending in the evening",
         At(2026, 5, 11, 0, 0),
         start,
         At(2026, 5, 20, 20),
         false,
         {R("2026-05-20 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-17 17:58", L3), R("2026-05-15 17:58", L5)}},
        {"ending at the reminder time",
         At(2026, 5, 11, 0, 0),
         start,
         At(2026, 5, 20, 17, 58),
         false,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"two days: the last day wins",
         At(2026, 5, 10, 21, 0),
         start,
         At(2026, 5, 12, 12),
         false,
         {R("2026-05-11 17:58", L1)}},
        {"past reminders are dropped", At(2026, 5, 17, 9, 0), start, noon, false, {R("2026-05-19 17:58", L1)}},
        {"ending on a month's first day",
         At(2026, 5, 21, 9, 0),
         At(2026, 5, 20, 5),
         At(2026, 6, 1, 12),
         false,
         {R("2026-05-31 17:58", L1), R("2026-05-21 17:58", D2), R("2026-05-28 17:58", L3), R("2026-05-26 17:58", L5)}},
        {"across 2024-02-29",
         At(2024, 2, 21, 9, 0),
         At(2024, 2, 20, 5),
         At(2024, 3, 2, 12),
         false,
         {R("2024-03-01 17:58", L1), R("2024-02-21 17:58", D2), R("2024-02-27 17:58", L3), R("2024-02-25 17:58", L5)}},
        {"across 2023-02-28",
         At(2023, 2, 21, 9, 0),
         At(2023, 2, 20, 5),
         At(2023, 3, 2, 12),
         false,
         {R("2023-03-01 17:58", L1), R("2023-02-21 17:58", D2), R("2023-02-26 17:58", L3), R("2023-02-24 17:58", L5)}},
        {"the start day at 00:00",
         At(2026, 5, 10, 0, 0),
         start,
         noon,
         false,
         {R("2026-05-10 08:30", S), R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3),
          R("2026-05-14 17:58", L5)}},
        // The clock set back before the start: no start reminder, nothing before the start.
        {"clock set back",
         At(2026, 5, 9, 20, 0),
         At(2026, 5, 10, 19),
         noon,
         false,
         {R("2026-05-19 17:58", L1), R("2026-05-11 17:58", D2), R("2026-05-16 17:58", L3), R("2026-05-14 17:58", L5)}},
        {"finished by time", At(2026, 5, 20, 12, 0), start, noon, false, {}},
    };
    for (const auto& c : cases) {
        // The clock has to be set before Reminders is called, since past reminders are dropped
        // against it: on 17 May at 09:00 those of 11, 14 and 16 May are gone and the one of 19 May
        // is left.
        SetNow(c.now);
        Times(*ev, c.start, c.finish);
        ev->EventData().SetIsEventScreenShown(c.screenShown);
        // The row whose clock equals the finish expects an empty list and not "none": the event
        // still exists, it just has nothing left to announce.
        EXPECT_EQ(Reminders(), c.expected) << c.name;
    }
}

// Both events are compared day by day, so a reminder of one can push out a reminder of the other.
TEST_F(PreparationNotifications, EventsNotReadyOrWonGetNoneAndOneDayKeepsOneReminder) {
    PreparationEvent* ev = Downloaded();
    ASSERT_NE(ev, nullptr);
    // A second event over the same downloaded packages.
    auto other = ev->Config();
    other.Meta.EventId += 1;
    SetEvents({ev->Config(), other});
    // Fetched again after the new list, so the test does not depend on the earlier pointer.
    ev = Event(ev->Config().Meta.EventId);
    PreparationEvent* second = Event(other.Meta.EventId);
    ASSERT_NE(second, nullptr);
    // The second event names packages that are already in the cache, so its balance is ready
    // without waiting for a download.
    ASSERT_TRUE(second->IsBalancePrepared());
    // At 21:00 on the start day no start reminder is due, which leaves four per event, on 11, 14,
    // 16 and 19 May.
    SetNow(At(2026, 5, 10, 21, 0));
    Times(*ev, At(2026, 5, 10, 5), At(2026, 5, 20, 12));
    Times(*second, At(2026, 5, 10, 5), At(2026, 5, 20, 12));
    // Equal priorities: the first event keeps each day.
    const auto both = Reminders();
    // Eight candidates share four days, and one is kept for each day.
    EXPECT_EQ(both.size(), 4u);
    auto feature = controller->GetFeature<events_core::IEventTypeFeatureNotifications>();
    const auto firstOnly = feature->GetNotifications();
    ASSERT_TRUE(firstOnly);
    for (const auto& n : *firstOnly) EXPECT_EQ(n.EventId, ev->EventId());
    // A shorter second event: its last day beats the first event's day-2 reminder on 05-11.
    Times(*second, At(2026, 5, 10, 5), At(2026, 5, 12, 12));
    // The second event now ends on 12 May at 12:00, so its last day is 11 May, and this outranks a
    // second-day reminder. Its reminders for three and five days would fall before `now`. The
    // first event keeps 19, 16 and 14 May.
    const auto list = *feature->GetNotifications();
    std::vector<std::string> days;
    // The id is written as an offset from the first event, so 0 is the first event and 1 the
    // second.
    for (const auto& n : list) days.push_back(Format(n.TimeUnixSec) + " " + std::to_string(n.EventId - ev->EventId()));
    EXPECT_EQ(days, (std::vector<std::string>{"2026-05-19 17:58 0", "2026-05-16 17:58 0", "2026-05-14 17:58 0",
                                              "2026-05-11 17:58 1"}));
    // A won event gets none.
    second->EventData().SetIsWin(true);
    ev->EventData().SetIsWin(true);
    // Won events are still in the list of events, so the answer is an empty list; compare the last
    // check, where no event is left and there is no list.
    EXPECT_EQ(Reminders(), std::vector<std::string>{});
    // No events: no list.
    SetEvents({});
    EXPECT_EQ(Reminders(), std::vector<std::string>{"none"});
}

// The balance is given by hand while the packages were not downloaded. That alone must not be
// enough for reminders, because the event could not be played yet.
TEST_F(PreparationNotifications, AnEventWithoutItsPackagesGetsNone) {
    Start(Core());
    SetEvents({MakeConfig(3)});
    ASSERT_NE(Event(3), nullptr);
    GiveBalance(*Event(3), MakeSegment(3));
    EXPECT_EQ(Reminders(), std::vector<std::string>{});
}

}  // namespace
}  // namespace event_preparation::testing
