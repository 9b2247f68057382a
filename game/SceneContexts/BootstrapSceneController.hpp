#pragma once

#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/UI/Themes/CameraColorThemeSetter.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace game {

class FeatureListener;

// The one component of the first scene: makes the project context, waits for every feature
// service, shows the splash, then starts the guided match on a first run or loads the menu and
// opens a pending link from the launch.
class BootstrapSceneController : public engine::Component {
public:
    // The name of the bootstrap scene and of the project context's template.
    static constexpr const char* SceneName = "Bootstrap";
    static constexpr const char* ProjectContextTemplate = "ProjectContext";

    // Raised once the menu has loaded and the launch's link has been tried.
    static inline base::Event<> NativeDeeplinkTried;

    ~BootstrapSceneController() override;

    // Registers the bootstrap scene: a camera painted with the theme's background and this
    // controller.
    static void RegisterScene();

    void OnAllFeaturesInitialized(const std::shared_ptr<FeatureListener>& listener);
    void OnSplashPerformed();
    static void TryOpenDeeplink();

    ui::WindowsManager* WindowsManager() const { return _windowsManager.Get(); }
    bool WasSplashOpened() const { return splashOpened_; }

    // The scene's fields.
    engine::Ref<ui::WindowsManager> _windowsManager;
    std::string _projectContextTemplate = ProjectContextTemplate;
    CameraColorThemeSetter _cameraColorThemeSetter;

protected:
    void Start() override;

private:
    engine::Routine StartRoutine_();

    std::unique_ptr<ui::UiSceneSettings> sceneSettings_;
    std::shared_ptr<core::IStoppable> featuresCallback_;
    bool splashOpened_ = false;
};

}  // namespace game
