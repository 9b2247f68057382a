/*
 * Sets up everything a test needs to play a match through the real window and then check what the
 * window caused. OpenWindow sets the screen, calls BindServices to publish the services through
 * the project context, then builds camera, board, UI root and match, and opens the window last.
 * WaitUntilInteractive then runs frames until input is accepted. The sound, scene and mode
 * analytics doubles write to one shared WindowLog, so a test can check the order of events across
 * them. The static fill hook carries the fixture's services into the context object and is cleared
 * in TearDown.
 */
#pragma once

// The game window opened headless on its shipped templates over a real board, with the app's
// services the window takes from the project context: the game's ads manager over a scripted ads
// provider, a recording sound manager, a support desk double, the game modes over real saves and
// a scene loader that records.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScoreView.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTemplates.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "game/tests/HudFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/DI/ContextBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeAdsProvider.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace gametest {

// One log of what the window set off, in order.
struct WindowLog {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// Reduces a played sound to one log word: ButtonClick becomes "click" and any other type becomes
// "sound", so a test can tell a button press from the rest but not one effect from another.
class LoggingSoundManager final : public game::SoundManager {
public:
    explicit LoggingSoundManager(WindowLog& log) : _log(&log) {}
    void PlaySound(game::SoundType soundId) override {
        _log->Add(soundId == game::SoundType::ButtonClick ? "click" : "sound");
    }

private:
    WindowLog* _log;
};

// Reports itself initialized from the start, so nothing has to call Initialize first. A test sets
// count to choose how many messages are reported and reads requests to see how often a refresh was
// asked for; a request does not change count.
class FakeZendesk final : public wrappers::IZellZendesk {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::int32_t MessagesCount() const override { return count; }
    void ShowUserTickets(std::int32_t) override {}
    void ShowHelpCenter(std::int32_t) override {}
    void SetCustomParameter(std::string_view, std::string_view) override {}
    void RequestUnreadMessagesCount() override { ++requests; }
    void StartNewRequest(std::int32_t) override {}
    void SendTicketWithoutUI(std::int32_t, const std::optional<std::string>&) override {}
    std::int32_t count = 0;
    int requests = 0;
};

class LoggingScenes final : public game::ISceneLoader {
public:
    explicit LoggingScenes(WindowLog& log) : _log(&log) {}
    // The scene is logged by its enum value, so the scene with value 1 gives "load 1". Reordering
    // ProjectScenes therefore changes the expected entries.
    void LoadScene(game::ProjectScenes scene) override { _log->Add("load " + std::to_string(static_cast<int>(scene))); }
    // Takes the same path as the blocking load, so the log does not show which of the two was
    // called.
    void LoadSceneAsync(game::ProjectScenes scene) override { LoadScene(scene); }

private:
    WindowLog* _log;
};

// Logs only the quit event. Start, continue, finish and the others are accepted and dropped, so
// they never appear between the entries a test compares.
class LoggingModeAnalytics final : public game::IGameModeAnalytics {
public:
    explicit LoggingModeAnalytics(WindowLog& log) : _log(&log) {}
    void SendStart(std::string_view, const game::LevelKey&) override {}
    void SendContinue(std::string_view, const game::LevelKey&) override {}
    void SendFinish(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {}
    void SendQuit(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {
        // The hook runs before the entry is added, so a test can inspect the state at the moment
        // of quitting, and anything the hook logs itself stands ahead of "g_game_quit". An empty
        // hook is skipped.
        if (onQuit) onQuit();
        _log->Add("g_game_quit");
    }
    std::function<void()> onQuit;
    void SendScreenAction(std::string_view, std::string_view) override {}
    void TryToSendMatchCompleted() override {}

private:
    WindowLog* _log;
};

// Gives the UI root a fixed answer. OpenWindow feeds the same tablet option to the screen density
// and to the match services, so all three agree on the device.
class GameWindowDevice final : public core::IDeviceTypeProvider {
public:
    explicit GameWindowDevice(bool tablet) : tablet_(tablet) {}
    bool IsTablet() override { return tablet_; }

private:
    bool tablet_;
};

// The app's project context as the window tests fill it.
class WindowProjectContext final : public core::ProjectContext {
public:
    // Static because the context object is created by a template factory that has no way to pass
    // it arguments. Left empty, the context binds nothing.
    static inline std::function<void(WindowProjectContext&)> fill;
    template <class T, class U>
    void BindService(const std::shared_ptr<U>& service) {
        // Registers the service under T even when the pointer is to a derived U, as with
        // LoggingSoundManager bound as game::SoundManager. The lookup type is the one named at the
        // call.
        Bind<T>(service);
    }

protected:
    void InitContainer() override {
        if (fill) fill(*this);
    }
};

struct WindowOptions {
    std::set<Cell> open = ScatteredOpenCells(40, 7);
    bool tablet = false;
    int width = 1080, height = 1920;
    game::GameInstanceEntryData entry = {};
    // The guided first match on the shipped tutorial level and script, as a fresh profile plays
    // it (with `completeTutorial` false); `open` is then ignored.
    bool guided = false;
};

// A test calls OpenWindow once, after setting completeTutorial, moreModeServices or the doubles'
// fields, and usually WaitUntilInteractive next. Before OpenWindow the controller, view, board and
// camera pointers are null.
class GameWindowTest : public HudTest, public SavesFixture {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The wrapper context is static and outlives a test, so it is reset at both ends: here
        // against leftovers from an earlier test, in TearDown so this one leaves none.
        wrappers::WrapperContext::Reset();
    }

    void TearDown() override {
        HudTest::TearDown();
        // The hook captures this fixture, while the static that holds it lives on. Clearing it
        // keeps a later context from calling into a destroyed fixture.
        WindowProjectContext::fill = nullptr;
        wrappers::WrapperContext::Reset();
    }

    // The scene as the game scene makes it, then the window opened with a match over `open`.
    void OpenWindow(WindowOptions options = {}) {
        engine::Screen::SetResolution(options.width, options.height);
        // A tablet's density or a phone's, as the devices of these shapes have.
        engine::Screen::SetDpi(options.tablet ? 264.0f : 420.0f);
        core::ScreenUtils::ResetForTests();
        // Must come before the window opens, since the window takes its services from the project
        // context that this call fills.
        BindServices(options.guided);

        game::GridViewTemplates::Register();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(game::ScoreView::ThemeColor("Background"));
        board =
            engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<game::GameGridView>();

        // These calls fill settings, which the UI root receives by pointer below. Settings is
        // declared before root among the members, so it is destroyed after it.
        game::GameWindowTemplates::Register(settings);
        game::TileBagTemplates::Register(settings);
        game::SettingsWindowTemplates::Register(settings);
        game::AboutWindowTemplates::Register(settings);
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        root = ui::UiRoot::Create({.device = std::make_shared<GameWindowDevice>(options.tablet),
                                   .localization = listener,
                                   .settings = {&settings}});
        // The window's canvas stands in front of the board, seen by the same camera.
        root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        root.Canvas()->SetWorldCamera(camera);
        // One frame passes between giving the canvas its camera and reading the height of its rect
        // for the board's pixel size.
        Step();
        board->SetReferencePixelSize(camera, root.Canvas()->GetComponent<engine::RectTransform>()->rect().height);

        // A fixed seed, set before the match is created, makes whatever the match draws from
        // engine::Random the same on each run.
        engine::Random::InitState(28);
        game::GameInstanceSetup setup;
        setup.LevelData = LevelWithOpenCells(options.open);
        setup.EntryData = options.entry;
        setup.InstanceSaver = std::make_shared<game::DefaultGameInstanceSaver>(saves);
        setup.FirstMovePlayer = game::PlayerType::User;
        game::MatchServices services;
        // A guided match replaces the level built from the open cells, lets the opponent move
        // first and hands the match the tutorial script.
        if (options.guided) {
            const game::TutorialSettings& script = levels.Tutorial;
            const auto stored = levels.Storage->GetLevel(script.TutorialLevelKey.IdInStorage,
                                                         script.TutorialLevelKey.StorageDifficulty);
            auto level = game::ToLevelData(script.TutorialLevelKey, stored);
            // A failed assertion here returns from OpenWindow only; the test body goes on with
            // controller and view still null.
            ASSERT_TRUE(level);
            setup.LevelData = *level;
            setup.IsShowingOnboarding = true;
            setup.FirstMovePlayer = game::PlayerType::Opponent;
            services.Tutorial = script;
        }
        services.AdsManager = ads;
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        services.Analytics = analytics;
        services.GameModeController = modes->MatchHandler();
        // Reads gsInter when the match asks for the controller, not now, so a test may still
        // replace it after the window is open.
        services.CreateGsInterController = [this] { return gsInter; };
        services.IsTablet = options.tablet;
        // Setup is moved into the match below, so the saver is kept here first. It can be
        // initialized only once the match it saves exists.
        auto instanceSaver = setup.InstanceSaver;
        windowsAdapter = std::make_shared<game::GameWindowsManagerAdapter>(root.Manager());
        match = std::make_shared<game::GameInstance>(std::move(setup), board->ForMatch(), windowsAdapter,
                                                     std::move(services));
        instanceSaver->Init(*match);
        modes->GameStrategy()->SetGameInstance(match);

        // The window gets a raw pointer to the match, and the fixture's shared pointer keeps the
        // match alive. The cast gives null if another controller type comes back, which the
        // assertion below catches.
        controller = dynamic_cast<game::GameWindowController*>(
            root.Manager()->Open<game::GameWindowController>(game::GameWindowSettings(match.get()), false));
        ASSERT_NE(controller, nullptr);
        view = root.Manager()->GetView<game::GameWindowView>();
        ASSERT_NE(view, nullptr);
    }

    // The tutorials take the saves from the project context: only a guided match gets them, so the
    // other tests keep their back button and hint button free of the tutorials' holds.
    void BindServices(bool withSaves = false) {
        // A player past the guided match: the bot plays its own moves.
        if (completeTutorial) {
            saves->TutorialProgress().SetWasOnboardingCompleted(true);
            saves->TutorialProgress().IncrementTutorialMovesAmount();
            saves->TutorialProgress().IncrementTutorialMovesAmount();
        }
        adsProvider = std::make_shared<wrappers::testing::FakeAdsProvider>();
        gameAds = game::PendraAdsManager::Create(adsProvider);
        gameAds->Initialize();
        adsProvider->Ready();
        gameAds->SetShouldDisplayBanner(true);
        game::GameModeServices modeServices;
        modeServices.SaveDataManager = saves;
        modeServices.Tutorial = levels.Tutorial;
        modeServices.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        modeServices.Analytics = modeAnalytics;
        // Runs after the defaults are filled in and before the controller is built from them, so a
        // test can replace a default as well as add a service.
        if (moreModeServices) moreModeServices(modeServices);
        modes = std::make_shared<game::GameModeController>(modeServices);
        modes->Initialize();
        // The flag is captured by value because the hook outlives this call. The services are read
        // from the fixture's members when the hook runs, so they must be built by then.
        WindowProjectContext::fill = [this, withSaves](WindowProjectContext& context) {
            context.BindService<game::PendraAdsManager>(gameAds);
            context.BindService<game::SoundManager>(sound);
            context.BindService<wrappers::IZellZendesk>(zendesk);
            context.BindService<game::ISceneLoader>(scenes);
            context.BindService<game::GameModeController>(modes);
            if (withSaves) context.BindService<game::SaveDataManager>(saves);
        };
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<WindowProjectContext>();
            return object;
        });
        // Comes last: by now both the fill hook and the template that creates the context are in
        // place.
        core::ProjectContext::InitializeStatic();
    }

