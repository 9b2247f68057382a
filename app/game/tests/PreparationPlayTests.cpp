// The holiday preparation event as a new player meets it on a phone, headless against the loopback
// back-end: its banner in the menu's carousel opens the event screen, the first visit explains the
// event, Play starts a match of the event's own game mode, and back on the screen the won group's
// gift box flies onto the square and reveals its items. The last level won, the won popup shows the
// award; a restart finds the progress where it was left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/BackEndGame.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenUtils.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/event_preparation/Event/PreparationEvent.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationWidgets.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"

namespace {

using event_preparation::EventPreparationScreenController;
using event_preparation::PreparationEvent;
using playtest::Click;
using playtest::MenuOnTop;
using playtest::PlayToTheEnd;
using playtest::Step;
using playtest::StepUntil;
using playtest::Top;
using playtest::TopAs;
using playtest::TopId;
using playtest::Wait;

class PreparationPlay : public playtest::BackEndGame {
protected:
    void SetUp() override {
        ServeAwards();
        dailyService->Install(server);
        ASSERT_NO_FATAL_FAILURE(ServePackages());
        ASSERT_NO_FATAL_FAILURE(ServeShippedEvents());
        ASSERT_NO_FATAL_FAILURE(Listen("game-preparation"));
        // The look of this process (the phone's by default).
        look = playtest::Look::FromEnvironment("PREPARATION_LOOK", "1080x1920");
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        // The event's cards on the result pages show with their page: none starts its countdown
        // on a hidden object.
        EXPECT_EQ(hiddenRoutines.Seen(), std::vector<std::string>{});
        // Kept on request, to start the game on it by hand.
        if (std::getenv("PREPARATION_KEEP_PROFILE")) profile.clear();
        BackEndGame::TearDown();
    }

