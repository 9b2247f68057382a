// The weekly tournament as a player meets it, headless against the loopback back-end: a deep link
// opens the calibration screen and its tutorial, three matches started from its Play calibrate the
// player, the passed popup leads to both boards, a won match climbs the board, and when the
// service ends the week early the medal popup shows and the medal lands on the awards screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/BackEndGame.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ServedFeatures.hpp"
#include "app/game/tests/TournamentsRoad.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopDevice.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

using playtest::Click;
using playtest::IsTop;
using playtest::MenuOnTop;
using playtest::Step;
using playtest::StepUntil;
using playtest::Top;
using playtest::TopAs;
using playtest::TopId;
using playtest::Wait;
using playtest::tournaments_road::FollowDeepLink;
using playtest::tournaments_road::PageThroughTheTutorial;
using playtest::tournaments_road::TapCalibrationPlay;
using playtest::tournaments_road::Tournament;

class TournamentsPlay : public playtest::BackEndGame {
protected:
    void SetUp() override {
        ServeAwards();
        service = playtest::PinnedTournaments();
        service->Install(server);
        // The tournament's bundle (its windows and texts) is a served resource package.
        ServePackages();
        Listen("game-tournaments");
        ASSERT_TRUE(process.Start(profile, server.BaseUrl()));
    }

    static void Shoot(const std::string& name) { playtest::Shoot("tournaments_" + name + ".png"); }
    // Drags the result page up by its card's title, as a finger would, until the button is the top
    // hit at its centre.
    static bool ScrollPageUntilTappable(tournaments::TournamentsWidgetController& card) {
        engine::Component* button = card._seeAllButton.Get();
        engine::Component* title = card._titleLabel.Get();
        if (!button || !title) return false;
        auto tappable = [button] {
            const auto at = engine::UiTestDriver::ScreenPointOf(button->gameObject());
            if (!at) return false;
            const engine::RaycastResult hit = engine::UiTestDriver::TopAt(*at);
            return hit.gameObject && hit.gameObject->IsChildOf(button->gameObject());
        };
        const float h = static_cast<float>(engine::Screen::height());
        // Screen points count from the bottom: the finger moves up.
        for (int i = 0; i < 6 && !tappable(); ++i) {
            if (!engine::UiTestDriver().DragBy(title->gameObject(), {0, h * 0.2f}, 12)) return false;
            Step(40);
        }
        return tappable();
    }
    // The result page as it comes to rest: New game, Main menu and the card's Leaderboards each
    // stand clear of the others, so each takes its own taps.
    static void ExpectNoButtonOverUnder(const char* state) {
        SCOPED_TRACE(state);
        game::WinScreenView* page = playtest::ShownResultPage();
        ASSERT_NE(page, nullptr);
        // The card's button is among them.
        bool seeAll = false;
        gametest::EachActive(page->gameObject(),
                             [&](engine::GameObject* object) { seeAll = seeAll || object->name() == "SeeAll"; });
        EXPECT_TRUE(seeAll) << "the card shows its Leaderboards";
        EXPECT_EQ(gametest::OverlappingButtons(page->gameObject()), std::vector<std::string>{});
    }
    // The road's match, with a picture of the result page that would not let the player go.
    static ::testing::AssertionResult PlayStartedMatchAndGoBack(int opened, const std::function<void()>& onPage = {}) {
        auto left = playtest::tournaments_road::PlayStartedMatchAndGoBack(opened, onPage);
        if (!left) Shoot("stuck_result");
        return left;
    }
    // Back on the menu with nothing over it; popups the menu chains on the way are left to the caller.
    static bool WaitForMenuOr(std::string_view popup) {
        return Wait([popup] { return MenuOnTop() || IsTop(popup); }, 3600);
    }

    std::shared_ptr<devserver::TournamentsService> service;
};

// The result page's tournaments card once it has faded in.
tournaments::TournamentsWidgetController* ShownCard() {
    for (auto* card : engine::FindObjectsOfType<tournaments::TournamentsWidgetController>())
        if (card->gameObject()->activeInHierarchy() && card->Group() && card->Group()->alpha() >= 0.99f) return card;
    return nullptr;
}

