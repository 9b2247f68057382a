// The pages that end a match, as a player reads them on every shape a device gives the game and in
// both themes: a normal match won, lost and tied (with the weekly tournament's card, first while
// the player is calibrated and then with the places), a level of each live event lost and won in
// the event's own colours, and the daily challenge's lose and win screens with the holiday event's
// card. On each page every text stands out from what is drawn behind it (a contrast of at least 3,
// its buttons' texts included), no text runs into a pill or a button it does not stand on, and a
// picture is written for a person to look at. One shape and theme a process (SHAPES_LOOK).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/PlayScenes.hpp"
#include "app/game/tests/BackEndGame.hpp"
#include "app/game/tests/ListInSight.hpp"
#include "app/game/tests/PlayDriver.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ReadableTexts.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "app/game/tests/ServedFeatures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Score/ScoreController.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_map/MapCommon/MapPooledViews.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"
#include "modules/zellbanners/BannersScroller/BannersScrollController.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

using playtest::Click;
using playtest::Step;
using playtest::TopAs;
using playtest::TopId;
using playtest::Wait;

// The game against the loopback back-end as `make play` serves it: the daily challenge, the weekly
// tournament, the live events and their packages.
class ResultPagesPlay : public playtest::BackEndGame {
protected:
    void SetUp() override {
        ServeAwards();
        daily->Install(server);
        tournaments = playtest::PinnedTournaments();
        tournaments->Install(server);
        ASSERT_NO_FATAL_FAILURE(ServePackages());
        ASSERT_NO_FATAL_FAILURE(ServeShippedEvents());
        ASSERT_NO_FATAL_FAILURE(Listen("game-results"));
        look = playtest::Look::FromEnvironment("SHAPES_LOOK", "1080x1920@420");
        ASSERT_TRUE(process.Start(profile, server.BaseUrl(), look.window));
        if (look.dark) themes::ThemeManager::SetThemeStatic(1);
        playtest::GiveTheScreenAStatusBar();
        ASSERT_TRUE(Wait(playtest::MenuOnTop, 3600)) << "top " << TopId();
    }
    void TearDown() override {
        BackEndGame::TearDown();
        engine::android::DesktopCorePlugin::SetStatusBarHeight(0);
    }

    using Cards = std::function<std::vector<engine::GameObject*>()>;

    static engine::GameObject* TopView() {
        ui::IWindowController* top = playtest::Top();
        return top ? top->GetView() : nullptr;
    }

    // The match just opened, ended with these scores as its last move ends one: its end is
    // reported and its result page asked for.
    static ::testing::AssertionResult EndTheMatch(int opened, int user, int opponent) {
        if (!Wait([opened] { return app::PlayScenes::MatchesOpened() > opened; }, 6000))
            return ::testing::AssertionFailure() << "no match; top " << TopId();
        if (!playtest::WaitForTurn(3600)) return ::testing::AssertionFailure() << "the match never takes a move";
        game::GameInstance* match = app::PlayScenes::Match();
        match->ScoreController().SetScore(game::PlayerType::User, user);
        match->ScoreController().SetScore(game::PlayerType::Opponent, opponent);
        match->Timer().Stop();
        match->Callbacks().InvokeGameEnd();
        match->Callbacks().InvokeWinScreen();
        return ::testing::AssertionSuccess();
    }

    // The page on top once `ready` holds and goes on holding: its entrance played, its cards faded
    // in and the first win's rating prompt closed by its cross.
    static ::testing::AssertionResult Settle(const std::function<bool()>& ready) {
        int steady = 0;
        for (int i = 0; i < 3600 && steady < 120; ++i) {
            if (engine::GameObject* close = engine::UiTestDriver::Find("RateUsFilteredWindowView/Root/Content/Close");
                close && close->activeInHierarchy()) {
                (void)engine::UiTestDriver().Click(close);
                steady = 0;
            } else if (TopId() == "rate_us_filtered") {
                for (auto* prompt : engine::FindObjectsOfType<rateus::RateUsFilteredWindowView>())
                    if (prompt->Close) (void)Click(prompt->Close.Get());
                steady = 0;
            }
            steady = ready() ? steady + 1 : 0;
            Step();
        }
        if (steady < 120) return ::testing::AssertionFailure() << "the page never settles; top " << TopId();
        return ::testing::AssertionSuccess();
    }

