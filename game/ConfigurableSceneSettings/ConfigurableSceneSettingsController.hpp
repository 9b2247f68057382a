#pragma once

#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"

namespace ui {
class IWindowsManager;
}

namespace game {

// The project's registry through which features add their window templates to a scene's window
// manager as the scene starts.
class ConfigurableSceneSettingsController : public virtual base::Object {
public:
    // A null provider is ignored; one registered twice counts once.
    void RegisterSceneSettingsProvider(std::shared_ptr<ISceneSettingsProvider> provider);
    // Every provider for `scene`, in registration order, that provides templates adds them.
    void AddSceneSettings(ProjectScenes scene, ui::IWindowsManager& windowsManager);

    const std::vector<std::shared_ptr<ISceneSettingsProvider>>& Providers() const noexcept { return providers_; }

private:
    std::vector<std::shared_ptr<ISceneSettingsProvider>> providers_;
};

}  // namespace game