TEST_F(TournamentsPlay, TheMenuCardAndTheResultCardLeadIntoTheTournament) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Tournament() != nullptr; }, 6000)) << "no tournament from the service";
    // The menu's carousel shows the card with its countdown.
    tournaments::TournamentsBanner* banner = nullptr;
    ASSERT_TRUE(Wait([&banner] {
        for (auto* b : engine::FindObjectsOfType<tournaments::TournamentsBanner>())
            if (b->State() == uielements::BannerState::Active && b->View() && b->View()->_timerLabel &&
                !b->View()->_timerLabel.Get()->text().empty())
                banner = b;
        return banner != nullptr;
    })) << "no running card in the menu";
    Step(60);
    Shoot("card_active");
    EXPECT_TRUE(Tournament()->Data().IsBannerShown());

    // Its tap opens the calibration screen, with the tutorial over it the first time.
    ASSERT_TRUE(Click(banner->View()->_button.Get()));
    ASSERT_TRUE(Wait([] {
        return IsTop(tournaments::TournamentsTutorialPopUpVc::ScreenIdName) ||
               IsTop(tournaments::TournamentsCalibrationScreenController::ScreenIdName);
    })) << "top "
        << TopId();
    Step(30);
    ASSERT_TRUE(PageThroughTheTutorial());
    for (int played = 0; played < devserver::TournamentsService::kCalibrationGames; ++played) {
        SCOPED_TRACE("match " + std::to_string(played + 1));
        if (played > 0) {
            ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "top " << TopId();
            Step(30);
            ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
        }
        int opened = 0;
        ASSERT_TRUE(TapCalibrationPlay(opened));
        const bool last = played + 1 == devserver::TournamentsService::kCalibrationGames;
        bool looked = false;
        ASSERT_TRUE(PlayStartedMatchAndGoBack(opened, [&] {
            looked = true;
            tournaments::TournamentsWidgetController* card = nullptr;
            ASSERT_TRUE(StepUntil([&card] { return (card = ShownCard()) != nullptr; }, 1800))
                << "no tournaments card on the result page: " << [] {
                       std::string seen;
                       for (auto* c : engine::FindObjectsOfType<tournaments::TournamentsWidgetController>())
                           seen += std::string(c->gameObject()->activeInHierarchy() ? "active " : "inactive ") +
                                   std::to_string(c->Group() ? c->Group()->alpha() : -1.0f) + "; ";
                       return seen;
                   }();
            if (!last) {
                // The games left, counted down by the service's answer ("2", then the singular text).
                const int left = devserver::TournamentsService::kCalibrationGames - played - 1;
                ASSERT_TRUE(Wait([&] {
                    auto* label = card->_calibrationState.Get()->_calibrationLabel.Get();
                    return label && label->text() == tournaments::WidgetCalibrationState::CalibrationText(left) &&
                           (left != 2 || label->text().find('2') != std::string::npos);
                })) << card->_calibrationState.Get()->_calibrationLabel.Get()->text();
                Step(30);
                ExpectNoButtonOverUnder("calibration");
                // The first win brings the rating prompt over the page; the second shows it clear.
                if (played == 1) {
                    Step(30);
                    Shoot("widget_calibration");
                }
                return;
            }
            // Calibrated: the places, and the card's button opens the modal board.
            ASSERT_TRUE(Wait([&] {
                return card->CurrentState() ==
                       static_cast<tournaments::ITournamentsWidgetState*>(card->_activeState.Get());
            })) << "games left "
                << Tournament()->CalibrationGamesLeft();
            EXPECT_EQ(card->_activeState.Get()->_row1.positionLabel.Get()->text(),
                      std::to_string(Tournament()->GetPlayerRank(0) + 1));
            Step(30);
            ExpectNoButtonOverUnder("joined");
            Shoot("widget_places");
            // On a phone the grown card reaches under the page's buttons: the player scrolls the
            // page up to it, and then its button takes the tap.
            ASSERT_TRUE(ScrollPageUntilTappable(*card)) << "the see-all button is out of reach: " << [] {
                auto pages = engine::FindObjectsOfType<game::WinScreenView>();
                if (pages.empty()) return std::string("no page");
                auto* scroll = pages[0]->_scrollView.Get();
                return std::string(scroll->vertical() ? "scrolls, " : "still, ") + "content at " +
                       std::to_string(scroll->content()->anchoredPosition().y) + " of height " +
                       std::to_string(scroll->content()->rect().height) + ", viewport " +
                       std::to_string(scroll->viewport()->rect().height);
            }();
            Step(30);
            Shoot("widget_places_scrolled");
            ASSERT_TRUE(Click(card->_seeAllButton.Get()));
            ASSERT_TRUE(Wait([] {
                return TopAs<tournaments::TournamentsLeaderboardsModalScreenController>() != nullptr;
            })) << "top "
                << TopId();
            Step(60);
            Shoot("widget_modal_board");
            std::shared_ptr<ui::WindowsManager> windows;
            ASSERT_TRUE(core::ProjectContext::TryGetInstance(windows) && windows);
            windows->Back(nullptr);
            Step(60);
        }));
        EXPECT_TRUE(looked);
    }
}

