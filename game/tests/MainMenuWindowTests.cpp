/*
 * Drives the main menu by taps, back presses and screen turns, and checks what the player sees
 * against what the doubles recorded. A test prepares the doubles, opens the world and the menu,
 * acts, and then reads the window stack, the starts, the events or the banner calls. The tests
 * cover the start buttons, failing starts, tabs and badges, banners, tablet layouts and the
 * features' popups; the last one also writes pictures. Loops over cases take the fixture down and
 * set it up again, so that one case does not see the records of another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsData.hpp"
#include "game/tests/MainMenuFixture.hpp"
#include "game/tests/ScreenChecks.hpp"

namespace gametest {
namespace {

using game::MainMenuWindowController;

// The layout is chosen again at each show and not only when the menu is created. The test changes
// the save while the menu is covered and looks at the same menu after coming back.
TEST_F(MainMenuTest, TheStartButtonsFollowTheSavedMatchAtEveryShow) {
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(TopScreen(), "main_screen");
    // Nothing is saved yet, so the one-button layout with the new-game button is expected.
    EXPECT_TRUE(Active(MenuView()->_singleButtonLayout));
    EXPECT_FALSE(Active(MenuView()->_twoButtonsLayout));
    EXPECT_TRUE(Active(MenuView()->_newGameButton));

    // A match saved while the settings page covered the menu: back on the menu, continue and
    // restart are offered.
    ASSERT_TRUE(Tap(MenuView()->_settingsButton->gameObject()));
    EXPECT_EQ(TopScreen(), "settings");
    // Written straight into the save data while settings are on top, so the menu has to read the
    // save when it is shown again.
    SaveMatch();
    ui.Manager()->Back(nullptr);
    Settle();
    EXPECT_EQ(TopScreen(), "main_screen");
    EXPECT_FALSE(Active(MenuView()->_singleButtonLayout));
    EXPECT_TRUE(Active(MenuView()->_twoButtonsLayout));
    EXPECT_TRUE(Active(MenuView()->_continueGameButtons));
    EXPECT_TRUE(Active(MenuView()->_restartGameButton));

    // The menu is a reported screen: coming back to it from settings is sent.
    EXPECT_EQ(game::ScreenAnalytics::ReportedId(*Top()), "main_screen");
    bool reported = false;
    // The first opening of the menu may be reported as well, so the whole list is searched for the
    // one event whose placement is "settings".
    for (const auto& event : events->Of("g_screen"))
        reported = reported || (event.params.value("screen", "") == "main_screen" &&
                                event.params.value("placement", "") == "settings");
    EXPECT_TRUE(reported);
}

// Continue must pass true and new game false, with one start, one action event and one click sound
// for a tap.
TEST_F(MainMenuTest, EachStartButtonAsksForTheDefaultModeWithItsOwnContinueChoice) {
    struct Case {
        const char* name;
        bool saved;
        // A pointer to a member, because the view does not exist when the table is built. It is
        // applied to the current view once the case has opened its menu.
        engine::Ref<game::ZellButton> game::MainMenuWindowView::*button;
        bool tryContinue;
        const char* action;
    };
    const Case cases[] = {
        {"new game", false, &game::MainMenuWindowView::_newGameButton, false, "main_screen/new_game"},
        {"continue", true, &game::MainMenuWindowView::_continueGameButtons, true, "main_screen/continue_game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp, so the first round takes that world down and builds
        // a new one. The framework's own TearDown closes the last.
        TearDown();
        SetUp();
        OpenMenuWorld(false);
        // Saved before the menu opens, so the continue button is already there at the first show.
        if (c.saved) SaveMatch();
        ASSERT_NE(OpenMenu(), nullptr);
        // The counter is compared with its value before the tap, so sounds made earlier do not
        // matter.
        const int clicksBefore = Clicks();
        ASSERT_TRUE(Tap(((*MenuView()).*(c.button))->gameObject()));
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].tryContinue, c.tryContinue);
        EXPECT_EQ(starts[0].placement, "main_screen");
        EXPECT_EQ(events->ScreenActions(), std::vector<std::string>{c.action});
        EXPECT_EQ(Clicks() - clicksBefore, 1);
        // A start that went well must not also leave an error report.
        EXPECT_TRUE(events->Of("game_handled_exception").empty());
    }
}

TEST_F(MainMenuTest, RestartAsksFirstDeclineStartsNothingAcceptRestartsTheSavedLevel) {
    OpenMenuWorld(false);
    SaveMatch();
    ASSERT_NE(OpenMenu(), nullptr);
    // Taken before the popup opens. The same count after declining shows that the popup left
    // nothing on the stack.
    const std::size_t pages = StackCount();

    ASSERT_TRUE(Tap(MenuView()->_restartGameButton->gameObject()));
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopScreen(), "are_you_sure_popup");
    // Opening the question alone must not start anything yet.
    EXPECT_TRUE(starts.empty());
    auto* popup = ui.Manager()->GetView<uielements::ZellPopupView>();
    // The second button declines and the first accepts, as the actions at the end of the test
    // show.
    ASSERT_TRUE(Tap(popup->_button2->gameObject()));
    EXPECT_EQ(TopScreen(), "main_screen");
    EXPECT_EQ(StackCount(), pages);
    EXPECT_TRUE(starts.empty());

    ASSERT_TRUE(Tap(MenuView()->_restartGameButton->gameObject()));
    // The first popup was closed, so the view of the new one is fetched again and the old pointer
    // is not reused.
    popup = ui.Manager()->GetView<uielements::ZellPopupView>();
    ASSERT_TRUE(Tap(popup->_button1->gameObject()));
    EXPECT_EQ(TopScreen(), "main_screen");
    ASSERT_EQ(starts.size(), 1u);
    // False even though a match is saved: with true, accepting would continue the match instead of
    // restarting it.
    EXPECT_FALSE(starts[0].tryContinue);
    // Both rounds in order: the question is logged under the menu's screen, the answer under the
    // popup's own.
    EXPECT_EQ(events->ScreenActions(),
              (std::vector<std::string>{"main_screen/restart_game", "are_you_sure_popup/cancel",
                                        "main_screen/restart_game", "are_you_sure_popup/restart_game"}));
}

// The menu is the bottom of the stack, so back has nothing to return to. It asks the platform once
// to put the app in the background, while the menu stays open and subscribed.
TEST_F(MainMenuTest, BackSendsTheAppToTheBackgroundAndLeavesTheStack) {
    OpenMenuWorld(false);
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const std::size_t pages = StackCount();
    driver.Back();
    Settle();
    EXPECT_EQ(engine::android::DesktopPlayer::BackgroundRequests(), 1);
    EXPECT_EQ(StackCount(), pages);
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(menu->IsSubscribed());
}

// A start the command cannot run is reported once, in the menu's own words, and the player sees
// the something-went-wrong notice instead.
TEST_F(MainMenuTest, AFailingStartIsReportedOnceAndShowsTheSomethingWrongPopup) {
    struct Case {
        const char* name;
        bool withModes;
        bool fail;
        const char* reason;
        const char* message;
    };
    // The two ways to fail give different reasons: a missing controller is "no_data", an exception
    // is "invalid_value". The text after "Msg:" in the second case is what MenuRecordingStrategy
    // throws.
    const Case cases[] = {
        {"no game-mode controller", false, false, "no_data",
         "Issue with commandStartGame: NoParameter. Msg: missing game mode controller"},
        {"the start throws", true, true, "invalid_value",
         "Issue with commandStartGame: Exception. Msg: the level could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set after SetUp, which puts the flag back to false, and before the tap, when the
        // strategy reads it.
        failStart = c.fail;
        OpenMenuWorld(false, c.withModes);
        ASSERT_NE(OpenMenu(), nullptr);
        ASSERT_TRUE(Tap(MenuView()->_newGameButton->gameObject()));
        // Exactly one report is expected; a second one would mean that the same failure is
        // reported at two levels.
        const auto reports = events->Of("game_handled_exception");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].params.value("source", ""), "main_menu");
        EXPECT_EQ(reports[0].params.value("module", ""), "game");
        EXPECT_EQ(reports[0].params.value("reason", ""), c.reason);
        EXPECT_EQ(reports[0].params.value("message", ""), c.message);
        EXPECT_EQ(TopScreen(), "smth_wrong_popup");
        // True in both cases: without a controller no strategy is reached, and the failing
        // strategy throws before it records.
        EXPECT_TRUE(starts.empty());
    }
}

// The game-mode controller as the app has it before any mode is registered: the default mode
// has no provider.
TEST_F(MainMenuTest, AStartWithoutAProviderForTheDefaultModeIsReported) {
    // Opened without modes, because the test brings its own controller and hands it straight to
    // the command. No menu is opened.
    OpenMenuWorld(false, false);
    auto bare = std::make_shared<game::GameModeController>(game::GameModeServices{});
    game::CommandsProvider<game::MainMenuCommandType> provider;
    provider.AddCommand(game::MainMenuCommandType::StartGame, std::make_shared<game::StartGameCommand>(bare));
    game::CommandError error;
    // The controller's exception must not leave Execute. It comes back as a false result with the
    // error filled in, whose reason is Exception and whose message names the mode.
    EXPECT_FALSE(provider.Execute(game::MainMenuCommandType::StartGame,
                                  game::StartGameCommandData(game::GameMode::Default, false), error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorReason(), game::CommandErrorReason::Exception);
    EXPECT_EQ(error->ErrorMsg(), "GameMode - Default not found");
}

// The main tab is the one already chosen, so tapping it is silent and opens nothing. Only the
// second tab leads anywhere, and it names the start screen as its placement.
TEST_F(MainMenuTest, TheDailyChallengeTabOpensTheCalendarAndTheMainTabDoesNothing) {
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    auto* bar = MenuView()->TabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->_contentParent->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Active(MenuView()->_tabBarSafeArea));
    const auto buttons = bar->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Type, uielements::TabBarButtonType::Main);
    EXPECT_EQ(buttons[1]->Type, uielements::TabBarButtonType::DailyChallenge);
    // The main tab has to be the current one from the start, or the first tap below would count as
    // a change of tab.
    EXPECT_EQ(bar->ActualButton(), buttons[0]);

    int clicks = Clicks();
    ASSERT_TRUE(Tap(buttons[0]->gameObject()));
    EXPECT_TRUE(dailyChallenge->calendars.empty());
    EXPECT_EQ(Clicks() - clicks, 0);

    // Counted anew, so that the two sounds expected below belong to this tap alone.
    clicks = Clicks();
    ASSERT_TRUE(Tap(buttons[1]->gameObject()));
    EXPECT_EQ(dailyChallenge->calendars,
              std::vector<game::ShowCalendarPlacement>{game::ShowCalendarPlacement::start_screen});
    // The bar's own sound for a new tab, then the menu's.
    EXPECT_EQ(Clicks() - clicks, 2);
}

// The safe area behind the bar must go too, or an empty strip would stay at the bottom of the
// menu.
TEST_F(MainMenuTest, WithTheDailyChallengeOffTheTabBarAndItsBackgroundAreHidden) {
    dailyChallenge->enabled = false;
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_FALSE(MenuView()->TabBar()->_contentParent->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Active(MenuView()->_tabBarSafeArea));
}

TEST_F(MainMenuTest, BadgesShowTheUnreadMessagesAndUnseenAwardsAndTheAwardsButtonFollowsTheFeature) {
    // Both counts are set before the menu opens, so the first badges show them without any change
    // being announced.
    desk->count = 3;
    awards->unwatched = 2;
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    auto* view = MenuView();
    EXPECT_TRUE(Active(view->_awardsButton));
    EXPECT_TRUE(Active(view->_zendeskCounterBadge));
    EXPECT_EQ(view->_zendeskCounterBadge->_text->text(), "3");
    EXPECT_EQ(view->_awardsCounterBadge->_text->text(), "2");
    // An answer of zero hides the badge altogether; it does not show "0".
    desk->Answer(0);
    EXPECT_FALSE(Active(view->_zendeskCounterBadge));
    // Closing the support desk reads its count again.
    desk->count = 1;
    desk->ZendeskClosed.Raise();
    EXPECT_EQ(view->_zendeskCounterBadge->_text->text(), "1");
    // Change calls the subscribed handlers, so the badge follows at once without the menu being
    // shown again.
    awards->Change(5);
    EXPECT_EQ(view->_awardsCounterBadge->_text->text(), "5");
    EXPECT_NE(std::find(desk->calls.begin(), desk->calls.end(), "RequestUnreadMessagesCount"), desk->calls.end());

    // Covered by a page, the menu stops following the awards.
    ASSERT_TRUE(Tap(view->_settingsButton->gameObject()));
    // No handler is left, so a later change of the awards cannot call into a covered menu.
    EXPECT_TRUE(awards->handlers.empty());

    TearDown();
    SetUp();
    // The awards double is the same object as before, since SetUp does not renew it. Only the flag
    // is changed, and before the new menu opens.
    awards->enabled = false;
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_FALSE(Active(MenuView()->_awardsButton));
}

TEST_F(MainMenuTest, SettingsAndAwardsButtonsOpenTheirScreens) {
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(Tap(MenuView()->_awardsButton->gameObject()));
    EXPECT_TRUE(ui.Manager()->IsOpened<game::AwardsScreenVc>());
    ui.Manager()->Back(nullptr);
    // Lets the awards screen finish closing, so that the next tap meets the menu's button and not
    // the page above it.
    Settle();
    ASSERT_TRUE(Tap(MenuView()->_settingsButton->gameObject()));
    EXPECT_EQ(TopScreen(), "settings");
}

// Only the first animated show of the process shows the banners animated, after the fade; every
// later show, and a hide, goes without animation.
TEST_F(MainMenuTest, BannersAnimateOnlyOnTheFirstAnimatedShowOfTheProcess) {
    // Registered before the menu opens, so that its banner is already provided at the first show.
    banners->Register(std::make_shared<RecordingBannerProvider>(bannerCalls));
    OpenMenuWorld(false);
    // Opened without OpenMenu, because that would also settle the opening and hide the state
    // before the fade has ended.
    auto* menu = dynamic_cast<MainMenuWindowController*>(MainMenuWindowController::OpenWindow(*ui.Manager()));
    ASSERT_NE(menu, nullptr);
    // While the menu fades in, the banner is set up but kept hidden; it appears only after Settle.
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"init", "hide still"}));
    Settle();
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"init", "hide still", "show animated", "subscribe"}));

    bannerCalls.clear();
    ASSERT_TRUE(Tap(MenuView()->_settingsButton->gameObject()));
    ui.Manager()->Back(nullptr);
    Settle();
    // The same menu shown a second time: no new "init", and the show is now still. Subscribing
    // comes after showing, and unsubscribing before hiding.
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"unsubscribe", "hide still", "show still", "subscribe"}));

    // A new menu in the same process, as after a match.
    bannerCalls.clear();
    ui.Manager()->Unload();
    Step(1);
    // Hidden with the menu, and once more as the host is unloaded.
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"unsubscribe", "hide still", "hide still"}));
    bannerCalls.clear();
    // A new root in the same test, without TearDown and SetUp: SetUp would reset the memory of the
    // first show, and the banner would animate again.
    ui = ui::UiRoot::Create(
        {.device = std::make_shared<FixedDeviceClass>(false), .localization = listener, .settings = {&settings}});
    ASSERT_NE(OpenMenu(), nullptr);
    // The new menu makes a new banner, hence "init", but shows it still because the process has
    // already had its animated show.
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"init", "hide still", "show still", "subscribe"}));
}

TEST_F(MainMenuTest, ATurnedTabletStandsTheStartButtonsSideBySideAndTurnedBackStacksThem) {
    // Set before the world opens, so the menu is first laid out in portrait.
    engine::Screen::SetResolution(1536, 2048);
    OpenMenuWorld(true);
    SaveMatch();
    ASSERT_NE(OpenMenu(), nullptr);
    auto* view = MenuView();
    auto* icon = engine::UiTestDriver::Find("UiRoot/MainMenuWindowView-tablet/SafeArea/Column/Title/Icon");
    ASSERT_NE(icon, nullptr);
    auto buttonsRect = [&](const engine::Ref<game::ZellButton>& button) { return ScreenRectOf(button->gameObject()); };
    EXPECT_TRUE(icon->activeSelf());
    // Screen y grows upwards: the lower edge of continue lies above the upper edge of restart, so
    // the buttons are stacked with continue on top.
    EXPECT_GT(buttonsRect(view->_continueGameButtons).y, buttonsRect(view->_restartGameButton).yMax());
    // The spacing keeps the tablet bar's height, in the menu's units.
    EXPECT_FLOAT_EQ(view->_tabBarSpacing->preferredHeight(), view->TabBar()->GetPreferredHeight() * 3);

    // Turns to landscape and back, so the return to the stacked layout is checked as well.
    for (bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        engine::Screen::SetResolution(landscape ? 2048 : 1536, landscape ? 1536 : 2048);
        Settle();
        // View and icon are looked up again after the turn, so the checks do not rest on pointers
        // from before it.
        view = MenuView();
        icon = engine::UiTestDriver::Find("UiRoot/MainMenuWindowView-tablet/SafeArea/Column/Title/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->activeSelf()) << "the game's mark stays on a turned screen";
        const engine::Rect continueRect = buttonsRect(view->_continueGameButtons);
        const engine::Rect restartRect = buttonsRect(view->_restartGameButton);
        // Side by side means that the right edge of continue ends before the left edge of restart
        // begins.
        if (landscape) EXPECT_LT(continueRect.xMax(), restartRect.x);
        else EXPECT_GT(continueRect.y, restartRect.yMax());
        // Half a pixel is allowed for rounding. In both positions the lower button must stay above
        // the tab bar.
        EXPECT_GE(restartRect.y, ScreenRectOf(view->_tabBarContainer->gameObject()).yMax() - 0.5f);
    }
}

// ---- the features' popups ----

class MainMenuPopupsTest : public MainMenuTest {
protected:
    // Puts the popup provider into the daily challenge double before a test opens the world, so
    // the menu finds it when it asks.
    void SetUp() override {
        MainMenuTest::SetUp();
        chain = std::make_shared<RecordingPopUpProvider>();
        // The manager is asked for only when a popup is shown, because no world is open yet during
        // SetUp. The command's error is dropped; tests see a failed popup by the screen on top.
        chain->show = [this] {
            game::CommandError error;
            game::OpenSmthWrongPopUpCommand command(ui.Manager());
            (void)static_cast<game::ICommand<>&>(command).Execute(nullptr, error);
        };
        dailyChallenge->popups = chain;
    }
    std::shared_ptr<RecordingPopUpProvider> chain;
};

TEST_F(MainMenuPopupsTest, WithNothingPendingTheChainIsSubscribedAtTheFramesEnd) {
    OpenMenuWorld(false);
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The opening itself makes the first walk. It finds nothing, so the menu subscribes to the
    // chain instead.
    EXPECT_EQ(chain->walks, 1);
    EXPECT_TRUE(chain->subscribed);
    EXPECT_FALSE(menu->IsPopupShowPending());

    // Subscribed again, the menu waits for the frame's end before it walks the chain.
    menu->Unsubscribe();
    EXPECT_FALSE(chain->subscribed);
    menu->Subscribe();
    // Subscribing only marks the walk as pending: the count is still 1 here and becomes 2 after
    // one frame.
    EXPECT_TRUE(menu->IsPopupShowPending());
    EXPECT_EQ(chain->walks, 1);
    Step(1);
    EXPECT_EQ(chain->walks, 2);
    EXPECT_TRUE(chain->subscribed);
    EXPECT_FALSE(menu->IsPopupShowPending());
}

TEST_F(MainMenuPopupsTest, APendingPopupCoversTheMenuAndTheNextWalkComesWhenItCloses) {
    // Traced: walk 1 shows a popup and leaves 1, closing it brings walk 2, which leaves 0, and
    // closing that brings walk 3, which finds nothing and subscribes.
    chain->pending = 2;
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    // The popup opened within the menu's first frames ends its own opening.
    Settle();
    EXPECT_EQ(chain->walks, 1);
    EXPECT_EQ(TopScreen(), "smth_wrong_popup");
    // The menu subscribes to the chain only after a walk that shows nothing, so under an open
    // popup it is not subscribed.
    EXPECT_FALSE(chain->subscribed);

    ui.Manager()->Back(nullptr);
    Advance(1);
    EXPECT_EQ(chain->walks, 2);
    EXPECT_EQ(TopScreen(), "smth_wrong_popup");
    EXPECT_FALSE(chain->subscribed);

    ui.Manager()->Back(nullptr);
    Advance(1);
    EXPECT_EQ(chain->walks, 3);
    EXPECT_EQ(TopScreen(), "main_screen");
    EXPECT_TRUE(chain->subscribed);
}

// Unsubscribing has to cancel the pending walk; otherwise a popup would open over whatever covers
// the menu by then.
TEST_F(MainMenuPopupsTest, AMenuCoveredBeforeTheFramesEndNeitherWalksNorSubscribesTheChain) {
    OpenMenuWorld(false);
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Set after the opening walk has found nothing, so a popup now waits that a wrong second walk
    // would show.
    chain->pending = 1;
    menu->Unsubscribe();
    menu->Subscribe();
    ASSERT_TRUE(menu->IsPopupShowPending());
    // Something else covers the menu within the frame.
    menu->Unsubscribe();
    EXPECT_FALSE(menu->IsPopupShowPending());
    // Runs past the end of the frame in which the cancelled walk would have come.
    Step(2);
    // Still the one walk of the opening, and the waiting popup has not been used up.
    EXPECT_EQ(chain->walks, 1);
    EXPECT_EQ(chain->pending, 1);
    EXPECT_FALSE(chain->subscribed);
    EXPECT_EQ(TopScreen(), "main_screen");
}

// The feature is told once to drop its popup provider when the menu is unloaded, so the provider
// does not outlive the menu it served.
TEST_F(MainMenuPopupsTest, UnloadingTheMenuResetsTheDailyChallengesProvider) {
    OpenMenuWorld(false);
    ASSERT_NE(OpenMenu(), nullptr);
    ui.Manager()->Unload();
    Step(1);
    EXPECT_EQ(dailyChallenge->resets, 1);
}

// ---- pictures ----

TEST_F(MainMenuTest, WritesPicturesOfBothLayoutsAndNothingOverlapsOrIsCutOnASmallPhone) {
    struct Case {
        int width, height;
        bool tablet;
        // Goes to the theme manager as it is; by the file names, 0 is the light theme and 1 the
        // dark one.
        int theme;
        bool saved;
        const char* file;  // none: checked only
    };
    const Case cases[] = {
        {1080, 1920, false, 0, false, "main-menu-new-game-1080x1920-light.png"},
        {1080, 1920, false, 1, true, "main-menu-continue-1080x1920-dark.png"},
        {1080, 1920, false, 0, true, "main-menu-continue-1080x1920-light.png"},
        {1536, 2048, true, 0, false, "main-menu-new-game-1536x2048-light.png"},
        {1536, 2048, true, 1, true, "main-menu-continue-1536x2048-dark.png"},
        {2048, 1536, true, 0, true, "main-menu-continue-2048x1536-light.png"},
        {720, 1280, false, 0, false, nullptr},
        {720, 1280, false, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.saved ? " saved" : " new"));
        TearDown();
        SetUp();
        // Size, theme and counts are set before the world opens, so the first layout already uses
        // them.
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        desk->count = 2;
        awards->unwatched = 4;
        // One backend per case, made before the world and destroyed at the end of the round.
        engine::HeadlessBackend backend;
        OpenMenuWorld(c.tablet);
        // The menu scene's canvas: 1080 units across the short side, so a turned tablet's menu
        // is 1440 units wide, as in the game.
        ui.Scaler()->SetReferenceResolution({1080, 1080});
        // Expand takes the smaller of the two ratios as scale. For 2048x1536 that is 1536 / 1080,
        // about 1.42, which gives 1440 by 1080 units; 720x1280 gives 1080 by 1920.
        ui.Scaler()->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        if (c.saved) SaveMatch();
        ASSERT_NE(OpenMenu(), nullptr);
        Step(2);
        engine::GameObject* view = Top()->GetView();
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        // Compared with an empty list instead of asking empty(), so a failure prints the problems
        // themselves.
        EXPECT_EQ(ScreenProblems(view, screen), std::vector<std::string>{});
        // Every control stands whole on the screen, and the start buttons above the tab bar.
        const engine::Rect bar = ScreenRectOf(MenuView()->_tabBarContainer->gameObject());
        for (auto* button : {MenuView()->_newGameButton.Get(), MenuView()->_continueGameButtons.Get(),
                             MenuView()->_restartGameButton.Get()}) {
            // Only the buttons of the layout in use are measured: new game without a saved match,
            // continue and restart with one.
            if (!button->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = ScreenRectOf(button->gameObject());
            EXPECT_GE(r.y, bar.yMax() - 0.5f) << PathOf(button->gameObject());
        }
        // The small phone has no file name and ends here; its checks are already done.
        if (!c.file) continue;
        // Rendering is switched on only for cases with a picture, and one more step then draws the
        // frame to be saved.
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        // An older picture is removed first, so a file found afterwards comes from this run.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        // A failed save ends the whole test, so the later cases are not run.
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