    // Steps until the match takes input (the loading cover faded), at most two seconds.
    void WaitUntilInteractive() {
        // 120 steps for two seconds means 60 steps a second, so the 30 further steps below last
        // half a second. The loop ends early once the lock is gone, and the assertion after it
        // tells a timeout from success.
        for (int i = 0; i < 120 && match->InteractivityLocker().IsLocked(); ++i) Step();
        ASSERT_FALSE(match->InteractivityLocker().IsLocked());
        Step(30);  // the tiles' appearance
    }

    // Lists the user's hand in its own order, leaving out numbers that are not DraggableNumber, so
    // the result can be shorter than the hand. The pointers are borrowed; ask again after tiles
    // come or go.
    std::vector<game::DraggableNumber*> Tiles() const {
        std::vector<game::DraggableNumber*> tiles;
        for (game::IDraggableNumber* number : match->UiDependencies().UserHand->Numbers())
            if (auto* tile = dynamic_cast<game::DraggableNumber*>(number)) tiles.push_back(tile);
        return tiles;
    }
    // Turns a world position into the screen point seen by the board's camera, dropping depth.
    // Needs the camera that OpenWindow creates.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    game::NumberSlot& Slot(int x, int y) const { return board->GetSlot(At(x, y)); }
    engine::GameObject* Find(const std::string& path) const { return view->gameObject()->FindChild(path); }

