#pragma once

#include <memory>

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace engine {
class Camera;
}
namespace ui {
class WindowsManager;
}

namespace game {

// What the menu and game scenes share in their set-up.
struct SceneContextSupport {
    // The templates every scene's window manager offers: the UI elements' windows and, over them,
    // the game's shared popups.
    static void RegisterCommonTemplates(ui::UiSceneSettings& settings);
    // The scene's window manager gets a back-key listener of its own when it has none, is started
    // with the project's localization and bound, while the scene lives, as `IWindowsManager`
    // and `WindowsManager`.
    static std::shared_ptr<ui::WindowsManager> StartWindowsManager(ui::WindowsManager& windowsManager);
    // The camera every scene draws with.
    static engine::Camera* CreateMainCamera();
};

}  // namespace game
