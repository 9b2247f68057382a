/*
 * Plays the awards screen end to end: a loopback server with seeded awards, the game started over
 * an empty profile, and one test that goes through the menu, both tabs, a cup's calendar, the back
 * key and the Done button. The game advances as the test steps its frames, so each state is polled
 * with StepUntil before the test relies on it. Later stages start from the window the earlier ones
 * left on top, so their order matters.
 */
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
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

// The whole game against the loopback back-end's seeded player: from the menu's awards button
// through the screen's real buttons and back.
class AwardsScreenPlay : public playtest::BackEndGame {
protected:
    // The awards service is installed before Listen starts the server, and the game starts last
    // because it needs the profile path Listen sets and the server's address. The wrapper around
    // Listen is needed since a failed ASSERT inside a helper returns from that helper alone.
    void SetUp() override {
        ServeAwards(devserver::AwardsService::Players::Seeded);
        ASSERT_NO_FATAL_FAILURE(Listen("game-awards"));
        ASSERT_TRUE(process.Start(profile, server.BaseUrl()));
    }

    static void Step(int frames = 1) { playtest::Step(frames); }
    // Frames of real time too: the answers of the back-end take their milliseconds.
    template <class F>
    static bool StepUntil(F done, int limit = 2400) {
        // At the default limit the wait lasts at least 2400 x 2 ms = 4.8 seconds before it gives
        // up. The condition is asked once more after the loop, so one met by the last frame still
        // passes, and a condition with side effects must bear that extra call.
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    static ui::IWindowController* Top() { return playtest::Top(); }
    static awards::AwardsScreenVc* Screen() {
        // A screen that is on top but not yet both shown and subscribed counts as absent, so a
        // non-null result meets all three conditions at once.
        auto* screen = dynamic_cast<awards::AwardsScreenVc*>(Top());
        return screen && screen->IsShown() && screen->IsSubscribed() ? screen : nullptr;
    }
};

TEST_F(AwardsScreenPlay, TheMenuOpensTheSeededAwardsAndTheScreenRunsOnItsButtons) {
    engine::UiTestDriver driver;
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // The view is looked up afresh on every poll, so the pointer left in `menu` comes from the
        // poll that succeeded.
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        ui::IWindowController* top = Top();
        menu = views.empty() ? nullptr : views[0];
        return menu && top && top->ScreenId() == game::MainMenuWindowController::Id && top->IsShown() &&
               menu->_awardsButton && menu->_awardsButton->gameObject()->activeInHierarchy();
    })) << "the awards button shows once a feature offers awards";
    Step(60);
    ASSERT_TRUE(driver.Click(menu->_awardsButton->gameObject()));
    ASSERT_TRUE(StepUntil([] { return Screen() != nullptr; }));
    // No frame runs between the wait and this call, so the result needs no null check.
    awards::AwardsScreenVc* screen = Screen();
    awards::AwardsWindowContent* content = screen->Content();

    // The seeded player's cups and trophies arrive from the server.
    auto* viewer = content->_viewer.Get();
    const auto tabs = content->TabsShown();
    ASSERT_EQ(tabs.size(), 2u) << "the daily challenge's cups and the events' trophies";
    // The app's texts are bound after the awards service starts; the tabs still read as words.
    for (awards::AwardsTabType tab : {awards::AwardsTabType::Challenges, awards::AwardsTabType::Events}) {
        const std::string text = content->Manager()->GetLocalizedTab(tab);
        // An empty text and a bare key, such as one beginning with awards_tab_, both count as
        // untranslated.
        EXPECT_FALSE(text.empty() || text.starts_with("awards_tab_")) << text;
    }
    ASSERT_TRUE(StepUntil([&] {
        awards::AwardsTabAbstract* tab = viewer->TabAt(0);
        return tab && tab->Items.size() > 3;
    })) << "the first tab lists the seeded awards: "
        << viewer->TabAt(0)->Items.size() << " entries, " << screen->Content()->Manager()->GetChallengesAwards().size()
        << " cups, catalog " << screen->Content()->Manager()->IsCatalogDownloaded();

    {
        // The other segment, then a swipe back.
        auto* item = content->_segmented->Items()->Active().at(1);
        ASSERT_TRUE(driver.Click(item->_button->gameObject()));
        Step(40);
        EXPECT_EQ(content->CurrentTabIndex(), 1);
        awards::AwardsTabAbstract* events = viewer->TabAt(1);
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(StepUntil([&] { return events->Items.size() > 3; })) << "the seeded trophies";
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        // The drag covers 60% of the width at half height: on a screen 1000 wide, from x = 200 to
        // x = 800.
        driver.DragScreen({w * 0.2f, h * 0.5f}, {w * 0.8f, h * 0.5f}, 12);
        Step(40);
        EXPECT_EQ(content->CurrentTabIndex(), 0) << "a swipe to the right goes back a page";
    }

    // A cup opens its month's calendar over the screen; the back key returns to the screen the
    // player came from, not to the menu.
    awards::ChallengeCellView* shown = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // The loop does not stop at the first match, so with several cups ready the last one found
        // is clicked.
        for (awards::ChallengeCellView* cup : engine::FindObjectsOfType<awards::ChallengeCellView>())
            if (cup->gameObject()->activeInHierarchy() && cup->IsSpriteSet) shown = cup;
        return shown != nullptr;
    })) << "no cup with its picture";
    EXPECT_TRUE(driver.Click(shown->gameObject()));
    ASSERT_TRUE(StepUntil([] {
        // The first visit's tutorial would hide the calendar from IsTop, so the condition itself
        // clicks it away while it waits.
        if (auto* tutorial = playtest::TopAs<dailychallenge::DailyChallengeTutorialPopupVc>())
            (void)playtest::Click(tutorial->_button.Get());
        return playtest::IsTop("dc_calendar");
    })) << "no calendar; top "
        << playtest::TopId();
    // The first visit's tutorial comes over the calendar a moment after it shows.
    for (int i = 0; i < 240; ++i) {
        // All 240 frames are run even with the calendar on top, because that was already so before
        // a late tutorial came; each frame that finds one clicks its button once.
        if (auto* tutorial = playtest::TopAs<dailychallenge::DailyChallengeTutorialPopupVc>())
            (void)playtest::Click(tutorial->_button.Get());
        Step();
    }
    ASSERT_TRUE(StepUntil([] { return playtest::IsTop("dc_calendar"); })) << playtest::TopId();
    engine::InputFeed::KeyDown(engine::Key::Escape);
    // Landing on the menu also ends the wait, so a wrong destination is reported by the next
    // expectation with its window's id instead of running into the frame limit.
    ASSERT_TRUE(StepUntil([] { return Screen() != nullptr || playtest::MenuOnTop(); })) << playtest::TopId();
    EXPECT_NE(Screen(), nullptr) << "Escape on the calendar led to " << playtest::TopId();
    Step(30);

    // Done closes the screen and the menu is back on top.
    screen = Screen();
    // The EXPECT after the back key does not end the test, so the screen may be null here, and
    // then there is nothing to close.
    if (screen) {
        ASSERT_TRUE(driver.Click(screen->_header->_doneButton.Get()));
        ASSERT_TRUE(StepUntil([] {
            ui::IWindowController* top = Top();
            return top && top->ScreenId() == game::MainMenuWindowController::Id && top->IsShown();
        }));
    }
    EXPECT_EQ(Screen(), nullptr);
}

}  // namespace
