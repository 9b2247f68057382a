#pragma once

#include <functional>
#include <memory>

#include "game/Scenes/ProjectScenes.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// Fills a service the caller was not given from the project context; leaves it null when the
// context has none (or holds another class under that type), so a feature never throws at start.
template <class T>
void TakeService(std::shared_ptr<T>& service) noexcept {
    if (service) return;
    try {
        if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(service);
    } catch (...) { service = nullptr; }
}

// Registers window templates for a scene.
using RegisterSceneSettings = std::function<void(ProjectScenes, std::shared_ptr<ui::UiSceneSettingsBase>)>;

// Through `hook` when given, else with the project context's scene settings controller (nothing
// when there is none). Null settings register nothing.
void RegisterFeatureSceneSettings(const RegisterSceneSettings& hook, ProjectScenes scene,
                                  std::shared_ptr<ui::UiSceneSettingsBase> settings);

}  // namespace game