    void Start() {
        ASSERT_TRUE(process.Start(profile, server.BaseUrl(), look.window, "7"));
        if (look.dark) themes::ThemeManager::SetThemeStatic(1);
    }
    void Restart() {
        process.Stop();
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    void Shoot(const std::string& name) const { playtest::Shoot("preparation_" + look.tag + "_" + name + ".png"); }
    static std::shared_ptr<PreparationEvent> Event() {
        auto controller = event_preparation::EventPreparationController::Instance();
        if (!controller) return nullptr;
        const auto& events = controller->Events();
        return events.empty() ? nullptr : events.front();
    }
    static event_preparation::EventPreparationBanner* Banner() {
        for (auto* banner : engine::FindObjectsOfType<event_preparation::EventPreparationBanner>())
            if (banner->gameObject()->activeInHierarchy()) return banner;
        return nullptr;
    }
    static std::string EventReport() {
        const auto ev = Event();
        if (!event_preparation::EventPreparationController::Instance()) return "no controller";
        if (!ev) return "no event";
        return "state " + std::to_string(int(ev->State())) + " banner " + (ev->CanShowBanner() ? "can" : "cannot") +
               " levels " + (ev->Packages().IsLevelsValidated() ? "validated" : "not validated") + " top " + TopId();
    }
    // The banner in the carousel: swiped to until it is the one in view, then tapped.
    static bool TapBanner() {
        for (int swipe = 0; swipe < 6; ++swipe) {
            auto* banner = Banner();
            if (banner && Click(banner->_button.Get())) return true;
            engine::UiTestDriver().DragScreen({900, 1100}, {200, 1100}, 12);
            Step(60);
        }
        return false;
    }
    static EventPreparationScreenController* Screen() { return TopAs<EventPreparationScreenController>(); }
    static int ShownItems(EventPreparationScreenController& screen) {
        auto* items = screen.View() ? screen.View()->ItemsContainer() : nullptr;
        if (!items) return -1;
        int shown = 0;
        for (auto* item : items->gameObject()->GetComponentsInChildren<event_preparation::EventPreparationItem>())
            if (item->gameObject()->activeInHierarchy()) ++shown;
        return shown;
    }
    static bool ControlsTakeInput(EventPreparationScreenController& screen) {
        return screen.View() && screen.View()->ActionButton() && screen.View()->ActionButton()->IsInteractable();
    }
    // The result page's main-menu button, through the first-win rating prompt when it shows.
    // With `orItsPopup`, a finish popup the menu opened over itself counts as the menu.
    static ::testing::AssertionResult BackToTheMenu(bool orItsPopup = false) {
        auto back = playtest::BackToTheMenu([orItsPopup] {
            return MenuOnTop() || (orItsPopup && TopAs<events_core::CommonFinishPopupVc>() != nullptr);
        });
        if (back) return back;
        std::string popup;
        if (auto* finish = dynamic_cast<events_core::CommonFinishPopupVc*>(Top()); finish && finish->Settings())
            popup = " \"" + finish->Settings()->LocalizedTitle + "\" \"" + finish->Settings()->LocalizedText + "\"";
        return back << popup << "; " << EventReport();
    }
    // Play on the screen: the match it starts, in the event's game mode, played to its end.
    static ::testing::AssertionResult PlayFromTheScreen(EventPreparationScreenController& screen) {
        if (!Wait([&screen] { return ControlsTakeInput(screen); }, 1200))
            return ::testing::AssertionFailure() << "Play never takes input";
        const int opened = app::PlayScenes::MatchesOpened();
        if (!Click(screen.View()->ActionButton())) return ::testing::AssertionFailure() << "Play takes no tap";
        if (!Wait([opened] { return app::PlayScenes::MatchesOpened() == opened + 1; }, 6000))
            return ::testing::AssertionFailure() << "no match; top " << TopId();
        if (!app::PlayScenes::Modes() || app::PlayScenes::Modes()->ActualGameMode() != game::GameMode::CorePreparation)
            return ::testing::AssertionFailure() << "not the event's game mode";
        return playtest::PlayOpenedMatch(opened);
    }
    ::testing::AssertionResult OpenFromTheBanner() {
        if (!Wait([] { return MenuOnTop() && Banner(); }, 3600))
            return ::testing::AssertionFailure() << "no banner: " << EventReport();
        Step(30);
        if (!TapBanner()) return ::testing::AssertionFailure() << "the banner takes no tap";
        if (!Wait([] { return Screen() != nullptr; }, 1200))
            return ::testing::AssertionFailure() << "no event screen; top " << TopId();
        return ::testing::AssertionSuccess();
    }

    // The screen as this shape shows it: every gift box the strip shows lies whole inside the
    // strip and the screen, clear of the Play button; the square's picture spans the screen's
    // width without a seam and shows its whole height, ground included, above the strip.
    static void ExpectLaidOutForThisShape(EventPreparationScreenController& screen) {
        auto* view = screen.View();
        ASSERT_NE(view, nullptr);
        auto* panel = view->LevelsPanel();
        ASSERT_NE(panel, nullptr);
        const float width = static_cast<float>(engine::Screen::width());
        const engine::Rect display{0, 0, width, static_cast<float>(engine::Screen::height())};
        const auto within = [](const engine::Rect& inner, const engine::Rect& outer) {
            return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.xMax() <= outer.xMax() + 1 &&
                   inner.yMax() <= outer.yMax() + 1;
        };
        const engine::Rect strip = playtest::ScreenRect(panel->_viewportTransform->gameObject());
        const engine::Rect play = playtest::ScreenRect(view->ActionButton()->gameObject());
        EXPECT_TRUE(within(strip, display)) << "the strip reaches out of the screen";
        int shown = 0;
        for (int i = std::max(panel->CurrentLeftIndex(), 0); i <= panel->CurrentRightIndex(); ++i) {
            auto* item = panel->GetItem(i);
            if (!item || !item->GiftBox()) continue;
            // Scrolled wholly out of the strip: not seen.
            if (!playtest::Intersection(playtest::ScreenRect(item->gameObject()), strip)) continue;
            ++shown;
            for (engine::GameObject* part : {item->gameObject(), item->GiftBox()->gameObject()}) {
                const engine::Rect box = playtest::ScreenRect(part);
                EXPECT_TRUE(within(box, strip)) << "the strip's edge cuts " << part->name() << " " << i;
                EXPECT_TRUE(within(box, display)) << part->name() << " " << i << " reaches out of the screen";
                EXPECT_FALSE(playtest::Intersection(box, play)) << part->name() << " " << i << " lies under Play";
            }
        }
        EXPECT_GE(shown, 2) << "the strip shows the current group and the next";

        auto* field = view->Field();
        ASSERT_NE(field, nullptr);
        const engine::Rect area = playtest::ScreenRect(field->gameObject());
        const engine::Rect center = playtest::ScreenRect(field->CenterRectTransform()->gameObject());
        float left = center.x, right = center.xMax();
        for (auto* side : {field->LeftSideRectTransform(), field->RightSideRectTransform()}) {
            if (!side || !side->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = playtest::ScreenRect(side->gameObject());
            EXPECT_TRUE(r.xMax() >= center.x - 1 && r.x <= center.xMax() + 1) << "a seam beside the square";
            left = std::min(left, r.x);
            right = std::max(right, r.xMax());
        }
        EXPECT_LE(left, 0.5f) << "the backdrop leaves the screen's left edge bare";
        EXPECT_GE(right, width - 0.5f) << "the backdrop leaves the screen's right edge bare";
        EXPECT_GE(center.y, area.y - 1) << "the square's ground is cut off at the bottom";
        EXPECT_LE(center.yMax(), area.yMax() + 1) << "the square's sky is cut off at the top";
        EXPECT_GE(area.y, strip.yMax() - 1) << "the square runs under the strip";
    }

    playtest::ErrorWatch hiddenRoutines{"a routine cannot start"};
    std::shared_ptr<devserver::DailyChallengeService> dailyService =
        std::make_shared<devserver::DailyChallengeService>();
    playtest::Look look;
};

TEST_F(PreparationPlay, TheBannerOpensTheScreenWhoseWonLevelsRevealTheSquare) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Banner() != nullptr; }, 6000)) << "no preparation banner: " << EventReport();
    Step(60);
    Shoot("banner");
    ASSERT_TRUE(TapBanner()) << "the banner takes no tap";

    // First visit: the tutorial opens over the screen, then the screen takes input.
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 1200))
        << "no tutorial; top " << TopId();
    Step(90);
    Shoot("tutorial");
    for (int page = 0; page < 6 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
        ASSERT_TRUE(Click(TopAs<events_core::CommonTutorialPopupVc>()->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return Screen() != nullptr; }, 600)) << TopId();
    auto* screen = Screen();
    Step(150);
    Shoot("screen");
    {
        // Held only while this start runs: an event must not outlive the game that made it.
        const auto ev = Event();
        ASSERT_NE(ev, nullptr);
        ASSERT_EQ(ev->CurrentLevelIndex(), 0);
        ASSERT_TRUE(PlayFromTheScreen(*screen));
        ASSERT_TRUE(Wait([&ev] { return ev->CurrentLevelIndex() == 1; }, 3600)) << "the won match counted no level";
        // The won match ends on the result page in the event's colours.
        game::WinScreenView* page = playtest::ShownResultPage();
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->_backgroundGradient->material()->GetColor(game::MaterialVerticalGradient::ColorTop),
                  game::WinScreenUtils::GetEventData()->GradientTop)
            << "the plain result page";
        Step(60);
        Shoot("won_result");
    }
    ASSERT_TRUE(BackToTheMenu());

    // A restart finds the progress where it was left.
    Restart();
    ASSERT_TRUE(OpenFromTheBanner());
    ASSERT_EQ(Event()->CurrentLevelIndex(), 1) << "the progress outlived the restart";
    screen = Screen();
    EXPECT_EQ(TopAs<events_core::CommonTutorialPopupVc>(), nullptr) << "the tutorial shows once";

    // The second level won through the screen completes the first group: back on the screen its
    // gift box flies onto the square, the group's items appear and the controls come back.
    auto current = Event();
    current->SetCurrentLevel(2, 0);
    ASSERT_TRUE(Click(screen->View()->_backButton.Get()));
    ASSERT_TRUE(OpenFromTheBanner());
    screen = Screen();
    const std::size_t before = event_preparation::EventPreparationScreenHelper::GetOpenedItemsIds(*current).size();
    ASSERT_TRUE(PlayFromTheScreen(*screen));
    ASSERT_TRUE(Wait([&current] { return current->CurrentLevelIndex() == 3; }, 3600));
    ASSERT_TRUE(BackToTheMenu());
    ASSERT_TRUE(OpenFromTheBanner());
    screen = Screen();
    Step(3);
    EXPECT_FALSE(ControlsTakeInput(*screen)) << "no input while the gift box flies";
    Step(60);
    Shoot("gift_box");
    ASSERT_TRUE(Wait([screen] { return ControlsTakeInput(*screen); }, 900)) << "the controls never came back";
    const std::size_t after = event_preparation::EventPreparationScreenHelper::GetOpenedItemsIds(*current).size();
    EXPECT_GT(after, before);
    EXPECT_EQ(ShownItems(*screen), static_cast<int>(after));
    Step(30);
    Shoot("revealed");

    // The last level won: the square completes and the won popup offers the award.
    current->SetCurrentLevel(static_cast<std::int32_t>(current->Levels().size()) - 1, 0);
    current->SetLastAwardedLevel(static_cast<std::int32_t>(current->Levels().size()) - 2);
    ASSERT_TRUE(Click(screen->View()->_backButton.Get()));
    ASSERT_TRUE(OpenFromTheBanner());
    screen = Screen();
    ASSERT_TRUE(PlayFromTheScreen(*screen));
    ASSERT_TRUE(Wait([&current] { return current->EventData().IsWin(); }, 3600)) << "the event was not won";
    // Back at the menu the won popup waits for the player, over the menu.
    ASSERT_TRUE(BackToTheMenu(true));
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonFinishPopupVc>() != nullptr; }, 1800))
        << "no won popup; top " << TopId();
    Step(60);
    Shoot("won_popup");
    ASSERT_TRUE(Click(TopAs<events_core::CommonFinishPopupVc>()->_button.Get()));
    ASSERT_TRUE(
        Wait([] { return !Event() || Event()->State() >= event_preparation::PreparationEventState::Finished; }, 1800))
        << EventReport();
}

