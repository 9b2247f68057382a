// The postcard reminders and deep link over running events.
#include <gtest/gtest.h>

#include "modules/events_postcard/Features/PostcardFeatures.hpp"
#include "modules/events_postcard/tests/support/PostcardEventsFixture.hpp"

namespace events_postcard {
namespace {

namespace tp = testpackages;

// Local-clock seconds of a wall-clock date and time.
std::uint32_t At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
    // The date is counted as days since 1970 with no time zone applied, so times compare by plain
    // arithmetic: 2024-03-10 08:30 is 19792 * 86400 + 30600 = 1710059400.
    const auto days = std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d));
    return static_cast<std::uint32_t>(days.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60);
}

class PostcardFeaturesTest : public testevents::PostcardEventsFixture {
protected:
    // A running event with its full UI, then dated as the case says.
    std::shared_ptr<PostcardEvent> Running(std::uint32_t id, std::uint32_t start, std::uint32_t duration, bool played,
                                           bool screenShown) {
        // The event must be live before its dates are replaced: packages are placed, the start
        // conditions are reported as met, the downloads finish and validation is allowed, which
        // together give the full UI asserted below. The 40 days only carry it through this setup.
        auto ev = Configure(id, 40 * 86400);
        PlaceAll(id, tp::Balance({9, 16}));
        ev->StateController().OnConditionsReached();
        Downloaded(*ev);
        Packages(*ev).Packages().AllowValidations();
        EXPECT_TRUE(ev->IsCanShowFullUi());
        auto& meta = ev->MetaData();
        meta.StartDate = start;
        meta.Duration = duration;
        // The flag is only added here, so a test that reuses the event has to clear ScreenShown
        // itself.
        if (screenShown) meta.SetFlag(PostcardEventFlags::ScreenShown);
        if (played) Progress(*ev).SetCurrentLevelIndexGlobal(1);
        return ev;
    }
    std::vector<std::pair<std::string, std::int64_t>> Notifications() {
        PostcardFeatureNotifications feature(*controller);
        std::vector<std::pair<std::string, std::int64_t>> list;
        // An absent answer and an empty one both come out as an empty list, so an expected {}
        // accepts either.
        if (const auto found = feature.GetNotifications())
            for (const auto& n : *found) list.emplace_back(n.NotificationId, n.TimeUnixSec);
        return list;
    }
};

TEST_F(PostcardFeaturesTest, OneReminderADayAtItsTimes) {
    using List = std::vector<std::pair<std::string, std::int64_t>>;
    struct Case {
        const char* name;
        std::uint32_t start, duration, now;
        bool played, screenShown;
        List expected;
    };
    // The start reminder is due an hour after the current time, moved to 08:30 when that is
    // earlier and dropped when it is past 20:58. At 06:20 the hour gives 07:20, so 08:30; at 19:58
    // it gives 20:58, which still counts; at 21:40 it gives 22:40, so nothing. An event started
    // the day before gets none.
    const std::uint32_t day = 86400;
    // The other reminders fall at 18:58. For ten days from 20 February 2024 10:00 the finish is 1
    // March 10:00: d2 comes the day after the start (21 February), 5l five days before the finish
    // date (25 February) and 3l three days before it (27 February). 1l takes the finish day if the
    // event ends after 18:58, otherwise the day before, and needs a completed level. Times already
    // behind the clock are dropped.
    const std::vector<Case> cases{
        {"started 21:30: an hour later is past 20:58",
         At(2024, 3, 10, 21, 30),
         2 * day,
         At(2024, 3, 10, 21, 40),
         false,
         false,
         {}},
        {"started 06:10: moved to 08:30",
         At(2024, 3, 10, 6, 10),
         2 * day,
         At(2024, 3, 10, 6, 20),
         false,
         false,
         {{"postcard_notiffication_start_1", At(2024, 3, 10, 8, 30)}}},
        {"19:58 gives 20:58, still in",
         At(2024, 3, 10, 6, 0),
         2 * day,
         At(2024, 3, 10, 19, 58),
         false,
         false,
         {{"postcard_notiffication_start_1", At(2024, 3, 10, 20, 58)}}},
        {"19:59 gives 20:59, out", At(2024, 3, 10, 6, 0), 2 * day, At(2024, 3, 10, 19, 59), false, false, {}},
        {"started at midnight",
         At(2024, 2, 29),
         2 * day,
         At(2024, 2, 29),
         false,
         false,
         {{"postcard_notiffication_start_1", At(2024, 2, 29, 8, 30)}}},
        {"started yesterday", At(2024, 3, 9, 10), 2 * day, At(2024, 3, 10, 10), false, false, {}},
        {"the last day: finishes after 18:58",
         At(2024, 3, 10, 20),
         2 * day,
         At(2024, 3, 10, 21),
         true,
         true,
         {{"postcard_notiffication_1l_1", At(2024, 3, 12, 18, 58)}}},
        {"the last day: finishes before 18:58, the day before",
         At(2024, 3, 10, 10),
         2 * day,
         At(2024, 3, 10, 12),
         true,
         true,
         {{"postcard_notiffication_1l_1", At(2024, 3, 11, 18, 58)}}},
        {"the last day needs a completed level", At(2024, 3, 10, 10), 2 * day, At(2024, 3, 10, 12), false, true, {}},
        {"ten days over the leap day",
         At(2024, 2, 20, 10),
         10 * day,
         At(2024, 2, 20, 12),
         false,
         true,
         {{"postcard_notiffication_d2_1", At(2024, 2, 21, 18, 58)},
          {"postcard_notiffication_3l_1", At(2024, 2, 27, 18, 58)},
          {"postcard_notiffication_5l_1", At(2024, 2, 25, 18, 58)}}},
        {"ten days over a month end, some behind",
         At(2024, 4, 25, 10),
         10 * day,
         At(2024, 4, 29, 20),
         false,
         true,
         {{"postcard_notiffication_3l_1", At(2024, 5, 2, 18, 58)},
          {"postcard_notiffication_5l_1", At(2024, 4, 30, 18, 58)}}},
        {"six days: none of the three", At(2024, 3, 1, 10), 6 * day, At(2024, 3, 1, 12), false, true, {}},
        {"the clock set back before the start",
         At(2024, 3, 10, 10),
         10 * day,
         At(2024, 3, 8, 10),
         false,
         false,
         {{"postcard_notiffication_d2_1", At(2024, 3, 11, 18, 58)},
          {"postcard_notiffication_3l_1", At(2024, 3, 17, 18, 58)},
          {"postcard_notiffication_5l_1", At(2024, 3, 15, 18, 58)}}},
    };
    auto ev = Running(1, 0, 0, false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& meta = ev->MetaData();
        meta.StartDate = c.start;
        meta.Duration = c.duration;
        // The one event is reused, so the flag and the level index are set both ways for each row;
        // otherwise a shown screen or a played level would leak into the next.
        meta.Flags &= ~PostcardEventFlags::ScreenShown;
        if (c.screenShown) meta.SetFlag(PostcardEventFlags::ScreenShown);
        Progress(*ev).SetCurrentLevelIndexGlobal(c.played ? 1 : 0);
        now = c.now;
        EXPECT_EQ(Notifications(), c.expected);
    }
}