    // Declared ahead of the doubles that keep a pointer to it, so it is built before them and
    // destroyed after them.
    WindowLog log;
    bool completeTutorial = true;
    // Set before OpenWindow: what a test adds to the game mode's services.
    std::function<void(game::GameModeServices&)> moreModeServices;
    engine::Camera* camera = nullptr;
    game::GameGridView* board = nullptr;
    ui::UiSceneSettings settings;
    std::shared_ptr<localization::LocalizationListener> listener;
    ui::UiRoot root;
    std::shared_ptr<game::GameWindowsManagerAdapter> windowsAdapter;
    game::GameWindowController* controller = nullptr;
    game::GameWindowView* view = nullptr;
    std::shared_ptr<wrappers::testing::FakeAdsProvider> adsProvider;
    std::shared_ptr<game::PendraAdsManager> gameAds;
    // The doubles exist as soon as the fixture does, unlike the ads objects and modes, which
    // BindServices builds. A test can therefore set zendesk->count or modeAnalytics->onQuit before
    // opening the window.
    std::shared_ptr<LoggingSoundManager> sound = std::make_shared<LoggingSoundManager>(log);
    std::shared_ptr<FakeZendesk> zendesk = std::make_shared<FakeZendesk>();
    std::shared_ptr<LoggingScenes> scenes = std::make_shared<LoggingScenes>(log);
    std::shared_ptr<LoggingModeAnalytics> modeAnalytics = std::make_shared<LoggingModeAnalytics>(log);
    std::shared_ptr<game::GameModeController> modes;
    engine::UiTestDriver driver;
};

}  // namespace gametest