// New game on an event match's result page opens the event's screen in the page's place: the
// player has left that result, so Back from the screen leads to the menu, as it does from the
// screen the banner opened, never to the finished match's page.
TEST_F(PreparationPlay, BackFromTheScreenThatNewGameOpenedLeadsToTheMenu) {
    ASSERT_TRUE(Wait([] { return MenuOnTop() && Banner(); }, 6000)) << "no preparation banner: " << EventReport();
    Step(60);
    ASSERT_TRUE(TapBanner());
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 1200)) << TopId();
    for (int page = 0; page < 6 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
        Step(40);
        ASSERT_TRUE(Click(TopAs<events_core::CommonTutorialPopupVc>()->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return Screen() != nullptr; }, 600)) << TopId();
    ASSERT_TRUE(PlayFromTheScreen(*Screen()));
    game::WinScreenView* page = playtest::ShownResultPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(playtest::NewGameFromTheResultPage(*page, [] { return Screen() != nullptr; }));
    Step(30);
    ASSERT_TRUE(Click(Screen()->View()->_backButton.Get()));
    ASSERT_TRUE(Wait([] { return MenuOnTop() || TopAs<game::WinScreenController>(); }, 1800)) << TopId();
    EXPECT_TRUE(MenuOnTop()) << "Back led to " << TopId();
}

