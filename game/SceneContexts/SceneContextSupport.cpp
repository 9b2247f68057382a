/*
 * Holds set-up steps that scenes share: registering window templates, starting the window manager
 * and creating the camera. The functions keep no state of their own and work on the objects passed
 * in or created on the spot.
 */
#include "game/SceneContexts/SceneContextSupport.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "game/UI/Windows/PopUps/CommonPopupsTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/rateus/Templates/RateUsTemplates.hpp"
#include "modules/rewarded/Templates/RewardedTemplates.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"

namespace game {

void SceneContextSupport::RegisterCommonTemplates(ui::UiSceneSettings& settings) {
    uielements::UiElementsTemplates::Register(settings);
    CommonPopupsTemplates::Register(settings);
    rewarded::RewardedTemplates::Register(settings);
    // The rate prompt may open over any scene's windows.
    rateus::RateUsTemplates::Register(settings);
}

// The returned pointer has a use count of zero: it deletes nothing and keeps nothing alive, and a
// `weak_ptr` made from it is expired from the start. It must not be used once the manager is
// destroyed.
std::shared_ptr<ui::WindowsManager> SceneContextSupport::StartWindowsManager(ui::WindowsManager& windowsManager) {
    // A listener already on the manager is kept, so a scene can supply its own.
    if (!windowsManager.GetComponent<ui::IBackButtonListener>())
        windowsManager.gameObject()->AddComponent<ui::DefaultBackButtonListener>();
    // Localization is optional: the lookup's result is ignored and the manager is started either
    // way.
    std::shared_ptr<ui::ILocalizationListener> localization;
    (void)core::ProjectContext::TryGetInstance(localization);
    windowsManager.Initialize(std::move(localization));
    // The scene owns the manager: the binding only refers to it, and goes with the scene's context.
    return std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), &windowsManager);
}

engine::Camera* SceneContextSupport::CreateMainCamera() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    return camera;
}

}  // namespace game
