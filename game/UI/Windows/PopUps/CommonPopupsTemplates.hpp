#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The generic popup (a title, a text and one or two buttons) in the game's theme colours, for
// the restart confirmation, the "smth_wrong_popup" and every other shared popup. Registered after
// the elements' own templates, it takes their place under the same names.
struct CommonPopupsTemplates {
    static constexpr const char* PopupPhone = "ZellPopupView";
    static constexpr const char* PopupTablet = "ZellPopupView-tablet";

    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
