// The real start-up, headless: the bootstrap scene makes the project context, every service is
// bound in its order, the splash opens once the features are ready, then the guided match or the
// menu follows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFacade.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFeatureConfig.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"
#include "game/SceneContexts/BootstrapSceneController.hpp"
#include "game/SceneContexts/Features/FeatureListener.hpp"
#include "game/SceneContexts/GameProjectContext.hpp"
#include "game/SceneContexts/OrientationUtils.hpp"
#include "game/SceneContexts/QgasContext.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

using playtest::HandTiles;
using playtest::LayRightTiles;
using playtest::PlayToTheEnd;
using playtest::Press;
using playtest::Release;
using playtest::ScreenOf;
using playtest::Step;
using playtest::StepUntil;
using playtest::Tap;
using playtest::WaitForTurn;

using core::ProjectContext;

template <class T>
std::shared_ptr<T> Bound() {
    std::shared_ptr<T> found;
    return ProjectContext::IsProjectContext() && ProjectContext::TryGetInstance(found) ? found : nullptr;
}

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(profile);
    }

    // Starts the game as its executable does, with the screen of `size`; `configure` changes
    // the project context template's fields.
    void Start(std::vector<std::string> extra = {},
               std::function<void(game::GameProjectContextSettings&)> configure = {}) {
        core::ScreenUtils::ResetForTests();
        if (profile.empty()) {
            profile = std::filesystem::temp_directory_path() /
                      ("game-startup-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(profile);
        }
        std::vector<std::string> args{"--headless", "--frames",   "1000000",       "--seed",
                                      "5",          "--data-dir", profile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::vector<std::string_view> views(args.begin(), args.end());
        auto options = engine::LaunchOptions::Parse(views);
        ASSERT_TRUE(options) << options.error().message;
        auto started = app::StartGame(*options);
        ASSERT_TRUE(started) << started.error().message;
        game = *started;
        running = true;
        if (configure) {
            // The template is made at the bootstrap's first frame: replacing it now changes this run.
            auto registered = game::GameProjectContext::RegisterTemplate(
                engine::Application::ContentPath(),
                {.makers = {}, .sceneLoader = nullptr, .sounds = game.sounds, .configure = std::move(configure)});
            ASSERT_TRUE(registered) << registered.error().message;
        }
        tried = 0;
        triedToken = game::BootstrapSceneController::NativeDeeplinkTried.Add([this] {
            ++tried;
            sceneWhenTried = engine::SceneManager::GetActiveScene().name();
        });
        engine::Engine::SetRunning(true);
    }
    void Stop() {
        if (!running) return;
        game::BootstrapSceneController::NativeDeeplinkTried.Remove(triedToken);
        app::StopGame(game);
        running = false;
    }

    static game::GameProjectContext* Context() {
        auto contexts = engine::FindObjectsOfType<game::GameProjectContext>();
        return contexts.empty() ? nullptr : contexts.front();
    }
    static game::SplashWindowController* Splash() {
        auto controllers = engine::FindObjectsOfType<game::BootstrapSceneController>();
        if (controllers.empty() || !controllers.front()->WindowsManager()) return nullptr;
        return controllers.front()->WindowsManager()->GetController<game::SplashWindowController>();
    }
    static std::vector<nlohmann::json> Reports() {
        std::vector<nlohmann::json> reports;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == "game_handled_exception")
                reports.push_back(nlohmann::json::parse(event.json, nullptr, false));
        return reports;
    }
    static void Shoot(const std::string& name) {
        engine::HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
        engine::Engine::SetRunning(true);
    }

    std::filesystem::path profile;
    app::StartedGame game;
    bool running = false;
    int tried = 0;
    std::string sceneWhenTried;
    base::EventToken triedToken;
};

