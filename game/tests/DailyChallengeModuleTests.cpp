/*
 * Runs the real daily-challenge module behind the app's facade under a pinned clock, then checks
 * the reminder icons separately. The fixture clears the save folder and the process-wide state,
 * and Start wires a facade to a scheduler built on fake utilities. From there the tests drive the
 * facade or raise engine events, and read results back from the module, the save folder or the
 * list of pending notifications. Start must run before a test touches the facade, because SetUp
 * leaves it null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/notifications/LocalNotifications.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFacade.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/Notifications/DailyChallengeNotificationIcons.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/tests/FeatureIntegrationsFixture.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

// The shell's facade running the real daily-challenge module.
class DailyChallengeModuleInApp : public gametest::FeatureIntegrationsTest {
protected:
    void SetUp() override {
        FeatureIntegrationsTest::SetUp();
        engine::LocalNotifications::ResetForTests();
        // Saved before the override, because TearDown puts this value back into process-wide
        // state.
        previousIdentifier_ = engine::Application::Identifier();
        engine::Application::SetIdentifier("com.example.duel");
        // A save left from an earlier run would let the ModuleData check pass without this run
        // having written anything.
        std::filesystem::remove_all(Folder());
        dailychallenge::DailyChallengeContext::ResetForTests();
        // 2026-05-17 14:23 local at UTC+3.
        using namespace std::chrono;
        const auto local = sys_days(year(2026) / May / 17) + hours(14) + minutes(23);
        // The clock takes UTC ticks plus an offset, so the offset is subtracted first: 14:23 local
        // minus 3 hours is stored as 11:23 UTC, and adding the offset gives 14:23 again.
        clock_.emplace(core::QTime::UtcTime(duration_cast<core::QTime::Ticks>(local.time_since_epoch() - hours(3))),
                       hours(3));
        scheduler =
            std::make_shared<game::LocalNotificationScheduler>(std::make_shared<wrappers::testing::FakeZellUtils>());
    }
    // The facade goes before the scheduler because its notification hook reaches the scheduler
    // through the fixture. The clock is released only after the module context has been reset, so
    // that reset still runs under pinned time.
    void TearDown() override {
        facade.reset();
        scheduler.reset();
        dailychallenge::DailyChallengeContext::ResetForTests();
        clock_.reset();
        engine::LocalNotifications::ResetForTests();
        engine::Application::SetIdentifier(previousIdentifier_);
        // With an error_code, a filesystem failure is reported instead of thrown, so the base
        // TearDown still runs.
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
        FeatureIntegrationsTest::TearDown();
    }
    static std::filesystem::path Folder() {
        return engine::Application::PersistentDataPath() / "save/ops/com.quorvanta.dailychallenge";
    }

    // Builds the facade with default settings and three hooks. The banner and scene hooks do
    // nothing; the notification hook passes the adapter to the fixture's scheduler, which SetUp
    // must already have created.
    void Start() {
        auto config = std::make_shared<game::DailyChallengeFeatureConfig>();
        config->DailyChallengeSettings = std::make_shared<game::DailyChallengeSettings>();
        OpenPhone();
        game::DailyChallengeFacade::Services hooks;
        hooks.registerBannersProvider = [](std::shared_ptr<game::DailyChallengeFeatureConfig>) {};
        hooks.registerSceneSettings = [](game::ProjectScenes, std::shared_ptr<ui::UiSceneSettingsBase>) {};
        hooks.addNotificationProvider = [this](std::shared_ptr<game::DailyChallengeNotificationAdapter> adapter) {
            scheduler->Add(adapter);
        };
        facade = game::DailyChallengeFacade::WithModule(config, std::move(hooks));
        facade->Initialize();
    }

    std::string previousIdentifier_;
    // Optional, so that SetUp can start the pinned time and TearDown can end it at a chosen point,
    // not at fixture destruction.
    std::optional<core::QTime::ScopedTestClock> clock_;
    std::shared_ptr<game::LocalNotificationScheduler> scheduler;
    std::shared_ptr<game::DailyChallengeFacade> facade;
};

TEST_F(DailyChallengeModuleInApp, TheFacadeStartsTheModuleOnItsKeptObject) {
    Start();
    EXPECT_TRUE(facade->IsInitialized()) << "the module reports itself started before Initialize returns";
    auto* object = engine::GameObject::Find("DailyChallengeController");
    ASSERT_NE(object, nullptr);
    auto* module =
        std::dynamic_pointer_cast<game::DailyChallengeModuleController>(facade->DailyChallengeController())->Module();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->IsInitialized());
    // The expected value follows the clock pinned in SetUp. Read as seconds since the epoch it is
    // 2026-02-17 14:23, the pinned local time three months earlier, so changing the date or time
    // there changes this number.
    EXPECT_EQ(module->DataController()->Data().FirstMonthDate, 1771338180u);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "ModuleData"));
    // A daily level reported by the app reaches the module's store.
    facade->DailyChallengeAppStateSender()->OnLevelCompleted(core::DateTime::FromFields(2026, 5, 2), 1.0f);
    // The level was for 2 May and the query passes 1 May, so the count covers the whole month, not
    // the day given.
    EXPECT_EQ(module->GetCompletedDaysForMonth(core::DateTime::FromFields(2026, 5, 1)), 1);
    // The calendar window is not part of the app yet: opening it changes nothing and does not fail.
    facade->OpenCalendar(game::ShowCalendarPlacement::start_screen);
    EXPECT_EQ(facade->DailyChallengeController()->GetResourceString(core::DateTime::FromFields(2026, 5, 2),
                                                                    "template_dc_05_2026"),
              "");
}

TEST_F(DailyChallengeModuleInApp, AnEnabledSchedulerGetsSevenDailyReminders) {
    Start();
    EXPECT_FALSE(scheduler->IsEnabled()) << "off as shipped";
    scheduler->OnRequestForNotificationsResult(true);
    // Pending reminders are read only after both the permission result and this focus loss, so the
    // test fixes their combined effect, not which one queues them.
    engine::Application::RaiseFocusChanged(false);
    const auto pending = engine::LocalNotifications::Pending();
    // Seven entries give the loop below six gaps. Each entry is compared with the one before it,
    // which checks spacing and ascending order but not the first date.
    ASSERT_EQ(pending.size(), 7u);
    // One a day from tomorrow, at the time of the request.
    for (std::size_t i = 1; i < pending.size(); ++i)
        EXPECT_EQ(pending[i].Notification.FireTime - pending[i - 1].Notification.FireTime, std::chrono::hours(24));
    engine::Application::RaiseFocusChanged(true);
}

}  // namespace

namespace {

TEST(DailyChallengeNotificationIconsTest, TwelveMonthPagesAndNothingElse) {
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    for (int month = 1; month <= 12; ++month) {
        auto icon = game::DailyChallengeNotificationIcons::Get("dcnot" + std::to_string(month));
        ASSERT_NE(icon, nullptr) << month;
        // Compares pointers, not pictures: a second request must return the same sprite object
        // while the first is still held.
        EXPECT_EQ(icon, game::DailyChallengeNotificationIcons::Get("dcnot" + std::to_string(month))) << "made once";
        EXPECT_EQ(icon->texture()->width(), game::DailyChallengeNotificationIcons::Size);
        icons.push_back(icon);
    }
    // Each month draws its own number: no two pages are the same picture.
    auto pixels = [](const engine::Sprite& sprite) {
        // Only red and alpha are sampled, each scaled to 0..255 and truncated. Pages that differed
        // only in green or blue would count as equal here.
        std::vector<std::uint8_t> bytes;
        const auto& t = *sprite.texture();
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const auto c = t.GetPixel(x, y);
                bytes.push_back(static_cast<std::uint8_t>(c.r * 255.0f));
                bytes.push_back(static_cast<std::uint8_t>(c.a * 255.0f));
            }
        return bytes;
    };
    // Starting j at i + 1 compares each pair once, 66 pairs for twelve icons.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) EXPECT_NE(pixels(*icons[i]), pixels(*icons[j])) << i << j;
    // The name must match exactly: 0 and 13 lie just outside the range, "dcnot01" has a leading
    // zero, and "dcnot123" and "dcnot1x" begin with a valid name but carry on.
    for (const char* name : {"dcnot0", "dcnot13", "dcnot01", "dcnot", "dcnot1x", "dcnot-1", "dcnot123", "note3"})
        EXPECT_EQ(game::DailyChallengeNotificationIcons::Get(name), nullptr) << name;
}

}  // namespace
