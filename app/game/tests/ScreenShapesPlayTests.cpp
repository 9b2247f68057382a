// The menu's screens on every shape a player's device gives them: phones and tablets, upright and
// turned, at start and after the device turns and turns back while the screen is shown. On each,
// the controls that take taps lie inside the safe area, do not overlap and take a tap at their
// centre, and a picture is written for a person to look at. One shape a process (SHAPES_LOOK),
// since the device class is read once at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayDriver.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "app/game/tests/ScreenShapes.hpp"
#include "app/game/tests/ServedFeatures.hpp"
#include "app/game/tests/TournamentsRoad.hpp"
#include "engine/android/DesktopDevice.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Score/ScoreController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"
#include "modules/zellbanners/BannersScroller/BannersScrollController.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

using playtest::Step;

class ShapesPlay : public ::testing::Test {
protected:
    void SetUp() override { StartAt(""); }
    void TearDown() override {
        process.Stop();
        engine::android::DesktopCorePlugin::SetStatusBarHeight(0);
        playtest::RemoveProfile(profile);
    }
    void StartAt(const std::string& serverUrl) {
        look = playtest::Look::FromEnvironment("SHAPES_LOOK", "1080x1920@420");
        width = std::stoi(look.window.width);
        height = std::stoi(look.window.height);
        profile = std::filesystem::temp_directory_path() / ("game-shapes-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile);
        ASSERT_TRUE(process.Start(profile, serverUrl, look.window));
        playtest::GiveTheScreenAStatusBar();
    }

    static engine::GameObject* TopView() {
        ui::IWindowController* top = playtest::Top();
        return top ? top->GetView() : nullptr;
    }

    // The window on top checked and pictured as it comes, after the device turns, and after it
    // turns back; `ready` tells when the window has settled after each.
    void CheckThroughATurn(const std::string& name, const std::function<bool()>& ready) {
        struct Stage {
            const char* tag;
            int width, height;
        };
        const Stage stages[] = {{"", width, height}, {"-turned", height, width}, {"-back", width, height}};
        // A phone keeps portrait: its orientation is locked to it, so it never turns.
        const bool turns = core::ScreenUtils::IsTablet();
        for (const Stage& stage : stages) {
            if (!turns && *stage.tag) continue;
            SCOPED_TRACE(name + stage.tag + " at " + std::to_string(stage.width) + "x" + std::to_string(stage.height));
            if (engine::Screen::width() != stage.width || engine::Screen::height() != stage.height)
                playtest::Resize(stage.width, stage.height);
            // The fitters and the carousel settle a few frames after a turn.
            Step(30);
            ASSERT_TRUE(playtest::Wait(ready, 600)) << "top " << playtest::TopId();
            Step(30);
            EXPECT_EQ(playtest::TapTargetProblems(TopView()), std::vector<std::string>{});
            playtest::Shoot("shapes-" + name + "-" + look.tag + stage.tag + ".png");
        }
    }

    static bool Tap(engine::GameObject* object) { return object && engine::UiTestDriver().Click(object); }

    playtest::Look look;
    int width = 0, height = 0;
    std::filesystem::path profile;
    playtest::GameProcess process;
};

TEST_F(ShapesPlay, TheMenuItsPopupSettingsAboutAndTheDailyCalendarFitThisShapeAndFollowATurn) {
    // A saved match: the menu offers continue and restart, and restart asks first.
    game::SaveDataManager* saves = app::PlayScenes::Saves();
    saves->GamesInProgress().Default().Data().LevelKey = game::LevelKey(5, game::LevelDifficulty::Easy).ToSaveData();
    saves->GamesInProgress().Save(true);
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
    Step(60);
    CheckThroughATurn("menu", playtest::MenuOnTop);

    auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
    ASSERT_FALSE(views.empty());
    game::MainMenuWindowView* menu = views[0];
    ASSERT_TRUE(menu->_restartGameButton->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Tap(menu->_restartGameButton->gameObject()));
    const auto popupOnTop = [] { return playtest::IsTop("are_you_sure_popup"); };
    ASSERT_TRUE(playtest::Wait(popupOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("restart-popup", popupOnTop);
    engine::UiTestDriver().Back();
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), 0) << "the popup closed starts nothing";

    ASSERT_TRUE(Tap(menu->_settingsButton->gameObject()));
    const auto settingsOnTop = [] { return playtest::IsTop(game::SettingsWindowController::Id); };
    ASSERT_TRUE(playtest::Wait(settingsOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("settings", settingsOnTop);

    auto* settings = engine::FindObjectsOfType<game::SettingsWindowView>().front();
    game::ButtonMenuItem* about = settings->_settingsContent->_supportMenuBlock->_aboutGameButtonItem.Get();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(Tap(about->Button()->gameObject()));
    const auto aboutOnTop = [] { return playtest::IsTop("about"); };
    ASSERT_TRUE(playtest::Wait(aboutOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("about", aboutOnTop);

    engine::UiTestDriver().Back();
    ASSERT_TRUE(playtest::Wait(settingsOnTop)) << "top " << playtest::TopId();
    engine::UiTestDriver().Back();
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();

    // The daily-challenge tab: its tutorial the first time, then the calendar.
    Step(30);
    uielements::TabBarButton* tab = nullptr;
    for (auto* button : engine::FindObjectsOfType<uielements::TabBarButton>())
        if (button->Type == uielements::TabBarButtonType::DailyChallenge && button->gameObject()->activeInHierarchy())
            tab = button;
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(Tap(tab->_button->gameObject()));
    const auto tutorialOnTop = [] {
        return playtest::IsTop(dailychallenge::DailyChallengeTutorialPopupVc::ScreenIdName);
    };
    ASSERT_TRUE(playtest::Wait(tutorialOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("daily-tutorial", tutorialOnTop);
    // Its pages, Next on each, then the calendar.
    const auto calendarOnTop = [] { return playtest::IsTop("dc_calendar"); };
    ASSERT_TRUE(playtest::Wait([&] {
        auto popups = engine::FindObjectsOfType<dailychallenge::DailyChallengeTutorialPopupVc>();
        if (!popups.empty() && tutorialOnTop() && Tap(popups[0]->_button->gameObject())) Step(30);
        return calendarOnTop();
    })) << "top "
        << playtest::TopId();
    CheckThroughATurn("daily-calendar", calendarOnTop);
}

// The shapes against the loopback back-end: a test installs its services on `server`, then
// starts the game on it.
class ShapesServedPlay : public ShapesPlay {
protected:
    void TearDown() override {
        ShapesPlay::TearDown();
        server.Stop();
    }
    void Listen() {
        const auto listening = server.Start();
        ASSERT_TRUE(listening) << listening.error().message;
        StartAt(server.BaseUrl());
    }

    devserver::DevServer server;
};

// The awards screen over the menu, with the loopback back-end's seeded player.
class ShapesAwardsPlay : public ShapesServedPlay {
protected:
    void SetUp() override {
        service = devserver::AwardsService::WithDefaultContent({}, devserver::AwardsService::Players::Seeded);
        service->Install(server);
        Listen();
    }

    std::shared_ptr<devserver::AwardsService> service;
};

TEST_F(ShapesAwardsPlay, TheAwardsScreenFitsThisShapeAndFollowsATurn) {
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(playtest::Wait([&menu] {
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        menu = views.empty() ? nullptr : views[0];
        return menu && playtest::MenuOnTop() && menu->_awardsButton &&
               menu->_awardsButton->gameObject()->activeInHierarchy();
    })) << "the awards button shows once a feature offers awards";
    Step(60);
    ASSERT_TRUE(Tap(menu->_awardsButton->gameObject()));
    const auto awardsOnTop = [] {
        auto* screen = playtest::TopAs<awards::AwardsScreenVc>();
        awards::AwardsTabAbstract* tab = screen ? screen->Content()->_viewer->TabAt(0) : nullptr;
        return tab && tab->Items.size() > 3;
    };
    ASSERT_TRUE(playtest::Wait(awardsOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("awards", awardsOnTop);
}

// The daily challenge's own screens after its match, on the last day of a month whose other days
// are done (a pinned clock and the loopback back-end): the win screen, the month's cup screen the
// win leads to, and the lose screen.
class ShapesDailyPlay : public ShapesServedPlay {
protected:
    void SetUp() override {
        using namespace std::chrono;
        clock = std::make_unique<core::QTime::ScopedTestClock>(
            core::QTime::UtcTime{sys_days{year{2026} / April / 30} + hours{12}});
        awards = devserver::AwardsService::WithDefaultContent();
        awards->Install(server);
        daily = std::make_shared<devserver::DailyChallengeService>(
            [] { return duration_cast<seconds>(core::QTime::UtcNow().time_since_epoch()).count(); });
        daily->Install(server);
        Listen();
    }
    void TearDown() override {
        ShapesServedPlay::TearDown();
        clock.reset();
    }
    static dailychallenge::DailyChallengeController* Module() {
        std::shared_ptr<game::IDailyChallengeFacade> facade;
        if (!core::ProjectContext::TryGetInstance(facade) || !facade) return nullptr;
        auto shell =
            std::dynamic_pointer_cast<game::DailyChallengeModuleController>(facade->DailyChallengeController());
        return shell ? shell->Module() : nullptr;
    }
    // Today's match started from the menu's daily card, with April's other days done.
    void StartTodaysMatch() {
        ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop)) << "top " << playtest::TopId();
        dailychallenge::DailyChallengeController* module = nullptr;
        ASSERT_TRUE(playtest::Wait([&] { return (module = Module()) != nullptr; }));
        const core::DateTime april = core::DateTime::FromFields(2026, 4, 1);
        ASSERT_TRUE(playtest::Wait([&] {
            const auto* content = module->DataController()->GetContentByDate(april);
            return content && content->AwardId != 0;
        })) << "no served April";
        for (int day = 1; day < 30; ++day)
            module->DataController()->UpdateProgressForDay(core::DateTime::FromFields(2026, 4, day), 1);
        dailychallenge::DailyChallengeBannerController* card = nullptr;
        ASSERT_TRUE(playtest::Wait([&] {
            for (auto* candidate : engine::FindObjectsOfType<dailychallenge::DailyChallengeBannerController>())
                if (candidate->ContentParent() && candidate->ContentParent()->gameObject()->activeInHierarchy())
                    card = candidate;
            return card != nullptr;
        })) << "the menu's carousel shows the daily card";
        Step(60);
        opened = app::PlayScenes::MatchesOpened();
        ASSERT_TRUE(playtest::Wait(
            [&] {
                if (app::PlayScenes::MatchesOpened() != opened) return true;
                if (playtest::MenuOnTop() && card->Button()) (void)Tap(card->Button()->gameObject());
                Step(30);
                return app::PlayScenes::MatchesOpened() != opened;
            },
            60))
            << "top " << playtest::TopId();
    }

    std::unique_ptr<core::QTime::ScopedTestClock> clock;
    std::shared_ptr<devserver::AwardsService> awards;
    std::shared_ptr<devserver::DailyChallengeService> daily;
    int opened = 0;
};

TEST_F(ShapesDailyPlay, TheWinAndCupScreensFitThisShapeAndFollowATurn) {
    ASSERT_NO_FATAL_FAILURE(StartTodaysMatch());
    ASSERT_TRUE(playtest::PlayOpenedMatch(opened));
    const auto winOnTop = [] { return playtest::IsTop(dailychallenge::DailyChallengeWinScreen::ScreenIdName); };
    ASSERT_TRUE(playtest::Wait(winOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("daily-win", winOnTop);

    auto* win = playtest::TopAs<dailychallenge::DailyChallengeWinScreen>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Tap(win->_mainButton->gameObject()));
    const auto cupOnTop = [] { return playtest::IsTop(dailychallenge::DailyChallengeCupWindow::ScreenIdName); };
    ASSERT_TRUE(playtest::Wait(cupOnTop)) << "top " << playtest::TopId();
    // The cup flies in first.
    Step(90);
    CheckThroughATurn("daily-cup", cupOnTop);
}

TEST_F(ShapesDailyPlay, TheLoseScreenFitsThisShapeAndFollowsATurn) {
    ASSERT_NO_FATAL_FAILURE(StartTodaysMatch());
    ASSERT_TRUE(playtest::Wait([this] { return app::PlayScenes::MatchesOpened() == opened + 1; }, 6000));
    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_NE(match, nullptr);
    // The opponent is handed the lead before every turn, so the match ends lost.
    auto handTheLead = [match] {
        game::ScoreController& scores = match->ScoreController();
        scores.SetScore(game::PlayerType::Opponent, scores.GetScore(game::PlayerType::User) + 100);
    };
    handTheLead();
    for (int turn = 0; turn < 80 && !match->Grid().IsGameCompleted(); ++turn) {
        ASSERT_TRUE(playtest::WaitForTurn(3600) || match->Grid().IsGameCompleted()) << "no turn " << turn;
        if (match->Grid().IsGameCompleted()) break;
        handTheLead();
        (void)playtest::StepUntil([match] { return playtest::LayRightTiles(*match) > 0; }, 600);
        ASSERT_TRUE(playtest::StepUntil(
            [] {
                auto submits = engine::FindObjectsOfType<game::SubmitButton>();
                return submits.size() == 1u && playtest::Click(submits[0]->_button.Get());
            },
            600));
        Step();
        handTheLead();
    }
    const auto loseOnTop = [] { return playtest::IsTop(dailychallenge::DailyChallengeLoseScreen::ScreenIdName); };
    ASSERT_TRUE(playtest::Wait(loseOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("daily-lose", loseOnTop);
}

// The weekly tournament's screens a deep link opens on a first visit: its tutorial, then the
// calibration screen (the loopback back-end, with the tournament's served bundle).
class ShapesTournamentsPlay : public ShapesServedPlay {
protected:
    void SetUp() override {
        awards = devserver::AwardsService::WithDefaultContent();
        awards->Install(server);
        service = playtest::PinnedTournaments();
        service->Install(server);
        auto packages = devserver::QgasService::FromContent();
        ASSERT_TRUE(packages) << packages.error().message;
        (*packages)->Install(server);
        Listen();
    }
    std::shared_ptr<devserver::AwardsService> awards;
    std::shared_ptr<devserver::TournamentsService> service;
};

namespace road = playtest::tournaments_road;

TEST_F(ShapesTournamentsPlay, TheTutorialCalibrationPassedPopupAndBoardsFitThisShapeAndFollowATurn) {
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop, 3600)) << "top " << playtest::TopId();
    ASSERT_TRUE(playtest::Wait(
        [] {
            auto* module = tournaments::TournamentsController::Instance();
            return module && module->CurrentTournament() != nullptr;
        },
        6000))
        << "no tournament from the service";
    Step(60);
    ASSERT_TRUE(road::FollowDeepLink()) << "top " << playtest::TopId();
    const auto tutorialOnTop = [] { return playtest::IsTop(tournaments::TournamentsTutorialPopUpVc::ScreenIdName); };
    ASSERT_TRUE(playtest::Wait(tutorialOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("tournaments-tutorial", tutorialOnTop);
    for (int i = 0; i < 12 && tutorialOnTop(); ++i) {
        auto* tutorial = playtest::TopAs<tournaments::TournamentsTutorialPopUpVc>();
        if (tutorial) (void)playtest::Click(tutorial->_activeButton.Get());
        Step(40);
    }
    const auto calibrationOnTop = [] {
        return playtest::TopAs<tournaments::TournamentsCalibrationScreenController>() != nullptr;
    };
    ASSERT_TRUE(playtest::Wait(calibrationOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("tournaments-calibration", calibrationOnTop);

    // Calibrated by its matches, the player meets the passed popup, then the boards.
    for (int played = 0; played < devserver::TournamentsService::kCalibrationGames; ++played) {
        SCOPED_TRACE("calibration match " + std::to_string(played + 1));
        if (played > 0) {
            ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop, 3600)) << "top " << playtest::TopId();
            Step(30);
            ASSERT_TRUE(road::FollowDeepLink()) << "top " << playtest::TopId();
        }
        int opened = 0;
        ASSERT_TRUE(road::TapCalibrationPlay(opened));
        ASSERT_TRUE(road::PlayStartedMatchAndGoBack(opened));
    }
    const auto passedOnTop = [] {
        return playtest::TopAs<tournaments::TournamentsCalibrationFinishedPopUpVc>() != nullptr;
    };
    ASSERT_TRUE(playtest::Wait([&] { return playtest::MenuOnTop() || passedOnTop(); }, 3600))
        << "top " << playtest::TopId();
    if (!passedOnTop()) {
        Step(30);
        ASSERT_TRUE(road::FollowDeepLink()) << "top " << playtest::TopId();
    }
    ASSERT_TRUE(playtest::Wait(passedOnTop)) << "no calibration-passed popup; top " << playtest::TopId();
    CheckThroughATurn("tournaments-calibration-passed", passedOnTop);
    ASSERT_TRUE(
        playtest::Click(playtest::TopAs<tournaments::TournamentsCalibrationFinishedPopUpVc>()->_actionButton.Get()));
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop, 1800)) << "top " << playtest::TopId();
    Step(30);
    ASSERT_TRUE(road::FollowDeepLink()) << "top " << playtest::TopId();
    const auto boardsOnTop = [] {
        return playtest::TopAs<tournaments::TournamentsLeaderboardsScreenController>() != nullptr;
    };
    ASSERT_TRUE(playtest::Wait(boardsOnTop)) << "top " << playtest::TopId();
    CheckThroughATurn("tournaments-leaderboards", boardsOnTop);
}

// The menu comes in with its fade over the page (0.3 s); it takes taps once the fade is done, not
// a second later.
TEST_F(ShapesPlay, TheMenuTakesATapOnceItHasFadedIn) {
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(playtest::Wait([&menu] {
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        menu = views.empty() ? nullptr : views[0];
        engine::Image* fade = menu ? menu->_contentFade.Get() : nullptr;
        return fade && fade->gameObject()->activeInHierarchy() && playtest::TopId() == "main_screen";
    }));
    int frames = 0;
    // Each try is a press and a release, two frames; the settings page goes on top at the tap.
    for (; frames < 120 && playtest::TopId() != game::SettingsWindowController::Id; frames += 2)
        (void)Tap(menu->_settingsButton->gameObject());
    EXPECT_LE(frames, 0.3f * 60 + 4) << "taps ignored for " << frames << " frames";
}

// The menu's carousel with every feature's card as `make play` serves them (the daily challenge,
// the weekly tournament and the live events), each scrolled into view and read as a player reads
// it: its texts, countdown pills and buttons each keep a place of their own inside the card, its
// pictures lie whole (never cut by a mask) clear of them, no text is cut or smaller than 12
// points, and every card is as large as the others.
class ShapesBannersPlay : public ShapesServedPlay {
protected:
    void SetUp() override {
        ASSERT_TRUE(features.Install(server));
        Listen();
    }

    template <class T>
    static bool Shows() {
        for (auto* component : engine::FindObjectsOfType<T>())
            if (component->gameObject()->activeInHierarchy()) return true;
        return false;
    }

    // The carousel's cards that show something now, in their order along the row.
    static std::vector<zellbanners::SimpleBannerView*> Cards() {
        std::vector<zellbanners::SimpleBannerView*> cards;
        for (auto* view : engine::FindObjectsOfType<zellbanners::SimpleBannerView>()) {
            if (!view->gameObject()->activeInHierarchy() || !view->Transform()) continue;
            bool text = false;
            gametest::EachActive(view->gameObject(), [&text](engine::GameObject* object) {
                auto* label = object->GetComponent<engine::Label>();
                text = text || (label && label->enabled() && !label->text().empty());
            });
            if (text) cards.push_back(view);
        }
        std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) {
            return a->Transform()->anchoredPosition().x < b->Transform()->anchoredPosition().x;
        });
        return cards;
    }

    static std::string KindOf(zellbanners::SimpleBannerView* card, std::size_t index) {
        engine::GameObject* object = card->gameObject();
        if (object->GetComponentInChildren<dailychallenge::DailyChallengeBannerController>()) return "daily";
        if (object->GetComponentInChildren<tournaments::TournamentsBannerView>()) return "tournament";
        if (object->GetComponentInChildren<event_preparation::EventPreparationBanner>()) return "preparation";
        if (object->GetComponentInChildren<events_map::MapEventBannerBase>()) return "map";
        if (object->GetComponentInChildren<events_postcard::PostcardEventBanner>()) return "postcard";
        return "card-" + std::to_string(index);
    }

    // One thing a player reads or taps on a card: a text, the pill or plate it stands on, a button.
    struct Part {
        engine::GameObject* object;
        engine::Rect rect;
    };

    static float Area(const engine::Rect& r) { return r.width * r.height; }
    static bool Shown(const engine::Graphic* graphic) {
        return graphic && graphic->enabled() && graphic->color().a > 0.01f;
    }

    // The card's texts with the plates under them (the nearest picture above a text that is not
    // the card's own back) and its buttons other than the whole card's tap area.
    static std::vector<Part> PartsOf(engine::GameObject* card, const engine::Rect& cardRect) {
        std::vector<Part> parts;
        const auto add = [&parts](engine::GameObject* object) {
            for (const Part& part : parts)
                if (part.object == object) return;
            parts.push_back({object, playtest::ScreenRect(object)});
        };
        const auto isBack = [&cardRect](engine::GameObject* object) {
            return Area(playtest::ScreenRect(object)) > 0.6f * Area(cardRect);
        };
        gametest::EachActive(card, [&](engine::GameObject* object) {
            auto* label = object->GetComponent<engine::Label>();
            if (label && Shown(label) && !label->text().empty()) {
                add(object);
                for (engine::GameObject* up = object->parent(); up && up != card; up = up->parent()) {
                    if (isBack(up)) break;
                    if (Shown(up->GetComponent<engine::Image>())) {
                        add(up);
                        break;
                    }
                }
            }
            auto* selectable = object->GetComponent<engine::Selectable>();
            if (selectable && selectable->enabled() && !isBack(object)) add(object);
        });
        return parts;
    }

    // The size of the card's back as drawn: its largest visible picture.
    static engine::Rect BackOf(engine::GameObject* card) {
        engine::Rect back{};
        gametest::EachActive(card, [&back](engine::GameObject* object) {
            auto* image = object->GetComponent<engine::Image>();
            if (!Shown(image)) return;
            // What its masks leave of it: a picture behind a mask is larger than what shows.
            std::optional<engine::Rect> r = playtest::ScreenRect(object);
            for (engine::GameObject* up = object->parent(); r && up; up = up->parent())
                if (up->GetComponent<engine::RectMask>()) r = playtest::Intersection(*r, playtest::ScreenRect(up));
            if (r && Area(*r) > Area(back)) back = *r;
        });
        return back;
    }

    // What a player would find wrong with one card, one line each.
    static std::vector<std::string> CardProblems(zellbanners::SimpleBannerView* card) {
        std::vector<std::string> problems;
        engine::GameObject* root = card->gameObject();
        const engine::Rect cardRect = playtest::ScreenRect(root);
        const std::vector<Part> parts = PartsOf(root, cardRect);
        const auto name = [](const Part& part) {
            std::string text = playtest::NameOf(part.object);
            if (auto* label = part.object->GetComponent<engine::Label>()) text += " \"" + label->text() + "\"";
            return text;
        };
        const auto rectText = [](const engine::Rect& r) {
            return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
                   std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
        };
        const float pixelsPerPoint = engine::Screen::dpi() / 160.0f;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& a = parts[i];
            const engine::Rect& r = a.rect;
            if (r.x < cardRect.x - 1 || r.y < cardRect.y - 1 || r.xMax() > cardRect.xMax() + 1 ||
                r.yMax() > cardRect.yMax() + 1)
                problems.push_back(name(a) + " " + rectText(r) + " reaches out of its card " + rectText(cardRect));
            if (auto* label = a.object->GetComponent<engine::Label>()) {
                // How tall the text is drawn: one of its lines, through the canvas's scale.
                const engine::TextInfo& info = label->textInfo();
                const engine::Rect local = label->rectTransform()->rect();
                const float scale = local.height > 0 ? r.height / local.height : 0;
                const float line = info.lineCount > 0 ? info.textSize.y / static_cast<float>(info.lineCount) : 0;
                const float points = line * scale / pixelsPerPoint;
                if (points < 12 - 0.05f) problems.push_back(name(a) + " is " + std::to_string(points) + " points tall");
            }
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Part& b = parts[j];
                // A text on its own pill or button is one thing.
                if (playtest::IsWithin(a.object, b.object) || playtest::IsWithin(b.object, a.object)) continue;
                if (playtest::Intersection(a.rect, b.rect))
                    problems.push_back(name(a) + " " + rectText(a.rect) + " overlaps " + name(b) + " " +
                                       rectText(b.rect));
            }
        }
        for (const std::string& text : gametest::TextThatDoesNotFit(root)) problems.push_back(text);
        return problems;
    }

    // The card's pictures: what it shows besides its back, its texts with their plates and its
    // buttons.
    static std::vector<engine::Image*> PicturesOf(engine::GameObject* card, const engine::Rect& cardRect,
                                                  const std::vector<Part>& parts) {
        std::vector<engine::Image*> pictures;
        gametest::EachActive(card, [&](engine::GameObject* object) {
            auto* image = object->GetComponent<engine::Image>();
            if (!Shown(image)) return;
            // The card's back and its shadow are about as large as the card.
            const engine::Rect r = playtest::ScreenRect(object);
            if (std::abs(r.width - cardRect.width) < 0.1f * cardRect.width &&
                std::abs(r.height - cardRect.height) < 0.1f * cardRect.height)
                return;
            for (const Part& part : parts)
                if (playtest::IsWithin(object, part.object)) return;
            pictures.push_back(image);
        });
        return pictures;
    }

    // What a player would find wrong with the card's pictures, one line each: one that draws
    // nothing, reaches out of the card, is cut by a mask, or runs into a text, a pill or a button.
    // `largest`: the area of the largest as drawn, in pixels.
    static std::vector<std::string> PictureProblems(zellbanners::SimpleBannerView* card, float& largest) {
        std::vector<std::string> problems;
        engine::GameObject* root = card->gameObject();
        const engine::Rect cardRect = playtest::ScreenRect(root);
        const std::vector<Part> parts = PartsOf(root, cardRect);
        const auto rectText = [](const engine::Rect& r) {
            return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
                   std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
        };
        largest = 0;
        for (engine::Image* picture : PicturesOf(root, cardRect, parts)) {
            engine::GameObject* object = picture->gameObject();
            const std::string name = playtest::NameOf(object);
            const engine::Rect drawn = playtest::DrawnRect(*picture);
            if (drawn.width < 1 || drawn.height < 1) {
                problems.push_back(name + " draws nothing");
                continue;
            }
            largest = std::max(largest, Area(drawn));
            if (drawn.x < cardRect.x - 1 || drawn.y < cardRect.y - 1 || drawn.xMax() > cardRect.xMax() + 1 ||
                drawn.yMax() > cardRect.yMax() + 1)
                problems.push_back(name + " " + rectText(drawn) + " reaches out of its card " + rectText(cardRect));
            for (engine::GameObject* up = object; up; up = up->parent()) {
                if (!up->GetComponent<engine::RectMask>() && !up->GetComponent<engine::Mask>()) continue;
                const std::optional<engine::Rect> left = playtest::Intersection(drawn, playtest::ScreenRect(up));
                if (!left || left->width < drawn.width - 1 || left->height < drawn.height - 1)
                    problems.push_back(name + " " + rectText(drawn) + " is cut by the mask of " + playtest::NameOf(up));
            }
            for (const Part& part : parts)
                if (playtest::Intersection(drawn, part.rect))
                    problems.push_back(name + " " + rectText(drawn) + " runs into " + playtest::NameOf(part.object) +
                                       " " + rectText(part.rect));
        }
        return problems;
    }

    playtest::ServedFeatures features;
};

TEST_F(ShapesBannersPlay, EveryCarouselCardKeepsItsTextsPillsAndButtonsApartAndInsideIt) {
    ASSERT_TRUE(playtest::Wait(playtest::MenuOnTop, 3600)) << "top " << playtest::TopId();
    ASSERT_TRUE(playtest::Wait(
        [] {
            return Shows<dailychallenge::DailyChallengeBannerController>() &&
                   Shows<tournaments::TournamentsBannerView>() && Shows<event_preparation::EventPreparationBanner>();
        },
        6000))
        << "the daily, tournament and preparation cards show in the carousel";
    // The cards grow in one after another, the events' as their packages arrive.
    std::size_t shown = 0;
    for (int tries = 0, settled = 0; tries < 60 && settled < 4; ++tries) {
        Step(60);
        const std::size_t now = Cards().size();
        settled = now == shown ? settled + 1 : 0;
        shown = now;
    }
    zellbanners::BannersScrollController* scroller = nullptr;
    for (auto* candidate : engine::FindObjectsOfType<zellbanners::BannersScrollController>())
        if (candidate->gameObject()->activeInHierarchy()) scroller = candidate;
    ASSERT_NE(scroller, nullptr);

    // The large tablet turns into the other large tablet's shape and back with the menu shown:
    // the cards take the other orientation's size and lay themselves out again.
    struct Stage {
        const char* tag;
        int width, height;
    };
    const Stage stages[] = {{"", width, height}, {"-turned", height, width}, {"-back", width, height}};
    for (const Stage& stage : stages) {
        if (*stage.tag && (!core::ScreenUtils::IsTablet() || std::min(width, height) < 1536)) continue;
        if (engine::Screen::width() != stage.width || engine::Screen::height() != stage.height) {
            playtest::Resize(stage.width, stage.height);
            Step(60);
        }
        const std::vector<zellbanners::SimpleBannerView*> cards = Cards();
        ASSERT_GE(cards.size(), 3u);
        std::optional<engine::Rect> firstBack;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            zellbanners::SimpleBannerView* card = cards[i];
            const std::string kind = KindOf(card, i);
            SCOPED_TRACE(kind + " card at " + look.tag + stage.tag);
            scroller->FocusOnBanner(card->Transform(), true);
            Step(30);
            const engine::Rect cardRect = playtest::ScreenRect(card->gameObject());
            EXPECT_TRUE(cardRect.x >= -1 && cardRect.xMax() <= static_cast<float>(engine::Screen::width()) + 1)
                << "scrolled into view";
            EXPECT_EQ(CardProblems(card), std::vector<std::string>{});
            // Its pictures lie whole in places of their own; the holiday card's square shows.
            float largest = 0;
            EXPECT_EQ(PictureProblems(card, largest), std::vector<std::string>{});
            if (kind == "preparation") {
                EXPECT_GE(largest, 0.1f * Area(cardRect)) << "the square's picture is missing";
            }
            const engine::Rect back = BackOf(card->gameObject());
            if (!firstBack) firstBack = back;
            EXPECT_NEAR(back.width, firstBack->width, 2) << "as wide as the first card";
            EXPECT_NEAR(back.height, firstBack->height, 2) << "as high as the first card";
            if (!*stage.tag) playtest::Shoot("shapes-carousel-" + kind + "-" + look.tag + ".png");
            else if (i == 0) playtest::Shoot("shapes-carousel-" + look.tag + stage.tag + ".png");
        }
    }
}

}  // namespace