TEST_F(Startup, TheShippedTournamentsAndAwardsAndTheDoNothingFeaturesAreBoundAndTheSplashOpens) {
    Start();
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "no splash";
    game::GameProjectContext* context = Context();
    ASSERT_NE(context, nullptr);

    // The tournaments settings asset ships: the facade over the module itself.
    EXPECT_NE(std::dynamic_pointer_cast<game::TournamentsFacade>(Bound<game::ITournamentsFacade>()), nullptr);
    // The daily challenge ships with its settings and month packs: the real facade.
    EXPECT_NE(std::dynamic_pointer_cast<game::DailyChallengeFacade>(Bound<game::IDailyChallengeFacade>()), nullptr);
    // The live events ship with their settings asset: the facade over the framework itself.
    EXPECT_NE(std::dynamic_pointer_cast<game::EventsCoreFacade>(Bound<game::IEventsCoreFacade>()), nullptr);
    // The awards settings asset ships: the real initializer and the module's manager.
    EXPECT_NE(std::dynamic_pointer_cast<game::AwardsInitializer>(Bound<game::IAwardsInitializer>()), nullptr);
    ASSERT_NE(Bound<game::AwardsManager>(), nullptr);
    EXPECT_NE(Bound<game::AwardsManager>()->Module(), nullptr);
    auto listener = Bound<game::FeatureListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsInitialized());

    // Every step of the container's set-up, in its order.
    const std::vector<std::string> log = context->BindLog();
    ASSERT_EQ(log.size(), 28u) << ::testing::PrintToString(log);
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_TRUE(log[i].starts_with(std::to_string(i + 1) + " ")) << log[i];
    EXPECT_EQ(log[25],
              "26 ITournamentsFacade TournamentsFacade IDailyChallengeFacade DailyChallengeFacade "
              "IEventsCoreFacade EventsCoreFacade");
    EXPECT_EQ(log[26], "27 IAwardsInitializer AwardsInitializer AwardsManager");

    auto network = Bound<network::QNetwork>();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->ConcurrentRequestsAvailable(), 7);
    auto resources = Bound<game::ResourcesProvider>();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->RequestsQueueSize(), 4);
    EXPECT_EQ(resources->Network(), network);
    EXPECT_EQ(resources->ServerLink()->GetLink(), "https://qgas.quorvanta.example/api/v2/");
    EXPECT_EQ(resources->ServerLink()->GetRequestDelays(), (std::vector<std::int32_t>{30, 60, 120, 240, 300}));
    ASSERT_TRUE(resources->Helper());
    EXPECT_EQ(resources->Helper()->gameObject()->name(), "[QGAS]RequestHelper");
    EXPECT_EQ(backend::ServerSettings::GetTimeout("Tournaments"), 5) << "installed once the app controller is ready";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    // Localization starts in English through the window framework's listener.
    auto localization = Bound<localization::LocalizationControllerBase>();
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization->GetActual(), "en");
    EXPECT_EQ(localization->GetValueByKey("game_screen_tutorial"), "Tutorial");
    EXPECT_NE(Bound<ui::ILocalizationListener>(), nullptr);
    // The game is silent for good.
    auto sound = Bound<game::SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->SoundMute());
    EXPECT_TRUE(Reports().empty()) << Reports().front().dump();
}

TEST_F(Startup, AFirstStartGoesFromTheSplashIntoTheGuidedMatchWithoutALink) {
    Start();
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600));
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), 0) << "nothing before the splash is done";
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 900));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_TRUE(app::PlayScenes::Match()->Setup().IsShowingOnboarding);
    Step(120);
    EXPECT_EQ(tried, 0) << "no link on the way into the guided match";
}

TEST_F(Startup, ALaterStartLoadsTheMenuThenTriesTheLaunchLink) {
    Start();
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized(); }, 300));
    game::SaveDataManager* saves = app::PlayScenes::Saves();
    saves->TutorialProgress().SetWasOnboardingCompleted(true);
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    ASSERT_TRUE(saves->TutorialProgress().WasTutorialCompleted());
    ASSERT_TRUE(StepUntil([this] { return tried > 0; }, 900));
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(sceneWhenTried, "Menu") << "tried once the menu scene has loaded";
}

