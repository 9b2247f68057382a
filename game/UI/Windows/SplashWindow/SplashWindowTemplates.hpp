#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The splash window's templates for phones and tablets: the app icon (a rounded tile over a small
// 3 x 3 grid, drawn in code) in the middle of the game's themed background.
struct SplashWindowTemplates {
    static constexpr const char* ViewPhone = "SplashWindowView";
    static constexpr const char* ViewTablet = "SplashWindowView-tablet";

    // Registers both builders and adds the window to `settings`. `enableAnimation` is the
    // template's switch for the icon's animation.
    static void Register(ui::UiSceneSettings& settings, bool enableAnimation = true);
};

}  // namespace game
