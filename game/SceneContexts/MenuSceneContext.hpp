#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"
#include "game/UI/Themes/CameraColorThemeSetter.hpp"
#include "modules/core/Contexts/SceneContext.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace ui {
class WindowsManager;
}

namespace game {

class GameModeController;

// The menu scene's context: its window manager, started with the project's localization and
// bound while the scene lives, the features' menu templates added, the banners' activity observer
// bound, then the main menu opened as a page.
class MenuSceneContext : public core::SceneContext, public IConfigurableSceneSettings {
public:
    // Editor fields, set by the scene's builder before the object wakes.
    engine::Ref<ui::WindowsManager> _windowsManager;
    CameraColorThemeSetter _cameraColorThemeSetter;
    // The scene's own templates; kept while the scene lives, since the window manager only refers
    // to them.
    std::shared_ptr<ui::UiSceneSettings> _sceneSettings;

    ProjectScenes Scene() const override { return ProjectScenes::Menu; }
    void LoadSceneSettings() override;

    // Builds the menu scene: a camera, the UI root with the scene's templates, and this context.
    static void BuildScene();

protected:
    void InitContainer() override;

private:
    std::shared_ptr<GameModeController> _gameModeController;
};

}  // namespace game