// A quit right after a save: the stop returns once the queued record writes are on disk, so none is
// lost at quit or lands in the profile after the caller has moved on (or removed it).
TEST_F(Startup, TheStopFinishesTheRecordWritesStillQueued) {
    Start();
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized(); }, 300));
    const auto storage = core::ProjectContext::FindInstance<localdatastorage::LocalStorage>();
    ASSERT_NE(storage, nullptr);
    const std::string record = (engine::Application::PersistentDataPath() / "stop-check" / "record").string();
    // One record's writes run one after another, so the last of these is still queued at the stop.
    for (int i = 0; i < 16; ++i)
        (void)storage->GetIO()->WriteAsync(record, localdatastorage::Bytes(256 * 1024, static_cast<std::uint8_t>(i)));
    Stop();
    EXPECT_EQ(storage->GetIO()->Queue().PendingPaths(), 0u);
}

TEST_F(Startup, AFeatureConfigWithoutTheAwardsConfigPlaysAsAbsentAndIsReported) {
    struct Case {
        const char* feature;
        std::function<void(game::GameProjectContextSettings&)> set;
    };
    const std::vector<Case> cases = {
        {"DailyChallengeFeatureConfig",
         [](auto& s) { s.DailyChallengeConfig = std::make_shared<game::DailyChallengeFeatureConfig>(); }},
        {"EventsCoreFeatureConfig",
         [](auto& s) { s.EventsCoreConfig = std::make_shared<game::EventsCoreFeatureConfig>(); }},
        {"TournamentsFeatureConfig",
         [](auto& s) { s.TournamentsConfig = std::make_shared<game::TournamentsFeatureConfig>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        engine::android::DesktopAnalyticsHost::Clear();
        // A build without the shipped awards settings.
        Start({}, [&c](game::GameProjectContextSettings& s) {
            s.AwardsConfig = nullptr;
            s.TournamentsConfig = nullptr;
            // Only the case's feature is configured (the daily challenge ships otherwise).
            s.DailyChallengeConfig = nullptr;
            s.EventsCoreConfig = nullptr;
            c.set(s);
        });
        ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "the start-up does not hang";
        EXPECT_NE(std::dynamic_pointer_cast<game::DummyDailyChallengeFacade>(Bound<game::IDailyChallengeFacade>()),
                  nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<game::DummyEventsCoreFacade>(Bound<game::IEventsCoreFacade>()), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<game::DummyTournamentsFacade>(Bound<game::ITournamentsFacade>()), nullptr);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].value("source", ""), "GameProjectContext");
        EXPECT_EQ(reports[0].value("reason", ""), "invalid_value");
        EXPECT_EQ(reports[0].value("object", ""), c.feature);
        EXPECT_NE(reports[0].value("message", "").find("awards config"), std::string::npos) << reports[0].dump();
        Stop();
    }
}

// Tablets turn with the device; phones stay upright.
TEST(OrientationUtilsTest, TabletsAutoRotateAndPhonesStayPortrait) {
    struct Case {
        int width, height;
        float dpi;
        bool autorotate;
        engine::ScreenOrientation expected;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 420, true, engine::ScreenOrientation::Portrait},
        {1920, 1080, 420, true, engine::ScreenOrientation::Portrait},
        {1080, 1920, 420, false, engine::ScreenOrientation::Portrait},
        {1536, 2048, 264, true, engine::ScreenOrientation::AutoRotation},
        {2048, 1536, 264, true, engine::ScreenOrientation::AutoRotation},
        {2048, 1536, 264, false, engine::ScreenOrientation::LandscapeLeft},
        {1536, 2048, 264, false, engine::ScreenOrientation::Portrait},
    };
    const float dpi = engine::Screen::dpi();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetOrientation(engine::ScreenOrientation::Unknown);
        engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown =
            engine::Screen::autorotateToLandscapeLeft = engine::Screen::autorotateToLandscapeRight = true;
        game::OrientationUtils::CalculateOrientation(c.autorotate);
        EXPECT_EQ(engine::Screen::orientation(), c.expected);
        if (!core::ScreenUtils::IsTablet()) {
            EXPECT_TRUE(engine::Screen::autorotateToPortrait);
            EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown);
            EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft);
            EXPECT_FALSE(engine::Screen::autorotateToLandscapeRight);
        }
    }
    engine::Screen::SetDpi(dpi);
    core::ScreenUtils::ResetForTests();
}