TEST_F(TournamentsPlay, ADeepLinkCalibratesThePlayerWhoClimbsAndCollectsTheMedal) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Tournament() != nullptr; }, 6000))
        << "no tournament from the service; posts " << service->Posts().size() << ", module "
        << (tournaments::TournamentsController::Instance() ? tournaments::TournamentsController::Instance()->IsEnabled()
                                                           : false);
    EXPECT_EQ(Tournament()->CalibrationGamesLeft(), devserver::TournamentsService::kCalibrationGames);
    Step(60);

    // The link opens the calibration screen; the tutorial comes over it on the first visit.
    ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
    ASSERT_TRUE(Wait([] {
        return IsTop(tournaments::TournamentsTutorialPopUpVc::ScreenIdName) ||
               IsTop(tournaments::TournamentsCalibrationScreenController::ScreenIdName);
    })) << "top "
        << TopId();
    ASSERT_TRUE(Wait([] { return IsTop(tournaments::TournamentsTutorialPopUpVc::ScreenIdName); }, 600))
        << "no tutorial on the first visit; top " << TopId();
    Step(60);
    Shoot("tutorial");
    ASSERT_TRUE(PageThroughTheTutorial());

    // Three matches, each from the calibration screen's Play.
    for (int played = 0; played < devserver::TournamentsService::kCalibrationGames; ++played) {
        SCOPED_TRACE("calibration match " + std::to_string(played + 1));
        if (played > 0) {
            ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "top " << TopId();
            Step(30);
            ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
        }
        int opened = 0;
        ASSERT_TRUE(TapCalibrationPlay(opened, [played] {
            if (played == 0) Shoot("calibration");
        }));
        ASSERT_TRUE(PlayStartedMatchAndGoBack(opened));
    }

    // Calibrated: the passed popup, then both boards.
    ASSERT_TRUE(Wait([] { return Tournament() && Tournament()->IsCalibrated(); }, 3600))
        << "games left " << (Tournament() ? Tournament()->CalibrationGamesLeft() : -1);
    ASSERT_TRUE(WaitForMenuOr(tournaments::TournamentsCalibrationFinishedPopUpVc::ScreenIdName)) << "top " << TopId();
    if (MenuOnTop()) {
        Step(30);
        ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
    }
    tournaments::TournamentsCalibrationFinishedPopUpVc* passed = nullptr;
    ASSERT_TRUE(Wait([&passed] {
        passed = TopAs<tournaments::TournamentsCalibrationFinishedPopUpVc>();
        return passed != nullptr;
    })) << "no calibration-passed popup; top "
        << TopId();
    Step(60);
    Shoot("calibration_passed");
    ASSERT_TRUE(Click(passed->_actionButton.Get()));
    // Its button closes it over the menu; the link leads on to the boards.
    ASSERT_TRUE(Wait(MenuOnTop, 1800)) << "top " << TopId();
    Step(30);
    ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
    tournaments::TournamentsLeaderboardsScreenController* boards = nullptr;
    ASSERT_TRUE(Wait([&boards] {
        boards = TopAs<tournaments::TournamentsLeaderboardsScreenController>();
        return boards != nullptr;
    })) << "top "
        << TopId();
    EXPECT_TRUE(boards->HasSegmentedControls()) << "both boards";
    Step(120);
    Shoot("board_total");
    boards->OnTabClicked(1);
    Step(90);
    Shoot("board_best");
    EXPECT_EQ(boards->BoardViewsCount(), 2u) << "the second board is built when its tab opens";
    boards->OnTabClicked(0);
    Step(60);

    // A won match from the board's Play climbs the total board.
    const std::int32_t before = Tournament()->GetPlayerRank(0);
    ASSERT_GT(before, 1) << "the calibrated player ties the keen rivals";
    const int opened = app::PlayScenes::MatchesOpened();
    ASSERT_TRUE(Click(boards->_actionBtn.Get()));
    ASSERT_TRUE(PlayStartedMatchAndGoBack(opened));
    ASSERT_TRUE(Wait([before] { return Tournament() && Tournament()->GetPlayerRank(0) < before; }, 3600))
        << "place " << before << " then " << Tournament()->GetPlayerRank(0);
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "top " << TopId();
    Step(30);
    ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
    ASSERT_TRUE(Wait([] { return TopAs<tournaments::TournamentsLeaderboardsScreenController>() != nullptr; }))
        << "top " << TopId();
    Step(150);
    Shoot("board_after_climb");

    // The week ends early: the next request brings the result, and its medal shows with its image.
    service->SetBehaviour({.endNow = true});
    boards = TopAs<tournaments::TournamentsLeaderboardsScreenController>();
    ASSERT_NE(boards, nullptr);
    ASSERT_TRUE(Click(boards->_backBtn.Get()));
    ASSERT_TRUE(Wait(MenuOnTop, 1800)) << "top " << TopId();
    Step(30);
    (void)FollowDeepLink();
    tournaments::TournamentsFinishedWithMedals* medals = nullptr;
    ASSERT_TRUE(Wait(
        [&medals] {
            medals = TopAs<tournaments::TournamentsFinishedWithMedals>();
            return medals != nullptr;
        },
        3600))
        << "no medals popup; top " << TopId();
    ASSERT_GE(medals->SlidesCount(), 1);
    ASSERT_TRUE(Wait([medals] {
        const auto& pages = medals->PageViews();
        return !pages.empty() && pages.begin()->second->ImageSprite() != nullptr;
    })) << "the medal's image";
    const std::uint32_t medal = medals->PageViews().begin()->second->AwardId;
    EXPECT_EQ(medal, devserver::TournamentsService::kTotalMedals[0]) << "gold on the total board";
    Step(60);
    Shoot("medals");
    for (int i = 0; i < 8 && TopAs<tournaments::TournamentsFinishedWithMedals>(); ++i) {
        ASSERT_TRUE(Click(medals->_mainButton.Get()));
        Step(60);
    }
    EXPECT_EQ(TopAs<tournaments::TournamentsFinishedWithMedals>(), nullptr);

    // The collected medal is among the events' trophies on the awards screen.
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(Wait(
        [&menu] {
            auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
            menu = views.empty() ? nullptr : views[0];
            return MenuOnTop() && menu && menu->_awardsButton && menu->_awardsButton->gameObject()->activeInHierarchy();
        },
        3600))
        << "top " << TopId();
    Step(60);
    ASSERT_TRUE(Click(menu->_awardsButton.Get()));
    awards::AwardsScreenVc* screen = nullptr;
    ASSERT_TRUE(Wait([&screen] {
        screen = TopAs<awards::AwardsScreenVc>();
        return screen != nullptr;
    })) << "top "
        << TopId();
    awards::AwardsWindowContent* content = screen->Content();
    ASSERT_TRUE(Wait([&] {
        for (const auto* award : content->Manager()->GetEventsAwards())
            if (award && award->AwardId() == medal) return true;
        return false;
    })) << "the medal among the events' awards";
    auto* item = content->_segmented->Items()->Active().at(1);
    ASSERT_TRUE(Click(item->_button.Get()));
    Step(120);
    Shoot("awards_with_medal");
}