    // The page on top read as a player reads it, and pictured; a page that scrolls is read again
    // scrolled to its end. A page with a list of cards (`cards` names them) shows one whole as it
    // opens (unless `wholeCard` is off), keeps its own texts and buttons off the list and draws
    // nothing of the list outside it.
    void Read(const std::string& name, engine::ScrollRect* scroll = nullptr, const Cards& cards = nullptr,
              bool wholeCard = true) {
        SCOPED_TRACE(name + " at " + look.tag);
        EXPECT_EQ(playtest::IllegibleTexts(TopView()), std::vector<std::string>{});
        EXPECT_EQ(playtest::TextsInTheWay(TopView()), std::vector<std::string>{});
        if (scroll && cards) CheckTheList(*scroll, cards(), wholeCard);
        playtest::Shoot("results-" + name + "-" + look.tag + ".png");
        ReadThroughAResize(name, scroll, cards, wholeCard);
        if (!scroll || !scroll->vertical()) return;
        scroll->SetVerticalNormalizedPosition(0);
        Step(30);
        EXPECT_EQ(playtest::IllegibleTexts(TopView()), std::vector<std::string>{}) << "scrolled to the end";
        EXPECT_EQ(playtest::TextsInTheWay(TopView()), std::vector<std::string>{}) << "scrolled to the end";
        if (cards) {
            EXPECT_EQ(playtest::DrawnOutsideTheList(*scroll), std::vector<std::string>{}) << "scrolled to the end";
            EXPECT_EQ(playtest::CardsOutOfReach(*scroll, cards()), std::vector<std::string>{}) << "scrolled to the end";
        }
        playtest::Shoot("results-" + name + "-" + look.tag + "-scrolled.png");
        scroll->SetVerticalNormalizedPosition(1);
        Step(30);
    }

    // The list as the page opens (scrolled to its top): a whole card in it, every card where
    // scrolling reaches it, the page's own texts and buttons clear of it, nothing of it drawn
    // outside it.
    void CheckTheList(const engine::ScrollRect& scroll, const std::vector<engine::GameObject*>& cards, bool wholeCard) {
        if (wholeCard) { EXPECT_EQ(playtest::NoWholeCardInTheList(scroll, cards), std::vector<std::string>{}); }
        EXPECT_EQ(playtest::CardsOutOfReach(scroll, cards), std::vector<std::string>{});
        EXPECT_EQ(playtest::PagePartsInTheListsWay(TopView(), scroll), std::vector<std::string>{});
        EXPECT_EQ(playtest::DrawnOutsideTheList(scroll), std::vector<std::string>{});
    }

    // The page read again after the window changes while it is shown: a tablet turned, a phone's
    // window made smaller (a phone keeps portrait); then the window as it was.
    void ReadThroughAResize(const std::string& name, engine::ScrollRect* scroll, const Cards& cards, bool wholeCard) {
        const int width = engine::Screen::width(), height = engine::Screen::height();
        const bool tablet = core::ScreenUtils::IsTablet();
        playtest::Resize(tablet ? height : width * 3 / 4, tablet ? width : height * 3 / 4);
        Step(60);
        {
            SCOPED_TRACE(name + " at " + look.tag + ", resized to " + std::to_string(engine::Screen::width()) + "x" +
                         std::to_string(engine::Screen::height()));
            EXPECT_EQ(playtest::IllegibleTexts(TopView()), std::vector<std::string>{});
            EXPECT_EQ(playtest::TextsInTheWay(TopView()), std::vector<std::string>{});
            if (scroll && cards) CheckTheList(*scroll, cards(), wholeCard);
            playtest::Shoot("results-" + name + "-" + look.tag + "-resized.png");
        }
        playtest::Resize(width, height);
        Step(60);
        if (scroll && cards) {
            SCOPED_TRACE(name + " at " + look.tag + ", turned back");
            CheckTheList(*scroll, cards(), wholeCard);
        }
    }

    // The game's result page on top, settled, read as `name`. Its tournament card shows whole on
    // a tablet; a phone's status bar leaves the card's last few points under the buttons' edge,
    // to be scrolled to.
    void ReadTheResultPage(const std::string& name) {
        game::WinScreenView* page = playtest::ShownResultPage();
        ASSERT_NE(page, nullptr) << "no result page; top " << TopId();
        ASSERT_TRUE(Settle([] { return TopAs<game::WinScreenController>() != nullptr; }));
        Read(
            name, page->_scrollView.Get(),
            [page] {
                std::vector<engine::GameObject*> cards;
                if (engine::RectTransform* widgets = page->_widgetsContainer.Get())
                    for (engine::GameObject* card : widgets->gameObject()->children()) cards.push_back(card);
                return cards;
            },
            core::ScreenUtils::IsTablet());
    }