// The first screens of a fresh start, as a phone and a tablet show them.
TEST_F(Startup, PicturesOfTheSplashAndTheGuidedMatch) {
    struct Screen {
        int width, height;
        const char* dpi;
    };
    for (const auto& [width, height, dpi] : {Screen{1080, 1920, "420"}, Screen{1536, 2048, "264"}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        Start({"--width", std::to_string(width), "--height", std::to_string(height), "--dpi", dpi});
        ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600));
        Step(40);
        Shoot("startup-splash-" + size + ".png");
        ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 900));
        // The guided step shows once the opponent's opening move has played.
        ASSERT_TRUE(StepUntil(
            [] {
                game::GameInstance* match = app::PlayScenes::Match();
                return match && !match->InteractivityLocker().IsLocked() && match->GameStateMonitor().IsStable() &&
                       match->LastMovePlayer() == game::PlayerType::Opponent;
            },
            1800));
        Step(120);
        Shoot("startup-guided-match-" + size + ".png");
        Stop();
        std::filesystem::remove_all(profile);
    }
}

// The whole app as a player meets it, headless, only through real taps and drops: a fresh
// profile goes from the splash into the guided match, plays it to its end, leaves its result page
// for the main menu, starts a new match, plays a move and goes back; the app quits. Started again
// on that profile, the splash leads to the menu, whose continue finds the match as it was.
class WholeApp : public Startup {
protected:
    // A drag of the tile by the finger until it floats over the cell, then the release.
    static void Drop(game::DraggableNumber& tile, game::NumberSlot& slot) {
        const engine::Vector2 from = ScreenOf(tile.WorldPosition());
        const engine::Transform* place = tile.HandContainer();
        const float lift =
            ScreenOf(place->TransformPoint({0, 100, 0})).y - ScreenOf(place->TransformPoint({0, 0, 0})).y;
        const engine::Vector2 cell = ScreenOf(slot.transform()->position());
        const engine::Vector2 to{cell.x, cell.y - lift};
        Press(from);
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            engine::InputFeed::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Step();
        }
        Release(to);
    }
    static bool ClickSubmit() {
        auto submits = engine::FindObjectsOfType<game::SubmitButton>();
        return submits.size() == 1 && engine::UiTestDriver().Click(submits[0]->_button->gameObject());
    }
    // Presses a button of the current screen (again while it is still coming in) until `done`.
    static bool PressUntil(const char* button, const std::function<bool()>& done, int limit = 1800) {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::GameObject* pressed = engine::UiTestDriver::Find(button);
            if (pressed && pressed->activeInHierarchy() && engine::UiTestDriver().Click(pressed)) Step(30);
            else Step();
        }
        return done();
    }
    static bool Shown(const char* name) {
        engine::GameObject* object = engine::UiTestDriver::Find(name);
        return object && object->activeInHierarchy();
    }
    static std::vector<int> HandNumbers(game::GameInstance& match) {
        std::vector<int> numbers;
        const game::LetterHandData& hand = game::MatchRules::Hand(match, game::PlayerType::User);
        for (int i = 0; i < hand.Length(); ++i) numbers.push_back(hand.Item(i));
        return numbers;
    }
    static std::vector<bool> FilledCells(game::GameInstance& match) {
        std::vector<bool> filled;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) filled.push_back(match.Grid().Item(x, y).IsFilled());
        return filled;
    }
    // Every line of the profile's JSON-lines file is one JSON object. The crash reporter's file is
    // there only once something was reported.
    void ExpectJsonLines(const char* file, bool required) const {
        if (!required && !std::filesystem::exists(profile / file)) return;
        std::ifstream in(profile / file);
        ASSERT_TRUE(in) << file;
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << file << ": " << line;
        }
        EXPECT_GT(lines, 0) << file;
    }
};

