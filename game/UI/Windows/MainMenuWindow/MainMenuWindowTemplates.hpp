#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The main menu's page for phones and tablets: settings and awards at the top with their badges,
// the game's title, the banner carousel's area, the start buttons in their two layouts (new game;
// continue and restart), the tab bar at the foot and the fade over the content.
struct MainMenuWindowTemplates {
    static constexpr const char* ViewPhone = "MainMenuWindowView";
    static constexpr const char* ViewTablet = "MainMenuWindowView-tablet";
    // The names of the parts tests and the carousel look for.
    static constexpr const char* BannersArea = "Banners";
    static constexpr const char* BannersContent = "BannersContent";

    // Registers both builders (with the kit's and the elements' tab bar) and adds the window to
    // `settings`.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
