// The real start-up, headless: the bootstrap scene makes the project context, every service is
// bound in its order, the splash opens once the features are ready, then the guided match or the
// menu follows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/SceneContexts/BootstrapSceneController.hpp"
#include "game/SceneContexts/Features/FeatureListener.hpp"
#include "game/SceneContexts/GameProjectContext.hpp"
#include "game/SceneContexts/OrientationUtils.hpp"
#include "game/SceneContexts/QNetwork.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"

namespace {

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

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            (void)engine::android::DesktopMessaging::WaitForIdle();
            engine::Engine::Frame(1.0f / 60);
        }
    }
    static bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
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

TEST_F(Startup, WithoutFeatureConfigsTheDoNothingFeaturesAreBoundAndTheSplashOpens) {
    Start();
    ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "no splash";
    game::GameProjectContext* context = Context();
    ASSERT_NE(context, nullptr);

    EXPECT_NE(std::dynamic_pointer_cast<game::DummyTournamentsFacade>(Bound<game::ITournamentsFacade>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::DummyDailyChallengeFacade>(Bound<game::IDailyChallengeFacade>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::DummyEventsCoreFacade>(Bound<game::IEventsCoreFacade>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::DummyAwardsInitializer>(Bound<game::IAwardsInitializer>()), nullptr);
    EXPECT_EQ(Bound<game::AwardsManager>(), nullptr);
    auto listener = Bound<game::FeatureListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsInitialized());

    // Every step of the container's set-up, in its order.
    const std::vector<std::string> log = context->BindLog();
    ASSERT_EQ(log.size(), 28u) << ::testing::PrintToString(log);
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_TRUE(log[i].starts_with(std::to_string(i + 1) + " ")) << log[i];
    EXPECT_EQ(log[25],
              "26 ITournamentsFacade DummyTournamentsFacade IDailyChallengeFacade DummyDailyChallengeFacade "
              "IEventsCoreFacade DummyEventsCoreFacade");
    EXPECT_EQ(log[26], "27 IAwardsInitializer DummyAwardsInitializer");

    auto network = Bound<game::QNetwork>();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->ConcurrentRequestsAvailable(), 7);
    auto resources = Bound<game::ResourcesProvider>();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->RequestsQueueSize(), 4);
    EXPECT_EQ(resources->Network(), network);
    EXPECT_EQ(resources->ServerLink()->Link(), "https://qgas.quorvanta.example/api/v2/");
    EXPECT_NE(game::ServerSettings::Installed(), nullptr) << "installed once the app controller is ready";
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        engine::android::DesktopAnalyticsHost::Clear();
        Start({}, c.set);
        ASSERT_TRUE(StepUntil([] { return Splash() != nullptr; }, 600)) << "the start-up does not hang";
        EXPECT_NE(std::dynamic_pointer_cast<game::DummyDailyChallengeFacade>(Bound<game::IDailyChallengeFacade>()),
                  nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<game::DummyEventsCoreFacade>(Bound<game::IEventsCoreFacade>()), nullptr);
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
        Step(240);
        Shoot("startup-guided-match-" + size + ".png");
        Stop();
        std::filesystem::remove_all(profile);
    }
}

}  // namespace
