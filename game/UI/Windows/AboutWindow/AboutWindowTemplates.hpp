#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The about window's templates for phones (a page) and tablets (a modal panel): the header with
// Back and Done, the app's name and version, and the information, contacts and legal blocks.
struct AboutWindowTemplates {
    static constexpr const char* ViewPhone = "AboutWindowView";
    static constexpr const char* ViewTablet = "AboutWindowView-tablet";

    // Registers both builders (and the kit's) and adds the window to `settings`.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
