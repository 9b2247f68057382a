/*
 * Runs the launch as a chain of callbacks, each step starting the next. The start routine creates
 * the project context and registers for the feature listener, whose arrival opens the splash,
 * whose action picks the first scene. Callbacks that may outlive the controller hold a Ref and
 * test it instead of capturing `this`. The services are looked up in the project context, so it
 * has to be created before any later step.
 */
#include "game/SceneContexts/BootstrapSceneController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/SceneContexts/Features/FeatureListener.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindowTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"

namespace game {

BootstrapSceneController::~BootstrapSceneController() {
    // Null if the controller goes away before its start routine has registered the callback.
    if (featuresCallback_) featuresCallback_->Stop();
}

void BootstrapSceneController::RegisterScene() {
    engine::SceneManager::Register(SceneName, [] {
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        auto* controller =
            engine::GameObject::Create("BootstrapSceneController")->AddComponent<BootstrapSceneController>();
        // Set right after the component is added, because OnAllFeaturesInitialized later reads the
        // camera from this setter.
        controller->_cameraColorThemeSetter = CameraColorThemeSetter(camera, "Background");
    });
}

void BootstrapSceneController::Start() { StartRoutine(StartRoutine_()); }

engine::Routine BootstrapSceneController::StartRoutine_() {
    // Making the project context binds and starts every app-wide service.
    (void)engine::Resources::Instantiate(_projectContextTemplate);
    const engine::Ref<BootstrapSceneController> self(this);
    // The returned handle is kept so that the destructor can stop the callback.
    featuresCallback_ = core::ProjectContext::AddCallback<FeatureListener>(
        [self](std::shared_ptr<FeatureListener> listener) {
            // The last dependency may complete on a native answer's thread; the splash is built on
            // the main thread.
            core::EngineMainThreadDispatcher::EnqueueStatic([self, listener] {
                // Tested when the queued task runs, not when it is queued: the scene may have gone
                // in between.
                if (auto* controller = self.Get()) controller->OnAllFeaturesInitialized(listener);
            });
        },
        false);
    co_await engine::NextFrame();
}

void BootstrapSceneController::OnAllFeaturesInitialized(const std::shared_ptr<FeatureListener>&) {
    // Lets a repeated call through without effect, so a second splash is never opened. The flag is
    // set before any other work.
    if (splashOpened_) return;
    splashOpened_ = true;
    if (auto notifications = core::ProjectContext::GetInstance<LocalNotificationScheduler>())
        notifications->RequestPermissions();

    // The UI root receives a raw pointer to these settings, so the controller owns them as a
    // member. The templates are registered before the root is created and the splash opened.
    sceneSettings_ = std::make_unique<ui::UiSceneSettings>();
    SplashWindowTemplates::Register(*sceneSettings_);
    ui::UiRoot root =
        ui::UiRoot::Create({.name = "BootstrapUiRoot",
                            .localization = core::ProjectContext::GetInstance<ui::ILocalizationListener>(),
                            .settings = {sceneSettings_.get()}});
    // Without a camera the canvas keeps the render mode it was created with.
    if (auto* camera = _cameraColorThemeSetter._camera.Get()) {
        root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        root.Canvas()->SetWorldCamera(camera);
    }
    _windowsManager = root.Manager();

    _cameraColorThemeSetter.Apply();

    const engine::Ref<BootstrapSceneController> self(this);
    _windowsManager->Open<SplashWindowController, ui::Action>(
        [self] {
            if (auto* controller = self.Get()) controller->OnSplashPerformed();
        },
        false);
}

void BootstrapSceneController::OnSplashPerformed() {
    // The splash's windows are unloaded first, on both paths below.
    if (auto* manager = _windowsManager.Get()) manager->Unload();

    auto saves = core::ProjectContext::GetInstance<SaveDataManager>();
    auto modes = core::ProjectContext::GetInstance<GameModeController>();
    // Each service may be missing; the launch then goes on to the menu instead of stopping. Only
    // an unfinished tutorial with both services present starts the guided match, and that path
    // returns without trying the link or raising NativeDeeplinkTried.
    if (saves && modes && !saves->TutorialProgress().WasTutorialCompleted()) {
        modes->RequestGameStart(GameMode::Default, false, "tutorial");
        return;
    }
    // The bootstrap scene is gone once the menu has loaded: the link is tried from the load.
    SceneHelper::LoadScene(ProjectScenes::Menu, [] { TryOpenDeeplink(); });
}

// Static, as it runs from the menu's load callback and must not depend on a controller instance.
void BootstrapSceneController::TryOpenDeeplink() {
    std::shared_ptr<DeeplinkHandler> handler;
    if (core::ProjectContext::TryGetInstance(handler)) (void)handler->TryOpenScreenFromNativeDeeplink();
    // Raised whether or not a handler was found or a screen opened, so listeners learn that the
    // attempt is over, not that it succeeded.
    NativeDeeplinkTried.Raise();
}

}  // namespace game
