#include "game/SceneContexts/MenuSceneContext.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/SceneContexts/SceneContextSupport.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowTemplates.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"

namespace game {

void MenuSceneContext::InitContainer() {
    _cameraColorThemeSetter.Apply();
    (void)core::ProjectContext::TryGetInstance(_gameModeController);
    ui::WindowsManager* windows = _windowsManager.Get();
    if (windows) BindWithImplementation<ui::IWindowsManager>(SceneContextSupport::StartWindowsManager(*windows));
    LoadSceneSettings();
    Bind<zellbanners::SimpleBannersActivityObserver>(std::make_shared<zellbanners::SimpleBannersActivityObserver>());
    if (windows) MainMenuWindowController::OpenWindow(*windows);
}

void MenuSceneContext::LoadSceneSettings() {
    ui::WindowsManager* windows = _windowsManager.Get();
    std::shared_ptr<ConfigurableSceneSettingsController> features;
    if (windows && core::ProjectContext::TryGetInstance(features))
        features->AddSceneSettings(ProjectScenes::Menu, *windows);
}

void MenuSceneContext::BuildScene() {
    engine::Camera* camera = SceneContextSupport::CreateMainCamera();
    auto settings = std::make_shared<ui::UiSceneSettings>();
    SceneContextSupport::RegisterCommonTemplates(*settings);
    MainMenuWindowTemplates::Register(*settings);
    SettingsWindowTemplates::Register(*settings);
    AboutWindowTemplates::Register(*settings);
    ui::UiRoot root = ui::UiRoot::Create({.settings = {settings.get()}});
    // The screens are laid out on a canvas 1080 units across the short side: upright that is the
    // width, as before; turned, the height, so a turned device keeps the sizes it had upright and
    // its screens gain width rather than losing two fifths of their height.
    root.Scaler()->SetReferenceResolution({1080, 1080});
    root.Scaler()->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root.Canvas()->SetWorldCamera(camera);

    // Woken only once its fields are set, inside a scene load or not.
    auto* object = engine::GameObject::Create("MenuSceneContext");
    object->SetActive(false);
    auto* context = object->AddComponent<MenuSceneContext>();
    context->_windowsManager = root.Manager();
    context->_cameraColorThemeSetter = CameraColorThemeSetter(camera, "Background");
    context->_sceneSettings = std::move(settings);
    object->SetActive(true);
}

}  // namespace game