TEST_F(PostcardFeaturesTest, EventsShareTheDaysByPriority) {
    // Both finish on 2024-03-20: their Left3 days meet; the second has played, so its last day
    // (the 20th) is free, and its Left3 and Left5 lose to the first's.
    auto first = Running(1, At(2024, 3, 10, 10), 10 * 86400, false, true);
    // It ends on 20 March at 10:00, before 18:58 that day, so its last-day reminder goes to the
    // 19th. Its d2 is the 13th; the first event's d2, the 11th, is already past at the time set
    // below.
    auto second = Running(2, At(2024, 3, 12, 10), 8 * 86400, true, true);
    now = At(2024, 3, 12, 12);
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"postcard_notiffication_3l_1", At(2024, 3, 17, 18, 58)},
        {"postcard_notiffication_5l_1", At(2024, 3, 15, 18, 58)},
        {"postcard_notiffication_1l_2", At(2024, 3, 19, 18, 58)},
        {"postcard_notiffication_d2_2", At(2024, 3, 13, 18, 58)},
    };
    EXPECT_EQ(Notifications(), expected);
    // The second's last day now falls on the first's Left3 day and takes it.
    second->MetaData().Duration = 5 * 86400 + 8 * 3600 + 58 * 60 + 60;  // finishes 2024-03-17 18:59
    // From 12 March 10:00 the new length ends on 17 March at 18:59, one minute after the slot, so
    // the last-day reminder stays on the 17th. That day has room for one, and the first event's 3l
    // gives way.
    const auto list = Notifications();
    EXPECT_NE(
        std::find(list.begin(), list.end(),
                  std::make_pair(std::string("postcard_notiffication_1l_2"), std::int64_t{At(2024, 3, 17, 18, 58)})),
        list.end());
    for (const auto& [id, time] : list) EXPECT_NE(id, "postcard_notiffication_3l_1");
    (void)first;
}

TEST_F(PostcardFeaturesTest, TheLinkOpensTheNamedEventOrAnyAndIsReported) {
    auto ev = Running(4, now, 10 * 86400, false, false);
    auto waiting = Configure(5);  // its packages never register
    std::vector<std::uint32_t> opened;
    // The callback stands for opening the screen. Its true becomes the link's answer, and the list
    // shows which event was picked.
    PostcardFeatureDeeplink feature(*controller, [&](PostcardEvent& e, const std::string& placement) {
        EXPECT_EQ(placement, "g_event_reminder");
        opened.push_back(e.EventId());
        return true;
    });
    struct Case {
        const char* link;
        bool answer;
        std::vector<std::uint32_t> opened;
        const char* reportedId;  // none: nothing reported
    };
    // An id that is not a number falls back to an event that can open, while a number must match:
    // 5 exists but has no packages registered and 99 does not exist, so both fail and are still
    // reported with result 0. A link to another place is not reported at all.
    const std::vector<Case> cases{
        {"game://postcard?eventid=4", true, {4}, "pc4"}, {"game://postcard?eventid=abc", true, {4}, "pc4"},
        {"game://Postcard", true, {4}, "pc4"},           {"game://postcard?eventid=5", false, {}, ""},
        {"game://postcard?eventid=99", false, {}, ""},   {"game://map?eventid=4", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        opened.clear();
        analytics.capture->sent.clear();
        EXPECT_EQ(feature.TryOpenByDeeplink(events_core::EventDeeplink(std::string(c.link))), c.answer);
        EXPECT_EQ(opened, c.opened);
        const auto sent = analytics.capture->Named("lo_deeplink");
        if (!c.reportedId) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].params.at("id"), c.reportedId);
        EXPECT_EQ(sent[0].params.at("url"), c.link);
        EXPECT_EQ(sent[0].params.at("result"), c.answer ? 1 : 0);
    }
    // Past its finish the event no longer opens.
    now = static_cast<std::uint32_t>(ev->FinishDate());
    // The finish second itself is already too late: the clock was set to exactly that date.
    EXPECT_FALSE(feature.TryOpenByDeeplink(events_core::EventDeeplink(std::string("game://postcard"))));
    (void)waiting;
}

}  // namespace
}  // namespace events_postcard
