/*
 * Drives the notification scheduler through its life: providers are registered, a permission
 * answer enables it, losing focus collects and sends the reminders, and regaining focus cancels
 * them. Sent notifications, channels and the focus event live in static engine state shared by the
 * tests, so the fixture clears it before and after each one. Enabling must come before the focus
 * change, since a scheduler that is not enabled leaves its providers unasked. Two further tests
 * check the reminder data itself without the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/notifications/LocalNotifications.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/Notifications/LocalNotificationSchedulerMock.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace gametest {
namespace {

using game::LocalNotificationData;
using game::NotificationPriority;

// Hands out the same reminders on every request and counts the requests, so a test can tell a
// provider that was never asked from one that had nothing to offer. Both nullopt and an empty list
// stand for nothing to show.
class FixedProvider final : public game::ILocalNotificationProvider {
public:
    explicit FixedProvider(std::optional<std::vector<LocalNotificationData>> notifications)
        : notifications_(std::move(notifications)) {}
    std::optional<std::vector<LocalNotificationData>> GetNotifications() override {
        ++calls;
        return notifications_;
    }
    int calls = 0;

private:
    std::optional<std::vector<LocalNotificationData>> notifications_;
};

// Builds a reminder whose show time differs only in the second, millisecond and year passed in, so
// the tests can place two of them inside or outside the same second.
LocalNotificationData Reminder(std::int32_t priority, const std::string& title, int second, int millisecond = 0,
                               int year = 2026) {
    LocalNotificationData data;
    data.Priority = priority;
    // Two reminders of equal priority and second share an id, as the tie cases below do, so those
    // cases tell them apart by title.
    data.Id = priority * 100 + second;
    data.Title = title;
    data.Body = title + " body";
    data.TimeToShow = core::DateTime::FromFields(year, 5, 14, 18, 58, second, millisecond, core::DateTimeKind::Local);
    return data;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    // Static state is cleared before the scheduler is built, so it starts with no channel, call or
    // pending reminder from an earlier test. The identifier set here is also the channel id the
    // tests look up.
    void SetUp() override {
        engine::LocalNotifications::ResetForTests();
        engine::Application::ResetLifecycle();
        engine::Application::SetIdentifier("com.example.duel");
        utils = std::make_shared<wrappers::testing::FakeZellUtils>();
        scheduler = std::make_unique<game::LocalNotificationScheduler>(utils);
    }
    void TearDown() override {
        // The scheduler goes first, so it is already gone when the application and notification
        // state it works with is reset.
        scheduler.reset();
        engine::Application::ResetLifecycle();
        engine::LocalNotifications::ResetForTests();
    }

    // Shares ownership with the scheduler, so a test can still read the call count or pass the
    // same provider to Remove.
    std::shared_ptr<FixedProvider> AddProvider(std::optional<std::vector<LocalNotificationData>> notifications) {
        auto provider = std::make_shared<FixedProvider>(std::move(notifications));
        scheduler->Add(provider);
        return provider;
    }
    static void LoseAndRegainFocus() {
        engine::Application::RaiseFocusChanged(false);
        engine::Application::RaiseFocusChanged(true);
    }
    // Keeps the order in which the engine lists the pending reminders, which the cases compare
    // with show-time order.
    static std::vector<std::string> PendingTitles() {
        std::vector<std::string> titles;
        for (const auto& pending : engine::LocalNotifications::Pending()) titles.push_back(pending.Notification.Title);
        return titles;
    }

    std::shared_ptr<wrappers::testing::FakeZellUtils> utils;
    std::unique_ptr<game::LocalNotificationScheduler> scheduler;
};

// As shipped nothing enables the scheduler: not the permission request, not a permission answer
// from the platform, so no reminder is ever scheduled or cancelled.
TEST_F(LocalNotificationsTest, ShippedSchedulesAndCancelsNothing) {
    // The provider does have a reminder to offer, so the zero calls checked below mean it was
    // never asked.
    auto provider = AddProvider(std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 0)});
    scheduler->RequestPermissions();
    utils->RequestForNotificationsResult.Raise(true);
    LoseAndRegainFocus();
    engine::Application::RaiseFocusChanged(false);
    EXPECT_FALSE(scheduler->IsEnabled());
    EXPECT_EQ(provider->calls, 0);
    EXPECT_EQ(engine::LocalNotifications::Calls(), std::vector<std::string>{});
    EXPECT_EQ(engine::LocalNotifications::Channels().size(), 0u);
}

TEST_F(LocalNotificationsTest, ARefusedPermissionLeavesItDisabled) {
    AddProvider(std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 0)});
    // Calls the handler directly, because raising the platform event does not reach the scheduler,
    // as the test above shows.
    scheduler->OnRequestForNotificationsResult(false);
    engine::Application::RaiseFocusChanged(false);
    EXPECT_FALSE(scheduler->IsEnabled());
    EXPECT_EQ(engine::LocalNotifications::Calls(), std::vector<std::string>{});
}

// Force-enabled: the reminders of all providers collapse to one per second of show time.
TEST_F(LocalNotificationsTest, EnabledKeepsOneReminderPerSecond) {
    // One arrangement of providers, listed in the order they are registered, with nullopt for a
    // provider that returns no list.
    struct Case {
        const char* name;
        std::vector<std::optional<std::vector<LocalNotificationData>>> providers;
        std::vector<std::string> scheduled;  // titles, in show-time order
    };
    // Grouping goes by the whole second, not by distance in time. 18:58:00.250 and 18:58:00.900
    // compete with each other, while 18:58:58.000 and 18:58:59.999 are both kept and come out by
    // show time rather than by registration. The year 9999 cannot be represented where
    // system_clock counts nanoseconds in 64 bits, and that one reminder must not stop the others.
    const std::vector<Case> cases = {
        {"the higher priority wins within a second",
         {std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 0, 250)},
          std::vector{Reminder(NotificationPriority::EventsCoreDefault, "event", 0, 900)}},
         {"event"}},
        {"a lower priority collected later does not replace a higher one",
         {std::vector{Reminder(NotificationPriority::EventsCoreDefault, "event", 0, 900)},
          std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 0, 250)}},
         {"event"}},
        {"equal priorities keep the provider registered first",
         {std::vector{Reminder(NotificationPriority::DailyChallenges, "first", 7)},
          std::vector{Reminder(NotificationPriority::DailyChallenges, "second", 7, 500)}},
         {"first"}},
        {"equal priorities of one provider keep its first",
         {std::vector{Reminder(NotificationPriority::EventsCoreDefault, "a", 3),
                      Reminder(NotificationPriority::EventsCoreDefault, "b", 3)}},
         {"a"}},
        {"one second apart both are scheduled",
         {std::vector{Reminder(NotificationPriority::DailyChallenges, "early", 59, 999)},
          std::vector{Reminder(NotificationPriority::EventsCoreDefault, "late", 58)}},
         {"late", "early"}},
        {"a provider with nothing is skipped",
         {std::nullopt, std::vector<LocalNotificationData>{},
          std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 1)}},
         {"daily"}},
        {"a show time past the platform clock is skipped, the rest are scheduled",
         {std::vector{Reminder(NotificationPriority::EventsCoreDefault, "far", 0, 0, 9999),
                      Reminder(NotificationPriority::DailyChallenges, "near", 0)}},
         {"near"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh scheduler and empty engine state; otherwise the providers and
        // pending reminders of earlier cases would mix into this one. The framework still runs its
        // own TearDown after the last case.
        TearDown();
        SetUp();
        // Registration follows the list order, which decides the cases with equal priorities.
        for (const auto& notifications : c.providers) AddProvider(notifications);
        scheduler->OnRequestForNotificationsResult(true);
        ASSERT_TRUE(scheduler->IsEnabled());
        engine::Application::RaiseFocusChanged(false);
        EXPECT_EQ(PendingTitles(), c.scheduled);
    }
}

TEST_F(LocalNotificationsTest, EnabledSchedulesOnItsChannelAndCancelsAllOnReturn) {
    auto provider = AddProvider(std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 30)});
    scheduler->OnRequestForNotificationsResult(true);
    // A second answer changes nothing: one channel, one focus subscription.
    scheduler->OnRequestForNotificationsResult(false);
    EXPECT_TRUE(scheduler->IsEnabled());

    const auto channel = engine::LocalNotifications::Channel("com.example.duel");
    // The channel is optional, so the test stops here rather than dereference an empty one below.
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Name, game::LocalNotificationScheduler::ChannelName);
    EXPECT_EQ(channel->Description, game::LocalNotificationScheduler::ChannelName);
    EXPECT_EQ(channel->Importance, engine::NotificationImportance::Default);
    EXPECT_TRUE(channel->CanShowBadge);
    EXPECT_FALSE(channel->CanBypassDnd || channel->EnableLights || channel->EnableVibration);

    engine::Application::RaiseFocusChanged(false);
    // A copy taken while the reminder is still pending; the return of focus further down clears
    // the engine's own list.
    const auto pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].ChannelId, "com.example.duel");
    EXPECT_EQ(pending[0].Notification.Text, "daily body");
    EXPECT_EQ(pending[0].Notification.Number, 1);
    EXPECT_EQ(pending[0].Notification.LargeIcon, "");
    // Rebuilds the fire time independently: the local show time is converted to UTC, the ticks up
    // to the Unix epoch are subtracted and the rest is divided down to whole seconds. Nothing is
    // lost, as the reminder has zero milliseconds. Priority and title do not affect the time, so 0
    // and an empty title will do.
    const auto expected = std::chrono::system_clock::time_point(std::chrono::seconds(
        (Reminder(0, "", 30).TimeToShow.ToUniversalTime().Ticks() - core::DateTime::UnixEpochTicks) /
        core::DateTime::TicksPerSecond));
    EXPECT_EQ(pending[0].Notification.FireTime, expected);

    engine::Application::RaiseFocusChanged(true);
    EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
    // A single send after two permission answers confirms that the focus event was subscribed only
    // once.
    EXPECT_EQ(engine::LocalNotifications::Calls(), (std::vector<std::string>{"send 1", "cancel all"}));

    // A removed provider is asked no more; removing it twice says it was gone.
    EXPECT_TRUE(scheduler->Remove(provider));
    EXPECT_FALSE(scheduler->Remove(provider));
    engine::Application::RaiseFocusChanged(false);
    EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
    // The one call comes from the first loss of focus. Neither the return of focus nor the loss
    // after removal asked again.
    EXPECT_EQ(provider->calls, 1);
}

// Gone with its owner, the scheduler no longer follows the focus.
TEST_F(LocalNotificationsTest, ADestroyedSchedulerIgnoresTheFocus) {
    AddProvider(std::vector{Reminder(NotificationPriority::DailyChallenges, "daily", 30)});
    // Without this the check below would pass for the wrong reason, since a scheduler that was
    // never enabled sends nothing anyway.
    scheduler->OnRequestForNotificationsResult(true);
    // The later reset in TearDown then finds an empty pointer and does nothing.
    scheduler.reset();
    engine::Application::RaiseFocusChanged(false);
    EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
}

TEST(LocalNotificationDataTest, ShowTimesFromUnixSecondsStayInsideTheCalendar) {
    const auto epoch = LocalNotificationData::TimeFromUnixSeconds(0);
    ASSERT_TRUE(epoch);
    // The fields read midnight in any time zone: the seconds are laid out directly as local time
    // without a zone shift.
    EXPECT_EQ(*epoch, core::DateTime::FromFields(1970, 1, 1, 0, 0, 0, 0, core::DateTimeKind::Local));
    // The last second accepted, still in year 9999; one second more gives no value.
    const auto last = LocalNotificationData::TimeFromUnixSeconds(253402300799);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Year(), 9999);
    EXPECT_EQ(LocalNotificationData::TimeFromUnixSeconds(253402300800), std::nullopt);
    // The lowest second accepted; one second less gives no value.
    EXPECT_TRUE(LocalNotificationData::TimeFromUnixSeconds(-62135596800));
    EXPECT_EQ(LocalNotificationData::TimeFromUnixSeconds(-62135596801), std::nullopt);
    // Scaling either extreme to ticks would overflow 64 bits, so such input has to be refused by
    // its range, not by looking at a computed time.
    EXPECT_EQ(LocalNotificationData::TimeFromUnixSeconds(INT64_MAX), std::nullopt);
    EXPECT_EQ(LocalNotificationData::TimeFromUnixSeconds(INT64_MIN), std::nullopt);
}

TEST(LocalNotificationDataTest, TextFormNamesEveryField) {
    LocalNotificationData data;
    data.Priority = 3;
    data.Id = 7;
    data.Title = "Daily";
    data.Body = "Play";
    data.TimeToShow = core::DateTime::FromFields(2024, 3, 7, 18, 58, 0);
    // An icon that was never set still appears, as empty quotes, and the time carries seven
    // decimals and no zone suffix.
    EXPECT_EQ(data.ToString(),
              "Priority: '3', Id: '7', Title: 'Daily', Body: 'Play', LargeIcon: '', TimeToShow: "
              "'2024-03-07T18:58:00.0000000'");
    game::LocalNotificationSchedulerMock mock;
    // The mock answers with the reminder's own id.
    EXPECT_EQ(mock.ScheduleNotification(data), 7);
}

}  // namespace
}  // namespace gametest
