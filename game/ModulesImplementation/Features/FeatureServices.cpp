/*
 * Routes a feature's window templates for one scene either to the caller's hook or to the shared
 * scene settings controller.
 */
#include "game/ModulesImplementation/Features/FeatureServices.hpp"

#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"

namespace game {

void RegisterFeatureSceneSettings(const RegisterSceneSettings& hook, ProjectScenes scene,
                                  std::shared_ptr<ui::UiSceneSettingsBase> settings) {
    if (!settings) return;
    if (hook) {
        // The hook replaces the controller entirely; settings are moved into it, so nothing may
        // use them afterwards.
        hook(scene, std::move(settings));
        return;
    }
    std::shared_ptr<ConfigurableSceneSettingsController> controller;
    // Leaves the pointer null instead of throwing, in which case the templates are silently
    // dropped.
    TakeService(controller);
    if (controller)
        controller->RegisterSceneSettingsProvider(
            std::make_shared<DefaultSceneSettingsProvider>(std::vector<ProjectScenes>{scene}, std::move(settings)));
}

}  // namespace game