    // The menu's carousel card holding a `Banner` scrolled into view and tapped, the first visit's
    // tutorial paged through, up to the event's `Screen` on top.
    template <class Banner, class Screen>
    static ::testing::AssertionResult OpenFromTheCard() {
        Banner* banner = nullptr;
        if (!Wait(
                [&banner] {
                    banner = nullptr;
                    for (auto* candidate : engine::FindObjectsOfType<Banner>())
                        if (candidate->gameObject()->activeInHierarchy()) banner = candidate;
                    return playtest::MenuOnTop() && banner;
                },
                6000))
            return ::testing::AssertionFailure() << "no card on the menu; top " << TopId();
        Step(60);
        zellbanners::BannersScrollController* scroller = nullptr;
        for (auto* candidate : engine::FindObjectsOfType<zellbanners::BannersScrollController>())
            if (candidate->gameObject()->activeInHierarchy()) scroller = candidate;
        for (auto* card : engine::FindObjectsOfType<zellbanners::SimpleBannerView>())
            if (scroller && card->Transform() && banner->gameObject()->IsChildOf(card->gameObject()))
                scroller->FocusOnBanner(card->Transform(), true);
        Step(30);
        if (!Click(banner->_button.Get())) return ::testing::AssertionFailure() << "the card takes no tap";
        (void)playtest::WaitFrames([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 240);
        for (int page = 0; page < 8 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
            Step(40);
            (void)Click(TopAs<events_core::CommonTutorialPopupVc>()->_button->Button());
            Step(40);
        }
        if (!Wait([] { return TopAs<Screen>() != nullptr; }, 1800))
            return ::testing::AssertionFailure() << "no event screen; top " << TopId();
        return ::testing::AssertionSuccess();
    }

    // An event's level lost and then won from its screen: `openScreen` brings the screen up
    // from the menu, `play` taps its Play. The lost page's New game leads back to the screen.
    void LoseAndWinAnEventLevel(const std::string& name, const std::function<::testing::AssertionResult()>& openScreen,
                                const std::function<::testing::AssertionResult()>& play) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(openScreen());
        int opened = app::PlayScenes::MatchesOpened();
        ASSERT_TRUE(play());
        ASSERT_TRUE(EndTheMatch(opened, 40, 90));
        ASSERT_NO_FATAL_FAILURE(ReadTheResultPage(name + "-lose"));
        game::WinScreenView* page = playtest::ShownResultPage();
        ASSERT_NE(page, nullptr);
        opened = app::PlayScenes::MatchesOpened();
        // Play is tapped once: New game's wait asks again after it has acted.
        bool played = false;
        ASSERT_TRUE(playtest::NewGameFromTheResultPage(*page, [&] { return played = played || play(); }));
        ASSERT_TRUE(EndTheMatch(opened, 120, 60));
        ASSERT_NO_FATAL_FAILURE(ReadTheResultPage(name + "-win"));
        ASSERT_TRUE(playtest::BackToTheMenu());
    }

    static std::vector<engine::GameObject*> DailyCards(const dailychallenge::DailyChallengeGameResultScreen& screen) {
        std::vector<engine::GameObject*> cards;
        for (const auto& widget : screen.WidgetsList())
            if (auto* w = widget.Get()) cards.push_back(w->gameObject());
        return cards;
    }

    playtest::Look look;
    std::shared_ptr<devserver::DailyChallengeService> daily = std::make_shared<devserver::DailyChallengeService>();
    std::shared_ptr<devserver::TournamentsService> tournaments;
};

