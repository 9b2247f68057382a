/*
 * Keeps the list of window template providers and, for a starting scene, passes the templates of
 * the matching ones to that scene's window manager.
 */
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"

#include <algorithm>

#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

void ConfigurableSceneSettingsController::RegisterSceneSettingsProvider(
    std::shared_ptr<ISceneSettingsProvider> provider) {
    // Duplicates are found by pointer, so two separate providers holding the same templates are
    // both kept and both add them.
    if (!provider || std::find(providers_.begin(), providers_.end(), provider) != providers_.end()) return;
    providers_.push_back(std::move(provider));
}

void ConfigurableSceneSettingsController::AddSceneSettings(ProjectScenes scene, ui::IWindowsManager& windowsManager) {
    // A copy: a provider may register another while it provides.
    const auto providers = providers_;
    for (const auto& provider : providers) {
        const auto& scenes = provider->AvailableScenes();
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) continue;
        // A null result means this provider has nothing to add now.
        if (auto settings = provider->Provide()) windowsManager.AddUiSceneSettings(settings.get());
    }
}

}  // namespace game
