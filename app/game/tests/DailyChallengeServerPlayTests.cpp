// The daily challenge against the loopback back-end, on the last day of a month whose other days
// are done: the menu's card plays today's match, the win screen's button flies its star to the
// day, the month's cup sequence hands out the cup, and the awards screen shows it won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/BackEndGame.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using namespace std::chrono;

// 2026-04-30, noon, on a clock in UTC: today is the last day of April.
const core::QTime::UtcTime kNoon{sys_days{year{2026} / April / 30} + hours{12}};

// Runs the game against a server in the same test, with app and daily service reading one pinned
// clock. That clock moves by frames and not by real time, so a slow machine can't change which day
// is played.
class DailyServerPlay : public playtest::BackEndGame {
protected:
    // The order matters: the clock is pinned first, then the services are installed, then the
    // server listens, and the game starts last, so its first request already finds the routes and
    // falls on April 30. The ASSERT around Listen leaves SetUp on failure, and the game isn't
    // started without a server.
    void SetUp() override {
        clock = std::make_unique<core::QTime::ScopedTestClock>(kNoon);
        ServeAwards();
        // The server's clock is the app's pinned one, or every answer would be of the wrong time.
        daily = std::make_shared<devserver::DailyChallengeService>(
            [] { return duration_cast<seconds>(core::QTime::UtcNow().time_since_epoch()).count(); });
        daily->Install(server);
        ASSERT_NO_FATAL_FAILURE(Listen("game-daily-server"));
        ASSERT_TRUE(process.Start(profile, server.BaseUrl()));
    }
    // The game is torn down while time is still pinned; releasing the clock first would let its
    // last work see the real date.
    void TearDown() override {
        BackEndGame::TearDown();
        clock.reset();
    }

    // A frame, the app's clock moving with it, and a moment of real time for the server's answers.
    void Step(int frames = 1) {
        // Each frame is 16 ms of app time but about 1 ms of sleep, so Step(60) is 0.96 s for the
        // game. From noon it takes 2,700,000 such frames to reach midnight, so these waits can't
        // turn the day.
        for (int i = 0; i < frames; ++i) {
            if (clock) clock->Step(duration_cast<core::QTime::Ticks>(milliseconds{16}));
            playtest::Step();
            std::this_thread::sleep_for(milliseconds(1));
        }
    }
    // Asks `done` before each frame and once more on the way out, so a condition that has come
    // true is evaluated a second time. Predicates that click or press escape must therefore check
    // for their goal first and do nothing once it is reached. `limit` counts passes, and a
    // predicate that steps by itself makes each pass longer.
    template <class F>
    bool StepUntil(F done, int limit = 2400) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    static ui::IWindowController* Top() { return playtest::Top(); }
    static bool TopIs(std::string_view id) { return playtest::IsTop(id); }
    static std::string TopName() { return playtest::TopId(); }
    // Gives null while any link is still absent (the facade, its controller, the module inside),
    // so it can be polled during the start. The raw pointer doesn't own the module: the shared
    // pointers held here are released on return.
    static dailychallenge::DailyChallengeController* Module() {
        std::shared_ptr<game::IDailyChallengeFacade> facade;
        if (!core::ProjectContext::TryGetInstance(facade) || !facade) return nullptr;
        auto shell =
            std::dynamic_pointer_cast<game::DailyChallengeModuleController>(facade->DailyChallengeController());
        return shell ? shell->Module() : nullptr;
    }
    static void Shoot(const std::string& name) { playtest::Shoot(name); }
    // Plays the started match to its end through the screen.
    bool PlayToTheEnd(int opened) {
        // `opened` must be the value of MatchesOpened() with this match already counted. Each turn
        // waits for the player's move, lays tiles, submits and waits for the board to settle.
        // False means a turn never came, the submit failed, or 60 turns didn't finish the match.
        bool completed = false;
        for (int turns = 0; turns < 60 && !completed; ++turns) {
            if (!playtest::WaitForTurn(1800)) return false;
            game::GameInstance& match = *app::PlayScenes::Match();
            playtest::LayRightTiles(match);
            auto submits = engine::FindObjectsOfType<game::SubmitButton>();
            // Exactly one submit button is demanded: with none there is nothing to click, and with
            // two the click could go to the wrong screen.
            if (submits.size() != 1u || !engine::UiTestDriver().Click(submits[0]->_button->gameObject())) return false;
            // The count is compared before `match` is used on each pass, so the reference isn't
            // touched once another match has opened.
            for (int i = 0; i < 1800 && app::PlayScenes::MatchesOpened() == opened; ++i) {
                // The end: the result screen is watched from here on.
                if (match.Grid().IsGameCompleted()) {
                    completed = true;
                    break;
                }
                // Looked at after completion, since a finished board may be unlocked and stable
                // too and would pass for the next turn.
                if (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable()) break;
                Step();
            }
        }
        return completed;
    }