// A normal match won, lost and tied from the menu and New game, then won again once the three
// have calibrated the player for the tournament; then a level of each live event lost and won.
TEST_F(ResultPagesPlay, TheMatchesAndTheEventsResultPagesReadInThisShapeAndTheme) {
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(Wait([&menu] {
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        menu = views.empty() ? nullptr : views[0];
        return menu && playtest::MenuOnTop();
    }));
    ASSERT_TRUE(Wait([] { return !engine::FindObjectsOfType<tournaments::TournamentsBannerView>().empty(); }, 6000))
        << "the tournament's card never shows";
    Step(60);
    int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(Click(menu->_newGameButton.Get()));
    struct Outcome {
        const char* name;
        int user, opponent;
    };
    const Outcome outcomes[] = {
        {"match-win", 150, 90}, {"match-lose", 70, 110}, {"match-tie", 95, 95}, {"match-win-calibrated", 130, 80}};
    for (std::size_t i = 0; i < std::size(outcomes); ++i) {
        const Outcome& outcome = outcomes[i];
        ASSERT_TRUE(EndTheMatch(opened, outcome.user, outcome.opponent)) << outcome.name;
        ASSERT_NO_FATAL_FAILURE(ReadTheResultPage(outcome.name));
        if (i + 1 == std::size(outcomes)) break;
        // The first three matches calibrate the player; the fourth page shows the places.
        game::WinScreenView* page = playtest::ShownResultPage();
        ASSERT_NE(page, nullptr);
        opened = app::PlayScenes::MatchesOpened();
        ASSERT_TRUE(
            playtest::NewGameFromTheResultPage(*page, [opened] { return app::PlayScenes::MatchesOpened() > opened; }));
    }
    // Calibrated, the player meets the tournament's passed popup over the menu.
    const auto passedOnTop = [] { return TopAs<tournaments::TournamentsCalibrationFinishedPopUpVc>() != nullptr; };
    ASSERT_TRUE(playtest::BackToTheMenu([&] { return playtest::MenuOnTop() || passedOnTop(); }));
    ASSERT_TRUE(Wait([&] {
        if (auto* passed = TopAs<tournaments::TournamentsCalibrationFinishedPopUpVc>())
            (void)Click(passed->_actionButton.Get());
        return playtest::MenuOnTop();
    })) << "top "
        << TopId();

    LoseAndWinAnEventLevel(
        "map", OpenFromTheCard<events_map::MapSimpleEventBanner, events_map::MapSimpleEventScreenVc>, [] {
            auto* screen = TopAs<events_map::MapSimpleEventScreenVc>();
            if (!screen) return ::testing::AssertionFailure() << "no map; top " << TopId();
            if (!Wait([screen] { return !screen->IsMapAnimating() && screen->CurrentLevelView(); }, 1800))
                return ::testing::AssertionFailure() << "no current level on the map";
            return Click(screen->CurrentLevelView()->_button.Get())
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "the level takes no tap";
        });
    LoseAndWinAnEventLevel(
        "postcard", OpenFromTheCard<events_postcard::PostcardEventBanner, events_postcard::PostcardEventScreenVc>, [] {
            auto* screen = TopAs<events_postcard::PostcardEventScreenVc>();
            if (!screen || !Wait([screen] { return screen->AreControlsBound(); }, 1800))
                return ::testing::AssertionFailure() << "no postcard screen taking input; top " << TopId();
            Step(30);
            return Click(screen->_playButton->_button.Get()) ? ::testing::AssertionSuccess()
                                                             : ::testing::AssertionFailure() << "Play takes no tap";
        });
    LoseAndWinAnEventLevel(
        "preparation",
        OpenFromTheCard<event_preparation::EventPreparationBanner, event_preparation::EventPreparationScreenController>,
        [] {
            auto* screen = TopAs<event_preparation::EventPreparationScreenController>();
            if (!screen || !Wait(
                               [screen] {
                                   return screen->View() && screen->View()->ActionButton() &&
                                          screen->View()->ActionButton()->IsInteractable();
                               },
                               1800))
                return ::testing::AssertionFailure() << "no holiday screen taking input; top " << TopId();
            return Click(screen->View()->ActionButton()) ? ::testing::AssertionSuccess()
                                                         : ::testing::AssertionFailure() << "Play takes no tap";
        });
}

// Today's daily match lost, restarted from the lose screen and won: both screens with the holiday
// event's card and the tournament's.
TEST_F(ResultPagesPlay, TheDailyResultScreensReadInThisShapeAndTheme) {
    ASSERT_TRUE(
        Wait([] { return !engine::FindObjectsOfType<event_preparation::EventPreparationBanner>().empty(); }, 6000))
        << "the holiday event's card never shows";
    Step(60);
    int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(playtest::StartTodaysDailyMatch(opened));

    ASSERT_TRUE(EndTheMatch(opened, 60, 100));
    const auto loseOnTop = [] { return TopAs<dailychallenge::DailyChallengeLoseScreen>() != nullptr; };
    ASSERT_TRUE(Wait(loseOnTop, 3600)) << "no daily lose screen; top " << TopId();
    ASSERT_TRUE(Settle(loseOnTop));
    auto* lose = TopAs<dailychallenge::DailyChallengeLoseScreen>();
    Read("daily-lose", lose->_scroll.Get(), [lose] { return DailyCards(*lose); });

    opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(Wait([&] { return app::PlayScenes::MatchesOpened() > opened || Click(lose->_restartButton.Get()); }))
        << "the restart takes no tap";
    ASSERT_TRUE(EndTheMatch(opened, 140, 70));
    const auto winOnTop = [] { return TopAs<dailychallenge::DailyChallengeWinScreen>() != nullptr; };
    ASSERT_TRUE(Wait(winOnTop, 3600)) << "no daily win screen; top " << TopId();
    ASSERT_TRUE(Settle(winOnTop));
    auto* win = TopAs<dailychallenge::DailyChallengeWinScreen>();
    Read("daily-win", win->_scroll.Get(), [win] { return DailyCards(*win); });
}

}  // namespace