TEST_F(WholeApp, AFirstRunThroughTheGuidedMatchTheMenuAndANewMatchThenARestartThatContinuesIt) {
    Start({"--width", "1080", "--height", "1920", "--dpi", "420"});
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "no splash";
    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 900)) << "no guided match";
    game::GameInstance* guided = app::PlayScenes::Match();
    ASSERT_TRUE(guided->Setup().IsShowingOnboarding);

    // The guided first move: the one tile that may move, into the one cell that takes it, three
    // times; then Submit.
    ASSERT_TRUE(WaitForTurn(1800));
    auto* board = game::GameGridView::Of(guided->GridView());
    for (int drop = 0; drop < 3; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        Step(90);
        game::DraggableNumber* tile = nullptr;
        for (game::DraggableNumber* t : HandTiles(*guided))
            if (!tile && t->Interactable() && !t->IsPlacedInSlot()) tile = t;
        game::NumberSlot* slot = nullptr;
        for (game::NumberSlot* s : board->NumberSlots())
            if (!slot && s->IsEnabled() && guided->Grid().Item(s->Position().X(), s->Position().Y()).IsNotFilled())
                slot = s;
        ASSERT_TRUE(tile && slot);
        Drop(*tile, *slot);
        Step(30);
        ASSERT_EQ(tile->CurrentSlot(), slot);
    }
    Step(150);
    ASSERT_TRUE(ClickSubmit());

    // The rest of the guided match, to its last tile.
    bool completed = false;
    for (int turn = 0; turn < 60 && !completed; ++turn) {
        for (int i = 0; i < 1800 && !guided->Grid().IsGameCompleted(); ++i) {
            if (!guided->InteractivityLocker().IsLocked() && guided->GameStateMonitor().IsStable() &&
                guided->LastMovePlayer() == game::PlayerType::Opponent)
                break;
            Step();
        }
        completed = guided->Grid().IsGameCompleted();
        if (completed) break;
        ASSERT_TRUE(WaitForTurn(1800)) << "turn " << turn;
        LayRightTiles(*guided);
        ASSERT_TRUE(ClickSubmit()) << "turn " << turn;
        Step();
    }
    ASSERT_TRUE(completed);
    EXPECT_TRUE(app::PlayScenes::Saves()->TutorialProgress().WasTutorialCompleted());

    // The result page, then its main-menu button.
    game::WinScreenView* page = nullptr;
    ASSERT_TRUE(StepUntil(
        [&page] {
            auto pages = engine::FindObjectsOfType<game::WinScreenView>();
            page = pages.empty() ? nullptr : pages[0];
            return page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1;
        },
        1800))
        << "no result page; scene " << engine::SceneManager::GetActiveScene().name() << ", menu "
        << Shown("NewGameButton") << Shown("ContinueButton") << ", completed "
        << (app::PlayScenes::Match() ? app::PlayScenes::Match()->Grid().IsGameCompleted() : false);
    const engine::Ref<engine::GameObject> mainMenu = page->_button3->gameObject();
    // The first won match asks for a rating once the page's entrance ends, over the page or, when
    // the player left first, over the menu: the player closes the star window wherever it is.
    bool ratePromptClosed = false;
    const auto closeRatePrompt = [&ratePromptClosed] {
        engine::GameObject* close = engine::UiTestDriver::Find("RateUsFilteredWindowView/Root/Content/Close");
        if (!close || !close->activeInHierarchy() || !engine::UiTestDriver().Click(close)) return false;
        ratePromptClosed = true;
        Step(30);
        return true;
    };
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() == "Game"; ++i) {
        if (closeRatePrompt()) continue;
        if (mainMenu && mainMenu->activeInHierarchy() && engine::UiTestDriver().Click(mainMenu.Get())) Step(30);
        else Step();
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            closeRatePrompt();
            return ratePromptClosed && Shown("NewGameButton");
        },
        900));
    ASSERT_TRUE(StepUntil([] { return Shown("NewGameButton"); }, 900))
        << "no main menu with a new game; scene " << engine::SceneManager::GetActiveScene().name() << ", "
        << Shown("ContinueButton") << (engine::UiTestDriver::Find("NewGameButton") != nullptr)
        << (engine::UiTestDriver::Find("MainMenuWindowView") != nullptr);

    // A new match with one move, then back to the menu.
    ASSERT_TRUE(PressUntil("NewGameButton", [] { return app::PlayScenes::MatchesOpened() == 2; }));
    ASSERT_TRUE(WaitForTurn(1800));
    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_FALSE(match->Setup().IsShowingOnboarding);
    // An advert may be playing as this match opens: the tiles are laid once it is watched and closed.
    ASSERT_TRUE(StepUntil([match] { return LayRightTiles(*match) > 0; }, 900));
    ASSERT_TRUE(ClickSubmit());
    ASSERT_TRUE(WaitForTurn(1800));
    match = app::PlayScenes::Match();
    const std::vector<bool> cells = FilledCells(*match);
    const int userScore = match->ScoreController().GetScore(game::PlayerType::User);
    const int opponentScore = match->ScoreController().GetScore(game::PlayerType::Opponent);
    const std::vector<int> hand = HandNumbers(*match);
    const game::PlayerType lastMover = match->LastMovePlayer();
    engine::UiTestDriver().Back();
    ASSERT_TRUE(StepUntil([] { return Shown("ContinueButton"); }, 900)) << "no menu with continue";
    EXPECT_TRUE(Shown("RestartButton"));
    Step(60);
    engine::Application::RaiseQuitting();
    Step(5);
    Stop();

    // Started again on the same profile.
    Start({"--width", "1080", "--height", "1920", "--dpi", "420"});
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "no splash";
    ASSERT_TRUE(StepUntil([] { return Shown("ContinueButton"); }, 900)) << "the menu, not the guided match";
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), 0);
    EXPECT_TRUE(Shown("RestartButton"));
    ASSERT_TRUE(PressUntil("ContinueButton", [] { return app::PlayScenes::MatchesOpened() == 1; }));
    ASSERT_TRUE(
        StepUntil([] { return app::PlayScenes::Match() && app::PlayScenes::Match()->UiDependencies().UserHand; }, 600));
    match = app::PlayScenes::Match();
    EXPECT_TRUE(match->Setup().EntryData.HasEntryData);
    EXPECT_EQ(FilledCells(*match), cells);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::User), userScore);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::Opponent), opponentScore);
    EXPECT_EQ(HandNumbers(*match), hand);
    EXPECT_EQ(match->LastMovePlayer(), lastMover);

    ExpectJsonLines("analytics.jsonl", true);
    ExpectJsonLines("crashes.jsonl", false);
}