    std::unique_ptr<core::QTime::ScopedTestClock> clock;
    std::shared_ptr<devserver::DailyChallengeService> daily;
};

TEST_F(DailyServerPlay, TheCardsPlayWinsTheMonthsLastDayAndItsCupReachesTheAwards) {
    engine::UiTestDriver driver;
    ASSERT_TRUE(StepUntil([] { return TopIs(game::MainMenuWindowController::Id); })) << TopName();
    dailychallenge::DailyChallengeController* module = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (module = Module()) != nullptr; }));
    // The served month lists its cup.
    const core::DateTime april = core::DateTime::FromFields(2026, 4, 1);
    // Content may be null until the month has been served, and an AwardId of 0 counts as no cup
    // yet. Waiting for both lets the next line dereference the content and keep the id for the
    // awards screen.
    ASSERT_TRUE(StepUntil([&] {
        const auto* content = module->DataController()->GetContentByDate(april);
        return content && content->AwardId != 0;
    })) << "no served April";
    const std::uint32_t cupId = module->DataController()->GetContentByDate(april)->AwardId;
    // Fills days 1 to 29 and leaves the 30th open, so today's win is the one that completes the
    // month. The expectation below confirms that the month isn't complete beforehand.
    for (int day = 1; day < 30; ++day)
        module->DataController()->UpdateProgressForDay(core::DateTime::FromFields(2026, 4, day), 1);
    EXPECT_FALSE(module->DataController()->GetProgressForMonth(april).IsCompletedMonth);

    // The menu's card, its Play once the day's pack is there.
    dailychallenge::DailyChallengeBannerController* card = nullptr;
    // Banners can exist without being shown, so a card counts once its content is active in the
    // hierarchy.
    ASSERT_TRUE(StepUntil([&] {
        for (auto* candidate : engine::FindObjectsOfType<dailychallenge::DailyChallengeBannerController>())
            if (candidate->ContentParent() && candidate->ContentParent()->gameObject()->activeInHierarchy())
                card = candidate;
        return card != nullptr;
    })) << "the menu's carousel shows the daily card";
    Step(60);
    // Taken before the first click, as a new match is recognised by the count having changed.
    const int opened = app::PlayScenes::MatchesOpened();
    // A click may open nothing yet, so it is tried again: each pass clicks if the menu is on top
    // and the button exists, then gives the match 30 frames. With the frame StepUntil adds, 60
    // passes come to at most 1860 frames.
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps the repeated call after success from clicking again.
            if (app::PlayScenes::MatchesOpened() != opened) return true;
            if (TopIs(game::MainMenuWindowController::Id) && card->Button())
                (void)driver.Click(card->Button()->gameObject());
            for (int i = 0; i < 30 && app::PlayScenes::MatchesOpened() == opened; ++i) Step();
            return app::PlayScenes::MatchesOpened() != opened;
        },
        60))
        << "top: " << TopName();
    std::shared_ptr<game::GameModeController> modes;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(modes));
    EXPECT_EQ(modes->ActualGameMode(), game::GameMode::DailyChallenge);
    // The requested level's date comes from the pinned clock, which ties the opened match to the
    // 30th and not to another open day.
    EXPECT_EQ(module->LastRequestedLevelDate, core::DateTime::FromFields(2026, 4, 30));

    ASSERT_TRUE(PlayToTheEnd(opened + 1));
    // The win screen opens with its stars made for the game's camera, at the screen's top edge.
    dailychallenge::DailyChallengeWinScreen* win = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        if (TopIs(dailychallenge::DailyChallengeWinScreen::ScreenIdName))
            win = dynamic_cast<dailychallenge::DailyChallengeWinScreen*>(Top());
        return win != nullptr;
    })) << "top: "
        << TopName();
    ASSERT_NE(win->Particles(), nullptr);
    EXPECT_NE(win->Particles()->GetComponent<uielements::ParticleSystemScaleSetter>(), nullptr);
    EXPECT_NEAR(win->Particles()->transform()->position().y, 5, 0.01f) << "the top of a camera five units half-high";
    Step(60);
    Shoot("daily_server_win_screen.png");
    // Checked before the button is clicked: the win itself has recorded the day, and the
    // calendar's animation isn't needed for it.
    EXPECT_TRUE(module->DataController()->GetProgressForMonth(april).IsCompletedMonth) << "the month is done";

    // Its button: the calendar over the menu, the star flying to the day, then the month's cup.
    ASSERT_TRUE(driver.Click(win->_mainButton->gameObject()));
    // Latched, because the star is in the air for a limited time and may be gone when the cup
    // screen comes to the top. The calendar is sampled on every frame of the wait.
    bool flew = false;
    ASSERT_TRUE(StepUntil([&] {
        auto calendars = engine::FindObjectsOfType<dailychallenge::DailyChallengeCalendarWindow>();
        if (!calendars.empty() && calendars[0]->FlyingStar()) flew = true;
        return TopIs(dailychallenge::DailyChallengeCupWindow::ScreenIdName);
    })) << "top: "
        << TopName();
    EXPECT_TRUE(flew) << "the star flew before the cup";
    auto* cupScreen = dynamic_cast<dailychallenge::DailyChallengeCupWindow*>(Top());
    ASSERT_NE(cupScreen, nullptr);
    EXPECT_EQ(cupScreen->Settings()->Month.Month(), 4);
    Step(90);
    Shoot("daily_server_cup_screen.png");
    // The award already counts as received while the cup screen is open, before its collect button
    // is clicked.
    EXPECT_TRUE(module->DataController()->GetProgressForMonth(april).IsAwardReceived);
    ASSERT_TRUE(driver.Click(cupScreen->_collectButton->gameObject()));
    ASSERT_TRUE(StepUntil([] { return TopIs("dc_calendar"); })) << "top: " << TopName();

    // Back on the menu, the awards screen lists April's cup as won.
    std::shared_ptr<ui::WindowsManager> windows;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(windows));
    // Each pass sends at most one escape and then allows 30 frames for the calendar to close, so a
    // window on its way out isn't sent another straight away. The handler is tested for being set
    // before it is called.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (TopIs(game::MainMenuWindowController::Id)) return true;
            if (TopIs("dc_calendar") && windows->OnEscape()) windows->OnEscape()();
            Step(30);
            return TopIs(game::MainMenuWindowController::Id);
        },
        40))
        << "top: " << TopName();
    game::MainMenuWindowView* menu = nullptr;
    // The view is looked up afresh each frame and the pointer reset to null when there is none, so
    // no earlier view is kept.
    ASSERT_TRUE(StepUntil([&] {
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        menu = views.empty() ? nullptr : views[0];
        return menu && menu->_awardsButton && menu->_awardsButton->gameObject()->activeInHierarchy();
    }));
    Step(30);
    ASSERT_TRUE(driver.Click(menu->_awardsButton->gameObject()));
    ASSERT_TRUE(StepUntil([] { return dynamic_cast<awards::AwardsScreenVc*>(Top()) != nullptr; }));
    awards::ChallengeCellView* cell = nullptr;
    // Cells may be inactive or have no cup, so both are checked before the id is compared with the
    // one the server gave for April.
    ASSERT_TRUE(StepUntil([&] {
        for (auto* candidate : engine::FindObjectsOfType<awards::ChallengeCellView>())
            if (candidate->gameObject()->activeInHierarchy() && candidate->Cup() &&
                candidate->Cup()->AwardId() == cupId)
                cell = candidate;
        return cell != nullptr;
    })) << "April's cup "
        << cupId << " on the awards screen";
    EXPECT_TRUE(awards::ChallengeCellView::IsCompleted(*cell->Cup()))
        << cell->Cup()->CurrentValue << " of " << cell->Cup()->RequiredValue;
    // The 29 days written above and the one played make 30, the number of days in April.
    EXPECT_EQ(cell->Cup()->RequiredValue, 30);
    Step(90);  // the screen's slide in
    Shoot("daily_server_awards.png");
}

}  // namespace
