#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace uielements {

// The authored templates of the element windows, phone and tablet, as builders registered with
// the engine's resources. Their look follows the theme's element colours.
struct UiElementsTemplates {
    static constexpr const char* PopupPhone = "ZellPopupView";
    static constexpr const char* PopupTablet = "ZellPopupView-tablet";
    static constexpr const char* LoadingScreenPhone = "LoadingScreen";
    static constexpr const char* LoadingScreenTablet = "LoadingScreen-tablet";
    static constexpr const char* ZellLoadingScreenPhone = "ZellLoadingScreenView";
    static constexpr const char* ZellLoadingScreenTablet = "ZellLoadingScreenView-tablet";

    // Registers the element windows' builders for both device classes and adds them to
    // `settings` (again replaces them).
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace uielements