// A returning player: the game and the loopback back-end both restart, the back-end on the state
// folder it kept, and the player finds the tournament's calibration where it was and the award
// the back-end had recorded.
class TournamentsReturningPlay : public TournamentsPlay {
protected:
    // The back-end as `devserver --state` runs it, on the pinned tournaments clock.
    struct Backend {
        devserver::DevServer server;
        std::shared_ptr<devserver::AwardsService> awards = devserver::AwardsService::WithDefaultContent();
        std::shared_ptr<devserver::TournamentsService> tournaments;

        ::testing::AssertionResult Start(const std::filesystem::path& state) {
            tournaments = playtest::PinnedTournaments();
            if (auto kept = awards->UseStateFile(state / "awards.json"); !kept)
                return ::testing::AssertionFailure() << kept.error().message;
            if (auto kept = tournaments->UseStateFile(state / "tournaments.json"); !kept)
                return ::testing::AssertionFailure() << kept.error().message;
            awards->Install(server);
            tournaments->Install(server);
            auto packages = devserver::QgasService::FromContent();
            if (!packages) return ::testing::AssertionFailure() << packages.error().message;
            (*packages)->Install(server);
            if (auto listening = server.Start(); !listening)
                return ::testing::AssertionFailure() << listening.error().message;
            return ::testing::AssertionSuccess();
        }
    };

