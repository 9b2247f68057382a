#pragma once

#include <memory>

#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The awards settings asset: the module's settings and the awards screen's window templates for
// the menu scene (may be none).
struct AwardsFeatureConfig {
    AwardsManagerSettings ManagerSettings;
    std::shared_ptr<ui::UiSceneSettingsBase> SceneSettings;
};

}  // namespace game
