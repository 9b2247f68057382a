// The reminders running map events propose, and the deep link that opens an event's screen.
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"
#include "modules/events_map/MapSimple/Features/MapSimpleFeatures.hpp"
#include "modules/events_map/tests/MapSimpleTestFixture.hpp"

namespace events_map::maptest {
namespace {

// Builds a moment from calendar parts, so the tables below can be read as dates. The day goes
// through sys_days, which lets the hours and minutes be added to it as plain durations.
QTime::UtcTime At(int y, unsigned m, unsigned d, int h, int min) {
    return QTime::UtcTime{std::chrono::sys_days{std::chrono::year(y) / m / d} + std::chrono::hours(h) +
                          std::chrono::minutes(min)};
}

class MapFeatures : public MapEventFixture {
protected:
    // A running event with full UI, started now; `wins` levels already won.
    std::shared_ptr<MapSimpleEvent> Running(std::uint32_t id, std::uint32_t duration, int wins = 0) {
        // The list is added to and then sent whole, because an entry missing from SetEvents counts
        // as having vanished from the configuration. Events started earlier in a test therefore
        // stay configured.
        configs.push_back(Config(id, duration));
        controller->SetEvents(configs);
        auto ev = Event(id);
        // One stage of five levels: `wins` has to stay below 5, or the event would complete and no
        // longer be running.
        RegisterAll(*ev, Balance({5}));
        events_core::EventPlayRequest request;
        request.EventType = 108;
        request.EventId = id;
        for (int i = 0; i < wins; ++i) controller->Levels().EventLevelCompleted(request, 10, std::nullopt);
        return ev;
    }
    // Reduces the proposals to pairs of id and time, in the order the feature returns them. A
    // missing list and an empty one both come back as an empty vector.
    std::vector<std::pair<std::string, std::uint32_t>> Notifications() {
        auto feature = controller->GetFeature<events_core::IEventTypeFeatureNotifications>();
        std::vector<std::pair<std::string, std::uint32_t>> result;
        const auto list = feature->GetNotifications();
        if (!list) return result;
        for (const auto& n : *list) result.emplace_back(n.NotificationId, static_cast<std::uint32_t>(n.TimeUnixSec));
        return result;
    }
    // Returns what the feature answers, which is true only if a screen was really opened and not
    // merely if the link was understood.
    bool Open(const std::string& link) {
        auto feature = controller->GetFeature<events_core::IEventTypeFeatureDeeplink>();
        return feature->TryOpenByDeeplink(events_core::EventDeeplink(link));
    }
    // The entries last sent to the controller. A test that wants an event to vanish has to take it
    // out of here, or the next Running call sends it again.
    std::vector<events_core::MasterConfigEvent> configs;
};

// These ids are compared letter for letter with what the feature returns, so they must change
// together with it.
constexpr const char* Start = "map_simple_notiffication_start_";
constexpr const char* Last = "map_simple_notiffication_1dayleft_";
constexpr const char* Day2 = "map_simple_notiffication_day2_";
constexpr const char* Left3 = "map_simple_notiffication_3daysleft_";
constexpr const char* Left5 = "map_simple_notiffication_5daysleft_";

TEST_F(MapFeatures, NotificationsOfOneEventAcrossTheCalendar) {
    using List = std::vector<std::pair<std::string, std::uint32_t>>;
    struct Case {
        const char* name;
        QTime::UtcTime start;
        std::uint32_t duration;
        int wins;
        // The order counts, since whole lists are compared. It goes by kind (start, last day,
        // second day, three left, five left) and not by time, so the reminder for the 14th stands
        // before the one for the 12th.
        List expected;
    };
    const std::uint32_t week = 7 * 86400;
    // The start reminder comes one hour after the start but not before 08:30: a start at 09:00
    // gives 10:00, one at 07:00 gives 08:30, and one at 20:30 gives none. The others fall at
    // 18:58. A week from the 10th ends on the 17th, so three days left is the 14th and five days
    // left the 12th. The last-day reminder appears only in the rows with a level won, and takes
    // the latest 18:58 before the end: an end at 18:57 on the 13th gives the 12th, an end at 18:59
    // gives the 13th itself.
    const Case cases[] = {
        {"started today, asked at 20:30",
         At(2026, 3, 10, 20, 30),
         week,
         0,
         {{Day2, Unix(At(2026, 3, 11, 18, 58))},
          {Left3, Unix(At(2026, 3, 14, 18, 58))},
          {Left5, Unix(At(2026, 3, 12, 18, 58))}}},
        {"started 07:00, asked at 07:00",
         At(2026, 3, 10, 7, 0),
         week,
         0,
         {{Start, Unix(At(2026, 3, 10, 8, 30))},
          {Day2, Unix(At(2026, 3, 11, 18, 58))},
          {Left3, Unix(At(2026, 3, 14, 18, 58))},
          {Left5, Unix(At(2026, 3, 12, 18, 58))}}},
        {"a week from 09:00 with a level won",
         At(2026, 3, 10, 9, 0),
         week,
         1,
         {{Start, Unix(At(2026, 3, 10, 10, 0))},
          {Last, Unix(At(2026, 3, 16, 18, 58))},
          {Day2, Unix(At(2026, 3, 11, 18, 58))},
          {Left3, Unix(At(2026, 3, 14, 18, 58))},
          {Left5, Unix(At(2026, 3, 12, 18, 58))}}},
        {"over the month end",
         At(2026, 3, 30, 9, 0),
         3 * 86400,
         1,
         {{Start, Unix(At(2026, 3, 30, 10, 0))},
          {Last, Unix(At(2026, 4, 1, 18, 58))},
          {Day2, Unix(At(2026, 3, 31, 18, 58))}}},
        {"the 29th of February",
         At(2028, 2, 28, 12, 0),
         2 * 86400,
         0,
         {{Start, Unix(At(2028, 2, 28, 13, 0))}, {Day2, Unix(At(2028, 2, 29, 18, 58))}}},
        {"no 29th of February",
         At(2027, 2, 28, 12, 0),
         2 * 86400,
         0,
         {{Start, Unix(At(2027, 2, 28, 13, 0))}, {Day2, Unix(At(2027, 3, 1, 18, 58))}}},
        {"ending just before 18:58",
         At(2026, 3, 10, 9, 0),
         3 * 86400 + 9 * 3600 + 57 * 60,
         1,
         {{Start, Unix(At(2026, 3, 10, 10, 0))},
          {Last, Unix(At(2026, 3, 12, 18, 58))},
          {Day2, Unix(At(2026, 3, 11, 18, 58))}}},
        {"ending just after 18:58",
         At(2026, 3, 10, 9, 0),
         3 * 86400 + 9 * 3600 + 59 * 60,
         1,
         {{Start, Unix(At(2026, 3, 10, 10, 0))},
          {Last, Unix(At(2026, 3, 13, 18, 58))},
          {Day2, Unix(At(2026, 3, 11, 18, 58))}}},
        {"started at 23:30: one hour on is another day",
         At(2026, 3, 10, 23, 30),
         86400,
         0,
         {{Day2, Unix(At(2026, 3, 11, 18, 58))}}},
    };
    // Each case gets an id of its own, from 101 up, so the finished record of an earlier case
    // can't touch the next event.
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        // The previous case's event vanishes and is gone after a restart.
        configs.clear();
        controller->SetEvents(std::nullopt);
        Restart();
        // The clock is set before the event is created, because an event without a start condition
        // starts at the current time. The cases also jump backwards, from 2028 to 2027 and then to
        // 2026, which is why the old event has to be gone first.
        clock.Set(c.start);
        Running(++id, c.duration, c.wins);
        EXPECT_EQ(Notifications(), c.expected) << c.name;
    }
}

TEST_F(MapFeatures, TheDayIsTheLocalOneWhenItChangedAtMidnightBeforeUtc) {
    // 22:30 UTC is 01:30 of the next day three hours east: that next day is "today".
    clock.SetUtcOffset(std::chrono::hours(3));
    clock.Set(At(2026, 3, 10, 22, 30));
    Running(42, 86400);
    const auto list = Notifications();
    ASSERT_FALSE(list.empty());
    // One hour after 01:30 local time is 02:30, too early, so the reminder moves to 08:30 of the
    // local day, the 11th. The expected value is built from that local clock reading with no
    // offset taken away.
    EXPECT_EQ(list[0], (std::pair<std::string, std::uint32_t>{Start, Unix(At(2026, 3, 11, 8, 30))}));
    clock.SetUtcOffset({});
}

TEST_F(MapFeatures, OneNotificationADayOverTwoEventsAndNoneForTheSeenOrTheIdle) {
    clock.Set(At(2026, 3, 10, 9, 0));
    // No configuration has been given yet, so there is no event to remind of.
    EXPECT_TRUE(Notifications().empty());
    Running(42, 7 * 86400);
    // Both events start at the same moment with the same length, so they want the same four days:
    // the 10th, 11th, 12th and 14th. The first one takes them and nothing is left for 43.
    Running(43, 7 * 86400);
    const auto list = Notifications();
    ASSERT_EQ(list.size(), 4u) << "the second event's days are all taken";
    const auto all = controller->GetFeature<events_core::IEventTypeFeatureNotifications>()->GetNotifications();
    for (const auto& n : *all) EXPECT_EQ(n.EventId, 42u);
    // The title is a text key made from the notification kind, without the event id that ends
    // NotificationId.
    EXPECT_EQ((*all)[0].Title, "um_map_simple_notiffication_start_title");
    EXPECT_EQ((*all)[0].EventType, 108u);

    // The next day the start notification is gone: the event started yesterday.
    clock.Set(At(2026, 3, 11, 9, 0));
    // Only the clock has moved since the last call, so the list has to be worked out anew from the
    // current time each time it is asked for.
    for (const auto& [name, time] : Notifications()) EXPECT_NE(name, Start);

    // An event whose screen was opened proposes no start notification.
    clock.Set(At(2026, 3, 20, 9, 0));
    // The runs of 42 and 43 ended on the 17th, so on the 20th a start reminder could only come
    // from 44 or, further down, from 45.
    auto seen = Running(44, 7 * 86400);
    // Setting the flag directly has the same effect on the reminders as opening the screen,
    // without needing the UI here.
    seen->MetaData().Flags |= MapSimpleEventFlags::ScreenShown;
    auto idle = Config(45, 7 * 86400);
    configs.push_back(idle);
    controller->SetEvents(configs);  // no packages: not Active, nothing proposed
    for (const auto& [name, time] : Notifications()) EXPECT_NE(name, Start);
}

TEST_F(MapFeatures, TheDeepLinkOpensOnlyAReadyRunningEventAndIsAlwaysReported) {
    clock.Set(At(2026, 3, 10, 9, 0));
    // Event 41 is placed first on purpose: a link without an id must pass over it and find 42, the
    // first one that is ready.
    configs.push_back(Config(41, 86400));
    controller->SetEvents(configs);  // 41 waits for its packages
    Running(42, 86400);
    // Asks the capture again at each call, so the counts below include the reports made since the
    // last check.
    const auto reports = [&] { return analytics.capture->Named("lo_deeplink"); };

    EXPECT_TRUE(Open("game://map?eventid=42"));
    EXPECT_EQ(ui->opened, (std::vector<std::uint32_t>{42}));
    EXPECT_EQ(ui->placements, (std::vector<std::string>{"g_event_reminder"}));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].params.dump().find("game://map?eventid=42") != std::string::npos, true);

    // A link to this event type that can't be followed is still reported. These two failures bring
    // the count from 1 to 3.
    EXPECT_FALSE(Open("game://map?eventid=41")) << "its packages are not registered";
    EXPECT_FALSE(Open("game://map?eventid=7")) << "unknown";
    EXPECT_EQ(reports().size(), 3u);

    EXPECT_TRUE(Open("game://map")) << "the first ready event";
    EXPECT_EQ(ui->opened.back(), 42u);
    EXPECT_FALSE(Open("game://tournaments?eventid=42"));
    EXPECT_FALSE(Open("not a link"));
    EXPECT_EQ(reports().size(), 4u) << "links for other targets are not ours to report";

    // The event ran for 86400 seconds from 09:00 on the 10th, so 09:01 the next day is one minute
    // past its end.
    clock.Set(At(2026, 3, 11, 9, 1));
    EXPECT_FALSE(Open("game://map?eventid=42")) << "over";
    ui->openResult = false;
    // The clock goes back into the event's run, so the refusing screen is the only reason left for
    // the failure. Together with the link to the event that was over, this brings the reports from
    // 4 to 6.
    clock.Set(At(2026, 3, 10, 10, 0));
    EXPECT_FALSE(Open("game://map")) << "the screen did not open";
    EXPECT_EQ(reports().size(), 6u);
}

}  // namespace
}  // namespace events_map::maptest
