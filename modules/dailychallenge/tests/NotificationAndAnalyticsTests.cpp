/*
 * Checks the reminders handed to a notification adapter and the parameters of the analytics
 * events. For reminders, a test sets the local clock, lets a new controller answer one request and
 * inspects the list caught by a sink. For analytics, a test calls the static senders and reads the
 * recorded events back in the order they were sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Notifications/DailyChallengeNotificationController.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/qvr/HashValue.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;

// Stands in for the text lookup. A key it does not know gives empty text.
std::string DcTexts(const std::string& key) {
    if (key == "dc_notification_title") return "Daily challenge";
    if (key == "dc_notification_body") return "A new level is waiting";
    return {};
}

class DcNotificationSink final : public IDailyChallengeNotificationAdapter {
public:
    // The optional separates a controller that never called the adapter from one that passed on an
    // empty list.
    std::optional<std::vector<NotificationData>> last;
    void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) override { last = datas; }
};

class DcNotifications : public dc_test::DcFixture {
protected:
    // The clock must be set before this call, as the reminders are reckoned from it. The
    // missing-list check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value; callers get an empty list instead.
    std::vector<NotificationData> Build() {
        auto sink = std::make_shared<DcNotificationSink>();
        DailyChallengeNotificationController controller(sink, DcTexts);
        controller.OnNotificationRequest();
        EXPECT_TRUE(sink->last.has_value());
        return sink->last.value_or(std::vector<NotificationData>{});
    }
};

TEST_F(DcNotifications, SevenDailyRemindersWithStableIds) {
    SetLocal(2027, 3, 3, 14, 5, 33);
    const auto first = Build();
    ASSERT_EQ(first.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const auto& n = first[static_cast<std::size_t>(i)];
        // The id depends on the title key and the position, not on the date. A later request
        // therefore produces the same seven ids.
        EXPECT_EQ(n.Id, qvr::HashValue::Hash("dc_notification_title" + std::to_string(i)));
        // The first reminder falls one day after the request, at the same time down to the second:
        // asked on 3 March at 14:05:33, they run from 4 to 10 March.
        EXPECT_EQ(n.TimeToShow, DateTime::FromFields(2027, 3, 4 + i, 14, 5, 33));
        EXPECT_EQ(n.Title, "Daily challenge");
        EXPECT_EQ(n.Body, "A new level is waiting");
        EXPECT_EQ(n.LargeIcon, "dcnot3");
    }
    SetLocal(2027, 3, 9, 11, 0, 0);
    const auto second = Build();
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(second[i].Id, first[i].Id);
}

// The window includes 10:00:00 and ends before 22:00:00. Outside it only hour and minute are
// replaced, so 9:59:12 becomes 18:58:12, and the reminder still falls on the next day.
TEST_F(DcNotifications, HoursOutsideTenToTwentyTwoMoveTo1858KeepingTheSeconds) {
    struct Case {
        int hour, minute, second;
        int expectHour, expectMinute;
    } cases[] = {
        {10, 0, 0, 10, 0}, {21, 59, 59, 21, 59}, {9, 59, 12, 18, 58}, {22, 0, 0, 18, 58}, {23, 10, 7, 18, 58},
    };
    for (const auto& c : cases) {
        SetLocal(2027, 6, 10, c.hour, c.minute, c.second);
        const auto list = Build();
        ASSERT_EQ(list.size(), 7u);
        EXPECT_EQ(list[0].TimeToShow, DateTime::FromFields(2027, 6, 11, c.expectHour, c.expectMinute, c.second))
            << c.hour << ":" << c.minute;
    }
}

// 2027 is not a leap year, so the first reminder falls on 1 March. The icon follows the month of
// the reminder, not the month of the request.
TEST_F(DcNotifications, LateOnTheLastDayOfFebruaryTheMarchDaysGetTheMarchIcon) {
    SetLocal(2027, 2, 28, 23, 30, 0);
    const auto list = Build();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0].TimeToShow, DateTime::FromFields(2027, 3, 1, 18, 58, 0));
    for (const auto& n : list) EXPECT_EQ(n.LargeIcon, "dcnot3");
}

using DcAnalytics = dc_test::DcFixture;

TEST_F(DcAnalytics, EveryDcEventEndsWithTheModuleVersion) {
    DailyChallengeAnalytics::DailyChallengeCalendarShow(ShowCalendarPlacement::awards, LoadingState::local);
    DailyChallengeAnalytics::DailyChallengeBanner(LoadingState::ready);
    DailyChallengeAnalytics::DailyChallengeError(ErrorCode::ContentIsNotValid, "FileId=0", ErrorType::dc_content);
    DailyChallengeAnalytics::DailyChallengeDownloadCatalogFinished(1609459200u, 1733011200u, true, "");
    DailyChallengeAnalytics::DailyChallengeLoseScreen({}, -5, "12", DateTime::FromFields(2026, 5, 1), SelectedDay::past,
                                                      -3);
    DailyChallengeAnalytics::DailyChallengeCalendarPlay({});
    Analytics::SendGameHandledException("ModuleData", HandledExceptionReason::parse_error);
    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 7u);
    for (const auto& e : events) {
        // This event carries the version under another name, so it is checked separately and skips
        // the checks below.
        if (e.id == "game_handled_exception") {
            EXPECT_FALSE(e.params.contains("module_ver"));
            EXPECT_EQ(e.params["version"], "3.1.4");
            continue;
        }
        // An ASSERT, because stepping back from end() needs at least one parameter. The position
        // check also relies on the parameters keeping the order in which they were added.
        ASSERT_FALSE(e.params.empty()) << e.id;
        EXPECT_EQ(std::prev(e.params.end()).key(), "module_ver") << e.id;
        EXPECT_EQ(e.params["module_ver"], "3.1.4") << e.id;
    }
    EXPECT_EQ(events[0].params["from"], "awards");
    // The local loading state is sent as empty text, while ready is sent by its name.
    EXPECT_EQ(events[0].params["state"], "");
    EXPECT_EQ(events[1].params["state"], "ready");
    // The message is the error's number, a colon and the given detail.
    EXPECT_EQ(events[2].params["message"], "5:FileId=0");
    EXPECT_EQ(events[2].params["type"], "dc_content");
    // Timestamps are sent as year and month: 1609459200 becomes "2021_01".
    EXPECT_EQ(events[3].params["from"], "2021_01");
    EXPECT_EQ(events[3].params["to"], "2024_12");
    EXPECT_EQ(events[3].params["success"], 1);
    EXPECT_EQ(events[4].params["type"], "default");
    EXPECT_EQ(events[4].params["widgets"], "");
    EXPECT_EQ(events[4].params["issue"], 0);
    EXPECT_EQ(events[4].params["month"], "2026-05-01");
    EXPECT_EQ(events[5].params["state"], "new");
}

// The limit includes the "6:" prefix, which leaves 30 characters for the text. In the second
// message the prefix and 29 letters make 31, so one two-byte letter still fits. The result is 33
// bytes long: characters are counted, not bytes.
TEST_F(DcAnalytics, ErrorMessagesAreCutTo32CharactersWithoutSplittingOne) {
    DailyChallengeAnalytics::DailyChallengeError(ErrorCode::CantParseContent, std::string(38, 'x'), ErrorType::os);
    DailyChallengeAnalytics::DailyChallengeError(ErrorCode::CantParseContent, std::string(29, 'y') + "\xC3\xA9\xC3\xA9",
                                                 ErrorType::os);
    const auto events = analytics->Named("dc_error");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params["message"], "6:" + std::string(30, 'x'));
    EXPECT_EQ(events[1].params["message"], "6:" + std::string(29, 'y') + "\xC3\xA9");
}

}  // namespace
