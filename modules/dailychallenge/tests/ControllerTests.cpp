/*
 * Drives the daily challenge controller from the outside, with a fake host and a fake notification
 * adapter in place of the game. The fixture creates the controller on a game object and passes
 * both fakes in through the initialization data; tests then raise events on the fakes or step
 * engine frames, and look at the calls recorded, the analytics, the calendar and the save folder.
 * Services are bound in a context shared by all controllers, so a second start within one test
 * needs that context reset first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Notifications/DailyChallengeNotificationController.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;

// Stands in for the host game. Tests raise the level events it inherits, and what the controller
// sends back is written down as short strings, so one comparison covers calls, arguments and
// order.
class DcSender final : public IDailyChallengeAppStateSender {
public:
    std::vector<std::string> calls;
    std::int32_t SessionNumber() override { return 3; }
    // An absent level appears as an empty user_level in the analytics, not as a missing parameter.
    std::optional<std::string> UserLevel() override { return std::nullopt; }
    std::string LevelId() override { return "417"; }
    void RequestLevelStart(DateTime date, float progress, PlayClickSource source, bool isLocal) override {
        // std::to_string prints a float with six decimals, so full progress reads "start 3
        // 1.000000 lose_screen"; " local" is added only for a local level.
        calls.push_back("start " + std::to_string(date.Day()) + " " + std::to_string(progress) + " " +
                        std::string(NameOf(source)) + (isLocal ? " local" : ""));
    }
    void OnMonthProgressChanged(DateTime monthDate, int completedDays) override {
        // Logs the day of the date it is given, which reveals that the played day is passed on
        // rather than the first of its month.
        calls.push_back("month " + std::to_string(monthDate.Day()) + " " + std::to_string(completedDays));
    }
    void OnCompletedMonth(DateTime monthDate) override {
        calls.push_back("completed " + std::to_string(monthDate.Month()));
    }
};

class DcAdapter final : public IDailyChallengeNotificationAdapter {
public:
    // 0 means no call or an empty list, and -1 means the call came without a list.
    int received = 0;
    void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) override {
        received = datas ? static_cast<int>(datas->size()) : -1;
    }
};

class DcRoot : public dc_test::DcFixture {
protected:
    // Returns the controller before Initialize, for tests that need that state or want to alter
    // the data. The object is kept across scene loads.
    DailyChallengeController* Create() {
        engine::GameObject* object = engine::GameObject::Create("DailyChallengeController");
        engine::DontDestroyOnLoad(object);
        return object->AddComponent<DailyChallengeController>();
    }
    // Each call makes new settings but hands over the same two fakes and the same counter, so
    // controllers started from it report to one place. The callback captures the fixture.
    DailyChallengeInitializationData Data() {
        DailyChallengeInitializationData data;
        data.AppStateSender = sender;
        data.NotificationAdapter = adapter;
        data.Settings = std::make_shared<DailyChallengeSettings>();
        data.InitializedCallback = [this] { ++initialized; };
        return data;
    }
    DailyChallengeController* Started() {
        auto* controller = Create();
        controller->Initialize(Data());
        return controller;
    }
    static void Frame() { engine::Engine::Frame(1.0f / 60.0f); }

    std::shared_ptr<DcSender> sender = std::make_shared<DcSender>();
    std::shared_ptr<DcAdapter> adapter = std::make_shared<DcAdapter>();
    int initialized = 0;
};

// Before Initialize, queries return zero, empty or null and commands do nothing: the host hears
// nothing and no save folder appears on disk.
TEST_F(DcRoot, BeforeInitializeEverythingIsEmpty) {
    auto* controller = Create();
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_EQ(controller->GetProgressForDay(DateTime::FromFields(2026, 5, 1)), 0.0f);
    EXPECT_EQ(controller->GetAvailableDays(), 0);
    EXPECT_TRUE(controller->GetCompletedMonthsDates().empty());
    EXPECT_TRUE(controller->GetAllAvailableMonthsDates().empty());
    EXPECT_EQ(controller->OpenCalendar(ShowCalendarPlacement::banner, std::nullopt, std::nullopt, true, false),
              nullptr);
    controller->RestartLevelFromLoseScreen();
    controller->DisableAutorotation();
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFolder()));
}

TEST_F(DcRoot, FirstStartBuildsTheCalendarAndBindsTheServices) {
    auto* controller = Started();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(initialized, 1);
    for (const char* name : {"ModuleData", "ResourcesManagerData", "CacheManagerData"})
        EXPECT_TRUE(std::filesystem::exists(SaveFolder() / name)) << name;
    EXPECT_EQ(controller->DataController()->Data().FirstMonthDate, 1771338180u);
    const auto& months = controller->CalendarDataController()->GetMonthsData();
    // February to May: the current month and the three before it, oldest first.
    ASSERT_EQ(months.size(), 4u);
    EXPECT_EQ(months.front().MonthDate, DateTime::FromFields(2026, 2, 1));
    EXPECT_EQ(months.back().MonthDate, DateTime::FromFields(2026, 5, 1));
    EXPECT_EQ(DailyChallengeContext::GetInstance<DailyChallengeController>().get(), controller);
    EXPECT_EQ(DailyChallengeContext::GetInstance<DailyChallengeDataController>().get(), controller->DataController());
    EXPECT_EQ(DailyChallengeContext::GetInstance<IDailyChallengeAppStateSender>(), sender);
    // No preview provider was put into the data, so the lookup gives null instead of throwing.
    EXPECT_EQ(DailyChallengeContext::GetInstance<IDailyChallengeLevelPreviewProvider>(), nullptr);
    // Three full months plus May up to and including today, the 17th: 106 days.
    EXPECT_EQ(controller->GetAvailableDays(), 28 + 31 + 30 + 17);
    EXPECT_EQ(controller->GetPackLoadingState(), LoadingState::error);
    EXPECT_EQ(controller->OpenCalendar(ShowCalendarPlacement::awards, std::nullopt, DateTime::FromFields(2026, 3, 1),
                                       true, false),
              nullptr);
    // No calendar object comes back, yet the requested month is still remembered: March is index 1
    // in the list that starts with February.
    EXPECT_EQ(controller->CalendarDataController()->OpeningMonthIndex(), 1);
}

// The bindings are shared, so a different controller is refused as well. The callback count stays
// at 1 and the refused controller does not become initialized.
TEST_F(DcRoot, ASecondInitializeThrowsAtItsFirstBinding) {
    auto* controller = Started();
    EXPECT_THROW(controller->Initialize(Data()), base::InvalidOperationException);
    EXPECT_EQ(initialized, 1);
    auto* other = Create();
    EXPECT_THROW(other->Initialize(Data()), base::InvalidOperationException);
    EXPECT_FALSE(other->IsInitialized());
}

TEST_F(DcRoot, LevelEventsReachTheStoreAndTheHost) {
    auto* controller = Started();
    const DateTime day = DateTime::FromFields(2026, 5, 3);
    sender->LevelStarted.Raise(day, 0.0f, PlayClickSource::calendar);
    sender->LevelProgressChanged.Raise(day, 0.4f);
    sender->LevelFailed.Raise(day, 0.9f);
    // The failure carried 0.9 but the stored value remains 0.4, so a failed attempt does not write
    // its progress.
    EXPECT_FLOAT_EQ(controller->GetProgressForDay(day), 0.4f);
    sender->LevelComplete.Raise(day, 1.0f);
    // Four events lead to just two host calls, with 0 and then 1 completed day. The exact match
    // also rules out a "completed" call, since one day does not finish a month.
    EXPECT_EQ(sender->calls, (std::vector<std::string>{"month 3 0", "month 3 1"}));
    // Starting the same day again from the lose screen gives the second play event, now for a
    // completed day.
    sender->LevelStarted.Raise(day, 1.0f, PlayClickSource::lose_screen);
    const auto plays = analytics->Named("dc_calendar_play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].params["day"], "past");
    // Day 3 seen from the 17th: 3 - 17 = -14.
    EXPECT_EQ(plays[0].params["day_diff"], "-14");
    EXPECT_EQ(plays[0].params["month"], "2026_05-01");
    EXPECT_EQ(plays[0].params["month_diff"], "0");
    EXPECT_EQ(plays[0].params["state"], "new");
    EXPECT_EQ(plays[0].params["type"], "start");
    // Matches 17 open days of May's 31, 0.548, rounded to two decimals.
    EXPECT_EQ(plays[0].params["available"], "0.55");
    EXPECT_EQ(plays[0].params["level_id"], "417");
    EXPECT_EQ(plays[0].params["user_level"], "");
    EXPECT_EQ(plays[1].params["state"], "completed");
    EXPECT_EQ(plays[1].params["type"], "restart");
    // One completed day of 31 is 0.032, shown as 0.03; the share is taken of the full month, not
    // of the 17 open days.
    EXPECT_EQ(plays[1].params["progress"], "0.03");
    // The restart takes no date, so the day is set by hand here; the request then carries that day
    // and its stored progress of 1.
    controller->LastRequestedLevelDate = day;
    controller->RestartLevelFromLoseScreen();
    EXPECT_EQ(sender->calls.back(), "start 3 1.000000 lose_screen");
}

TEST_F(DcRoot, NotificationRequestsAreAnsweredWithSevenReminders) {
    Started();
    adapter->NotificationsRequest.Raise();
    // Read straight after the event with no frame in between, so the answer has to arrive while
    // the event is being raised.
    EXPECT_EQ(adapter->received, 7);
}

// A local clock reading with its UTC offset in hours, followed by the date events expected and the
// length of the month list afterwards.
struct DateCase {
    const char* name;
    int year, month, day, hour, minute;
    int offsetHours;
    int events;
    std::size_t months;
};

TEST_F(DcRoot, TheFrameCheckRaisesOnceForEveryChangeOfTheLocalDate) {
    // The rows form a sequence on one controller: each is judged against the date the row before
    // it left behind, so reordering them changes the expected events. The month counts run from
    // February 2026, giving 5 in June and 12 in January 2027.
    const DateCase cases[] = {
        {"same day later", 2026, 5, 17, 23, 59, 2, 0, 4},
        {"midnight", 2026, 5, 18, 0, 0, 2, 1, 4},
        {"clock set back a day", 2026, 5, 17, 12, 0, 2, 1, 4},
        {"forward into June", 2026, 6, 1, 8, 0, 2, 1, 5},
        {"forward into the next year", 2027, 1, 2, 8, 0, 2, 1, 12},
        {"back into May", 2026, 5, 20, 8, 0, 2, 1, 4},
        // 2026-05-20 08:00 at +2 is 05:00 at -1: same date; -9 moves it to the 19th.
        {"zone change keeping the date", 2026, 5, 20, 5, 0, -1, 0, 4},
        {"zone change moving the date", 2026, 5, 19, 21, 0, -9, 1, 4},
    };
    auto* controller = Started();
    int raised = 0;
    auto connection = controller->OnDateChanged.Connect([&] { ++raised; });
    const std::size_t saved = controller->DataController()->Data().Months->size();
    for (const auto& c : cases) {
        // Reset for each row, so a count covers that row's clock change alone.
        raised = 0;
        SetLocal(c.year, c.month, c.day, c.hour, c.minute, 0, std::chrono::seconds(c.offsetHours * 3600));
        // The first frame notices the change; the second must stay quiet, which proves that the
        // new date was remembered.
        Frame();
        Frame();
        EXPECT_EQ(raised, c.events) << c.name;
        EXPECT_EQ(controller->CalendarDataController()->GetMonthsData().size(), c.months) << c.name;
    }
    // Going back removes months from the list, never from the saved record.
    EXPECT_EQ(controller->DataController()->Data().Months->size(), saved + 8);
}

TEST_F(DcRoot, RotationIsLockedOnlyOnTablets) {
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    auto* phone = Started();
    // Default data leaves EnabledAutorotation unset, which makes this controller the phone: the
    // call must leave the orientation alone.
    phone->DisableAutorotation();
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    // Without this reset the second Initialize would throw, because the phone's controller is
    // still bound.
    DailyChallengeContext::ResetForTests();
    auto* tablet = Create();
    auto data = Data();
    data.EnabledAutorotation = true;
    tablet->Initialize(data);
    tablet->DisableAutorotation();
    // Only the end of auto-rotation is checked, not which fixed orientation is chosen.
    EXPECT_NE(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    tablet->EnableAutorotation();
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
}

}  // namespace

namespace {

// Clearing works from the index: packs it names are deleted along with the two cache records,
// while the module's own save and unlisted packs remain.
TEST_F(DcRoot, ClearingTheCacheDeletesTheContentStateTheIndexAndThePacks) {
    auto* controller = Started();
    auto& cache = controller->DataController()->CacheManagerData();
    (*cache.CachedFiles)[202605] = {202605, "dailychallenge/202605.qvr", 1, 1};
    // Saved so that the index on disk names pack 202605 before the static clear runs.
    controller->DataController()->SaveCacheManagerData();
    const auto packs = core::ApplicationUtils::OpsResources() / "com.quorvanta.dailychallenge";
    std::filesystem::create_directories(packs);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the clear.
    std::ofstream(packs / "202605") << "pack";
    std::ofstream(packs / "202604") << "other";
    DailyChallengeController::ClearCacheManagerData();
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "ModuleData"));
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "ResourcesManagerData"));
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "CacheManagerData"));
    // The pack on disk is named by the entry's key, 202605, not by the .qvr path stored in the
    // entry.
    EXPECT_FALSE(std::filesystem::exists(packs / "202605"));
    EXPECT_TRUE(std::filesystem::exists(packs / "202604")) << "a pack the index does not name stays";
    EXPECT_TRUE(analytics->Named("dc_error").empty());
    DailyChallengeController::ClearCacheManagerData();  // nothing left to delete: no failure
    EXPECT_TRUE(analytics->Named("dc_error").empty());
}

}  // namespace
