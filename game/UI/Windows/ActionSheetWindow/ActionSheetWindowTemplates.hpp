#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The phone and tablet templates of the four-button difficulty popup, in the look of the list.
struct ActionSheetWindowTemplates {
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