// The tournaments service on loopback, through the shipped link that --server rewrites: a fresh
// profile logs in with a session request, the guided match and then an ordinary match, each played
// to its end through the real buttons, reach the service as one game of score 1 each, and the
// next scheduled update follows the service's "X-Zell-Update-Time".
class TournamentsWholeApp : public WholeApp {
protected:
    void SetUp() override {
        service->Install(server);
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        Stop();
        server.Stop();
        // The module's last writes may still be landing as the game stops.
        std::error_code error;
        for (int i = 0; i < 50 && std::filesystem::exists(profile); ++i) {
            std::filesystem::remove_all(profile, error);
            if (error) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The games the service was sent, in order, by the player's posts with the `game` action.
    std::vector<std::int32_t> GameScores() const {
        std::vector<std::int32_t> scores;
        for (const auto& post : service->Posts())
            if (post.action == "game" && post.body)
                for (const auto& played : tournaments::ItemsOf(post.body->Games)) scores.push_back(played.Score);
        return scores;
    }
    // Frames until the service has been sent `count` games (or `limit` frames).
    bool WaitForGames(std::size_t count, int limit = 1800) const {
        return StepUntil([&] { return GameScores().size() >= count; }, limit);
    }

    devserver::DevServer server;
    std::shared_ptr<devserver::TournamentsService> service = std::make_shared<devserver::TournamentsService>();
};

TEST_F(TournamentsWholeApp, TheGuidedAndAnOrdinaryMatchReachTheServiceAsGames) {
    Start({"--width", "1080", "--height", "1920", "--dpi", "420", "--server", server.Url("")});
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "no splash";
    auto facade = Bound<game::ITournamentsFacade>();
    ASSERT_NE(std::dynamic_pointer_cast<game::TournamentsFacade>(facade), nullptr) << "the shipped config starts it";
    ASSERT_TRUE(StepUntil([this] { return !service->Posts().empty(); }, 900)) << "no log-in";
    const auto first = service->Posts().front();
    EXPECT_EQ(first.action, "session");
    EXPECT_FALSE(first.quid.empty());

    ASSERT_TRUE(StepUntil([] { return app::PlayScenes::MatchesOpened() == 1; }, 900)) << "no guided match";
    game::GameInstance* guided = app::PlayScenes::Match();
    ASSERT_TRUE(guided->Setup().IsShowingOnboarding);
    // The guided first move: the one tile that may move into the one cell that takes it, three times.
    ASSERT_TRUE(WaitForTurn(1800));
    auto* board = game::GameGridView::Of(guided->GridView());
    for (int drop = 0; drop < 3; ++drop) {
        Step(90);
        game::DraggableNumber* tile = nullptr;
        for (game::DraggableNumber* t : HandTiles(*guided))
            if (!tile && t->Interactable() && !t->IsPlacedInSlot()) tile = t;
        game::NumberSlot* slot = nullptr;
        for (game::NumberSlot* s : board->NumberSlots())
            if (!slot && s->IsEnabled() && guided->Grid().Item(s->Position().X(), s->Position().Y()).IsNotFilled())
                slot = s;
        ASSERT_TRUE(tile && slot) << "drop " << drop;
        Drop(*tile, *slot);
        Step(30);
    }
    Step(150);
    ASSERT_TRUE(ClickSubmit());
    EXPECT_TRUE(GameScores().empty()) << "nothing is sent before the match ends";
    ASSERT_TRUE(PlayToTheEnd(*guided));
    ASSERT_TRUE(WaitForGames(1)) << "the guided match's end";

    // Its result page's main-menu button (closing the first-win rating prompt), then a new match.
    game::WinScreenView* page = nullptr;
    ASSERT_TRUE(StepUntil(
        [&page] {
            auto pages = engine::FindObjectsOfType<game::WinScreenView>();
            page = pages.empty() ? nullptr : pages[0];
            return page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1;
        },
        1800));
    const engine::Ref<engine::GameObject> mainMenu = page->_button3->gameObject();
    const auto closeRatePrompt = [] {
        engine::GameObject* close = engine::UiTestDriver::Find("RateUsFilteredWindowView/Root/Content/Close");
        if (!close || !close->activeInHierarchy() || !engine::UiTestDriver().Click(close)) return false;
        Step(30);
        return true;
    };
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() == "Game"; ++i) {
        if (closeRatePrompt()) continue;
        if (mainMenu && mainMenu->activeInHierarchy() && engine::UiTestDriver().Click(mainMenu.Get())) Step(30);
        else Step();
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            closeRatePrompt();
            return Shown("NewGameButton");
        },
        900));
    ASSERT_TRUE(PressUntil("NewGameButton", [] { return app::PlayScenes::MatchesOpened() == 2; }));
    game::GameInstance* match = app::PlayScenes::Match();
    ASSERT_FALSE(match->Setup().IsShowingOnboarding);
    ASSERT_TRUE(PlayToTheEnd(*match));
    ASSERT_TRUE(WaitForGames(2)) << "the ordinary match's end";
    Step(120);
    EXPECT_EQ(GameScores(), (std::vector<std::int32_t>{1, 1})) << "one game of score 1 per match, won or lost";

    // The answer is kept, and the next update waits for the service's update time (10 minutes on).
    auto* module = tournaments::TournamentsController::Instance();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->IsEnabled());
    auto& session = *module->BackendController();
    EXPECT_FALSE(session.Games().HasSavedGameResults());
    EXPECT_NE(session.Data().SingleResponse().Tournament(), nullptr);
    EXPECT_TRUE(session.Scheduler().IsScheduled());
    const std::int64_t delay = module->TimeStampController()->GetNextRequestDelay();
    EXPECT_GT(delay, 540);
    EXPECT_LE(delay, 600);
}

}  // namespace
