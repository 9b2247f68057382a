#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace uielements {

// The authored Me window: the view for phones and tablets and the tile kinds; the tab bar and the
// toast are the composite elements' own templates. Sizes are in points (a phone is about 375 wide, a tablet 768); the
// host's root canvas scales them to the screen. Colours follow the theme's element colours.
struct MeWindowTemplates {
    static constexpr const char* ViewPhone = "MeWindowView";
    static constexpr const char* ViewTablet = "MeWindowView-tablet";
    static constexpr const char* DefaultButton = "MeWindowDefaultButton";
    static constexpr const char* BigButton = "MeWindowBigButton";
    static constexpr const char* EmptySpace = "MeWindowEmptySpace";
    static constexpr const char* Line = "MeWindowLine";

    // Registers the builders of the window, for both device classes, and of its tiles, and adds
    // the window to `settings` (again replaces them).
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace uielements