    void SetUp() override {
        profile = std::filesystem::temp_directory_path() / ("game-returning-" + std::to_string(::getpid()));
        state = profile.string() + "-devserver";
        std::filesystem::remove_all(profile);
        std::filesystem::remove_all(state);
        std::filesystem::create_directories(state);
        backend = std::make_unique<Backend>();
        ASSERT_TRUE(backend->Start(state));
        ASSERT_TRUE(process.Start(profile, backend->server.BaseUrl()));
    }
    void TearDown() override {
        process.Stop();
        backend.reset();
        playtest::RemoveProfile(profile);
        std::filesystem::remove_all(state);
    }

    // Both stopped, then both started again on the same profile and state folder.
    void Restart() {
        process.Stop();
        backend.reset();
        backend = std::make_unique<Backend>();
        ASSERT_TRUE(backend->Start(state));
        ASSERT_TRUE(process.Start(profile, backend->server.BaseUrl()));
    }

    std::filesystem::path state;
    std::unique_ptr<Backend> backend;
};

TEST_F(TournamentsReturningPlay, TheTournamentAndTheAwardsAreThereAfterARestart) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Tournament() != nullptr; }, 6000)) << "no tournament from the service";
    Step(60);
    ASSERT_TRUE(FollowDeepLink()) << "top " << TopId();
    ASSERT_TRUE(Wait([] {
        return IsTop(tournaments::TournamentsTutorialPopUpVc::ScreenIdName) ||
               IsTop(tournaments::TournamentsCalibrationScreenController::ScreenIdName);
    })) << "top "
        << TopId();
    Step(30);
    ASSERT_TRUE(PageThroughTheTutorial());
    int opened = 0;
    ASSERT_TRUE(TapCalibrationPlay(opened));
    ASSERT_TRUE(PlayStartedMatchAndGoBack(opened));
    const int left = devserver::TournamentsService::kCalibrationGames - 1;
    ASSERT_TRUE(Wait([left] { return Tournament() && Tournament()->CalibrationGamesLeft() == left; }, 3600))
        << "games left " << (Tournament() ? Tournament()->CalibrationGamesLeft() : -1);

    // A medal the back-end records for the player while the game is away (as another device of
    // the player's would): only the back-end's own memory can bring it back.
    const auto profiles = backend->server.RequestsTo(devserver::AwardsService::kProfilePath);
    ASSERT_FALSE(profiles.empty()) << "the game never asked for its awards";
    const std::string quid = profiles.front().Header("x-zell-quid");
    ASSERT_FALSE(quid.empty());
    process.Stop();
    const std::uint32_t medal = devserver::TournamentsService::kTotalMedals[0];
    awards::UserClaimedAwardsModel claim;
    claim.Awards().push_back({medal, static_cast<std::uint64_t>(playtest::PinnedTournamentNow()), std::nullopt});
    const auto body = awards::AwardsSystemSerializer::Serialize(claim);
    auto post =
        std::make_unique<engine::WebRequest>("POST", backend->server.Url(devserver::AwardsService::kProfilePath));
    post->SetUploadHandler(std::make_shared<engine::UploadHandlerRaw>(body));
    post->SetRequestHeader("x-zell-quid", quid);
    post->SendWebRequest();
    for (int i = 0; i < 3000 && !post->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(post->result(), engine::WebRequestResult::Success) << post->error();

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu after the restart; top " << TopId();
    // The restarted back-end has answered the game's tournament and awards requests.
    ASSERT_TRUE(Wait(
        [this] {
            return !backend->tournaments->Posts().empty() &&
                   !backend->server.RequestsTo(devserver::AwardsService::kProfilePath).empty() && Tournament();
        },
        6000))
        << "the restarted back-end was not asked";
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < settle) Step();
    EXPECT_EQ(Tournament()->CalibrationGamesLeft(), left) << "the calibration started over";

    auto manager = core::ProjectContext::FindInstance<game::AwardsManager>();
    ASSERT_TRUE(manager && manager->Module());
    EXPECT_TRUE(Wait([&] {
        for (const auto* award : manager->Module()->GetEventsAwards())
            if (award && award->AwardId() == medal) return true;
        return false;
    })) << "the recorded medal is gone";
}

}  // namespace
