/*
 * Carries the game scene from the building of its objects to the end of its match. BuildScene
 * creates the board, the UI root and the context, then wakes the context; InitContainer looks up
 * the project's services, starts the window manager and waits for the container's Initialized
 * event. That event schedules a delayed call in which StartGame builds the match, hands it to the
 * mode's strategy and opens the game window. Project services are optional here: their pointers
 * stay in the context and are tested before they are used. OnDestroy switches the banner off again
 * and disposes of the match.
 */
#include "game/SceneContexts/GameSceneContext.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/SceneContexts/SceneContextSupport.hpp"
#include "game/ScreenAutoLock/AutoLockController.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTemplates.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "game/UI/Windows/WinScreen/WinScreenTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/ZellUI/WindowTypes.hpp"

namespace game {

void GameSceneContext::InitContainer() {
    (void)core::ProjectContext::TryGetInstance(_gameModeController);
    (void)core::ProjectContext::TryGetInstance(_saveDataManager);
    // Without a save manager the flag stays false, so the scene starts as if onboarding were over.
    _isShowingOboarding = _saveDataManager && !_saveDataManager->TutorialProgress().WasOnboardingCompleted();
    if (core::ProjectContext::TryGetInstance(_pendraAdsManager)) _pendraAdsManager->SetShouldDisplayBanner(true);
    _cameraColorThemeSetter.Apply();
    ui::WindowsManager* windows = _windowsManager.Get();
    if (windows) BindWithImplementation<ui::IWindowsManager>(SceneContextSupport::StartWindowsManager(*windows));
    LoadSceneSettings();
    if (windows)
        Bind<AutoLockController>(std::make_shared<AutoLockController>(
            windows, std::vector<base::TypeKey>{ui::WindowTypes::Register<GameWindowController>(),
                                                ui::WindowTypes::Register<SettingsWindowController>()}));
    // The handler captures a bare this, so the connection is kept in a scoped member and cannot
    // outlast the context.
    initializedConnection_ =
        InternalContext->Initialized.Connect([this](core::IQInitialize&) { OnContextInitialized(); });
}

// Adds the features' templates for this scene first, then the daily challenge's own when that is
// the current mode. A missing manager, service or holder ends the step early and leaves the scene
// with what was added so far.
void GameSceneContext::LoadSceneSettings() {
    ui::WindowsManager* windows = _windowsManager.Get();
    if (!windows) return;
    std::shared_ptr<ConfigurableSceneSettingsController> features;
    if (core::ProjectContext::TryGetInstance(features)) features->AddSceneSettings(ProjectScenes::Game, *windows);
    if (!_gameModeController || _gameModeController->ActualGameMode() != GameMode::DailyChallenge) return;
    std::shared_ptr<IDailyChallengeFacade> dailyChallenge;
    if (!core::ProjectContext::TryGetInstance(dailyChallenge)) return;
    // The feature config need not carry scene settings: if it does not implement the holder
    // interface, the cast gives null and nothing is added.
    auto holder = std::dynamic_pointer_cast<ISceneSettingsHolder>(dailyChallenge->FeatureConfig());
    if (!holder) return;
    // The window manager receives a bare pointer, so the shared one is stored in the member first.
    _featureSceneSettings = holder->SceneSettings();
    if (_featureSceneSettings) windows->AddUiSceneSettings(_featureSceneSettings.get());
}

void GameSceneContext::OnContextInitialized() {
    // Disconnecting here makes the start a one-time step, even if the event is raised again.
    initializedConnection_.Disconnect();
    // The canvas has its size after its first layout pass: the board and the window wait for it.
    engine::Ref<GameSceneContext> self = this;
    // The scene may be gone when the delayed call runs, so the lambda holds a Ref and resolves it
    // again instead of using this.
    engine::Tweens::DelayedCall(0, [self] {
        GameSceneContext* context = self.Get();
        if (!context) return;
        ui::WindowsManager* windows = context->_windowsManager.Get();
        GameGridView* view = context->_gameGridView.Get();
        if (view && windows) {
            engine::Canvas* canvas = windows->Canvas();
            const auto* canvasRect = windows->GetComponentInParent<engine::RectTransform>();
            // The board is measured against the parent canvas's camera and height; without a
            // parent RectTransform a height of 1920 is used. This comes before StartGame, so the
            // board has its reference size when the match is built on it.
            view->SetReferencePixelSize(canvas ? canvas->worldCamera() : nullptr,
                                        canvasRect ? canvasRect->rect().height : 1920.0f);
        }
        context->StartGame();
    });
}

// Takes the entry by value because it ends up inside the setup. LevelData and InstanceSaver are
// left for SetupGameInstance to fill.
GameInstanceSetup GameSceneContext::CreateSetup(GameInstanceEntryData entry, bool isShowingOnboarding, int levelIndex) {
    GameInstanceSetup setup;
    setup.BalanceConfig = BalanceConfig::CreateDefault();
    setup.BotConfig = setup.BalanceConfig.BotsConfig.GetBotConfig(entry.HasEntryData ? entry.BotType : BotType::Medium);
    setup.LevelIndex = levelIndex;
    // A saved hand with no tiles, or more than the game window shows, is damaged: five are dealt.
    const std::size_t savedHand = entry.UserHand.size();
    // With five as the full hand, a saved hand of 3 gives a hand size of 3, while one of 0 or 6
    // gives 5. Without entry data the result is 5 whatever the hand holds.
    const bool intactHand = savedHand > 0 && savedHand <= static_cast<std::size_t>(Constants::Game::LetterHandSize);
    setup.LetterHandSize =
        entry.HasEntryData && intactHand ? static_cast<int>(savedHand) : Constants::Game::LetterHandSize;
    setup.CellsCount = Constants::Game::CellsCount;
    setup.SectorSize = Constants::Game::SectorSize;
    // The first mover is chosen while entry is still intact; the move into EntryData below must
    // stay the last use of it.
    setup.FirstMovePlayer = GameInstanceSetup::ChooseFirstMovePlayer(entry, isShowingOnboarding);
    setup.IsShowingOnboarding = isShowingOnboarding;
    setup.EntryData = std::move(entry);
    return setup;
}

// Returns without touching _gameInstance when the strategy, its level, the window manager, the
// board or the saves are missing; StartGame then finds no match unless one was set earlier.
void GameSceneContext::SetupGameInstance() {
    BaseGameModeStrategy* strategy = _gameModeController ? _gameModeController->GameStrategy() : nullptr;
    ui::WindowsManager* windows = _windowsManager.Get();
    GameGridView* view = _gameGridView.Get();
    if (!strategy || !strategy->LevelData() || !windows || !view || !_saveDataManager) return;
    // A mode may keep its match under its own key; the default saved match is the fallback.
    std::shared_ptr<BaseGameInstanceSaver> saver = strategy->CreateGameInstanceSaver();
    if (!saver) saver = std::make_shared<DefaultGameInstanceSaver>(_saveDataManager);
    // The level index is the number of completions so far, so a player with 12 completed levels
    // gets index 12.
    GameInstanceSetup setup =
        CreateSetup(strategy->EntryData(), _isShowingOboarding,
                    static_cast<int>(_saveDataManager->LevelsProgress().GetTotalCompletionsCount()));
    setup.LevelData = *strategy->LevelData();
    // The saver is shared with the setup, and the local copy is kept because setup is moved into
    // the match before saver->Init runs.
    setup.InstanceSaver = saver;

    MatchServices services;
    std::shared_ptr<IMatchServicesFactory> factory;
    // Without a factory the services start out default-made. The lines below fill a missing mode
    // handler or ads manager from the context's own fields, and keep whatever the factory
    // supplied.
    if (core::ProjectContext::TryGetInstance(factory)) services = factory->Create(windows->IsTablet());
    // _gameModeController needs no test of its own: strategy came from it and was found non-null
    // above.
    if (!services.GameModeController) services.GameModeController = _gameModeController->MatchHandler();
    if (!services.AdsManager) services.AdsManager = _pendraAdsManager;
    services.IsTablet = windows->IsTablet();

    _gameInstance = std::make_shared<game::GameInstance>(
        std::move(setup), view->ForMatch(), std::make_shared<GameWindowsManagerAdapter>(windows), std::move(services));
    // The saver needs a reference to a finished match, so it is initialised last.
    saver->Init(*_gameInstance);
}

// The order matters to the strategy: it receives the match before the window opens, and hears that
// the level started only after the window was asked to open.
void GameSceneContext::StartGame() {
    SetupGameInstance();
    BaseGameModeStrategy* strategy = _gameModeController ? _gameModeController->GameStrategy() : nullptr;
    ui::WindowsManager* windows = _windowsManager.Get();
    if (!_gameInstance || !strategy || !windows) return;
    strategy->SetGameInstance(_gameInstance);
    // The window settings carry a bare pointer; the context's shared pointer keeps the match alive
    // behind it.
    windows->Open<GameWindowController>(GameWindowSettings(_gameInstance.get()), false);
    strategy->OnLevelStarted();
}

void GameSceneContext::OnDestroy() {
    core::SceneContext::OnDestroy();
    // The ads manager belongs to the project and was told by InitContainer to show the banner, so
    // the request is withdrawn when the scene goes.
    if (_pendraAdsManager) {
        _pendraAdsManager->SetShouldDisplayBanner(false);
        _pendraAdsManager->ClearBannerState();
    }
    // Disposed explicitly, not left to the last shared pointer, since the strategy was handed the
    // match too and others can copy it through GameInstance().
    if (_gameInstance) _gameInstance->Dispose();
}

void GameSceneContext::BuildScene() {
    engine::Camera* camera = SceneContextSupport::CreateMainCamera();
    // The board's template has to be registered before it is instantiated on the next line.
    GridViewTemplates::Register();
    auto* board = engine::Resources::Instantiate(GridViewTemplates::GameGridView)->GetComponent<GameGridView>();

    auto settings = std::make_shared<ui::UiSceneSettings>();
    SceneContextSupport::RegisterCommonTemplates(*settings);
    GameWindowTemplates::Register(*settings);
    TileBagTemplates::Register(*settings);
    SettingsWindowTemplates::Register(*settings);
    AboutWindowTemplates::Register(*settings);
    WinScreenTemplates::Register(*settings);
    // The root is given a bare pointer to the settings. Moving the shared pointer into the context
    // below leaves the object where it is, so that pointer stays valid.
    ui::UiRoot root = ui::UiRoot::Create({.settings = {settings.get()}});
    root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root.Canvas()->SetWorldCamera(camera);

    // Woken only once its fields are set, inside a scene load or not.
    auto* object = engine::GameObject::Create("GameSceneContext");
    object->SetActive(false);
    auto* context = object->AddComponent<GameSceneContext>();
    context->_windowsManager = root.Manager();
    context->_cameraColorThemeSetter = CameraColorThemeSetter(camera, "Background");
    context->_gameGridView = board;
    context->_eventSystem = engine::EventSystem::current();
    context->_sceneSettings = std::move(settings);
    object->SetActive(true);
}

// Searches the live objects on each call and caches nothing. Contexts that are not yet initialized
// or already unloaded are skipped, so callers must expect null between scenes.
GameSceneContext* GameSceneContext::Current() {
    for (GameSceneContext* context : engine::FindObjectsOfType<GameSceneContext>())
        if (context->IsInitialized() && !context->IsUnloaded()) return context;
    return nullptr;
}

}  // namespace game
