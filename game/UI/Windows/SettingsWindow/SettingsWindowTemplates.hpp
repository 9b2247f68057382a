#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The settings window's templates for phones (a page) and tablets (a modal panel): the header
// with Done, the switches block and the support block with its unread-message badge.
struct SettingsWindowTemplates {
    static constexpr const char* ViewPhone = "SettingsWindowView";
    static constexpr const char* ViewTablet = "SettingsWindowView-tablet";

    // Registers both builders (and the kit's) and adds the window to `settings`.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
