#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/Object.hpp"
#include "game/Scenes/ProjectScenes.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace ui {
class WindowsManager;
}

namespace game {

// A scene context whose window templates features may add to.
class IConfigurableSceneSettings {
public:
    virtual ~IConfigurableSceneSettings() = default;
    virtual ProjectScenes Scene() const = 0;
    virtual void LoadSceneSettings() = 0;
};

// A feature's window templates and the scenes they belong to. The provider keeps what it
// provides alive: the window manager only refers to it.
class ISceneSettingsProvider : public virtual base::Object {
public:
    virtual const std::vector<ProjectScenes>& AvailableScenes() const = 0;
    virtual std::shared_ptr<ui::UiSceneSettingsBase> Provide() = 0;
};

class DefaultSceneSettingsProvider final : public ISceneSettingsProvider {
public:
    DefaultSceneSettingsProvider(std::vector<ProjectScenes> availableScenes,
                                 std::shared_ptr<ui::UiSceneSettingsBase> sceneSettings)
        : availableScenes_(std::move(availableScenes)), sceneSettings_(std::move(sceneSettings)) {}

    const std::vector<ProjectScenes>& AvailableScenes() const override { return availableScenes_; }
    std::shared_ptr<ui::UiSceneSettingsBase> Provide() override { return sceneSettings_; }

private:
    std::vector<ProjectScenes> availableScenes_;
    std::shared_ptr<ui::UiSceneSettingsBase> sceneSettings_;
};

// A feature configuration that carries window templates of its own (the daily challenge's, added
// to the game scene only while that mode plays).
class ISceneSettingsHolder : public virtual base::Object {
public:
    // Null when it has none.
    virtual std::shared_ptr<ui::UiSceneSettingsBase> SceneSettings() const = 0;
};

}  // namespace game