// A won daily match ends on the daily win screen, where the running event's card shows whole:
// inside the screen's list, above its button.
TEST_F(PreparationPlay, TheDailyWinScreenShowsTheEventsCardWhole) {
    ASSERT_TRUE(Wait([] { return MenuOnTop() && Banner(); }, 6000)) << "no preparation banner: " << EventReport();
    Step(60);
    // The first visit's tutorial, then the calendar's Play.
    const int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(playtest::StartTodaysDailyMatch(opened));
    ASSERT_TRUE(playtest::PlayOpenedMatch(opened));
    dailychallenge::DailyChallengeWinScreen* win = nullptr;
    ASSERT_TRUE(Wait([&win] { return (win = TopAs<dailychallenge::DailyChallengeWinScreen>()) != nullptr; }, 3600))
        << "no daily win screen; top " << TopId();
    Step(120);
    Shoot("daily_win_screen");
    event_preparation::EventPreparationWidget* card = nullptr;
    for (auto* widget : engine::FindObjectsOfType<event_preparation::EventPreparationWidget>())
        if (widget->gameObject()->activeInHierarchy() && widget->gameObject()->IsChildOf(win->gameObject()))
            card = widget;
    ASSERT_NE(card, nullptr) << "the event's card on the daily win screen";
    const auto corners = engine::RectTransform::Of(card->transform())->GetWorldCorners();
    const auto list = win->_scroll->viewport()->GetWorldCorners();
    const auto button = win->_mainButton->rectTransform()->GetWorldCorners();
    EXPECT_GE(corners[0].y, list[0].y - 0.5f) << "the card's bottom inside the list";
    EXPECT_LE(corners[1].y, list[1].y + 0.5f) << "the card's top inside the list";
    EXPECT_GT(corners[0].y, button[1].y) << "the card ends above the button";
}

// The banner, the tutorial over the screen, the screen and the won popup in this process's look:
// the pictures a player sees on each device, theme and language.
TEST_F(PreparationPlay, TheBannerTutorialScreenAndWonPopupInThisLook) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Banner() != nullptr; }, 6000)) << "no preparation banner: " << EventReport();
    Step(60);
    Shoot("banner");
    ASSERT_TRUE(TapBanner());
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 1200)) << TopId();
    Step(90);
    Shoot("tutorial");
    for (int page = 0; page < 6 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
        ASSERT_TRUE(Click(TopAs<events_core::CommonTutorialPopupVc>()->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return Screen() != nullptr; }, 600)) << TopId();
    auto* screen = Screen();
    Step(150);
    Shoot("screen");
    ExpectLaidOutForThisShape(*screen);
    // Every level won: back at the menu the won popup offers the award.
    const auto ev = Event();
    ASSERT_NE(ev, nullptr);
    const auto last = static_cast<std::int32_t>(ev->Levels().size()) - 1;
    ev->SetCurrentLevel(last, 0);
    ev->SetLastAwardedLevel(last);
    ev->EventData().SetIsWin(true);
    ev->SetState(event_preparation::PreparationEventState::Completed);
    ASSERT_TRUE(Click(screen->View()->_backButton.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonFinishPopupVc>() != nullptr; }, 1800))
        << "no won popup; top " << TopId();
    Step(60);
    Shoot("won_popup");
}

}  // namespace
