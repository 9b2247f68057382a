#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The result page's templates for phones and tablets: the three-stop background, the light rays,
// the top and bottom overlays, the title, the scores card with both winner marks, the buttons
// panel over its gradient, and the portrait and landscape celebration bursts.
struct WinScreenTemplates {
    static constexpr const char* ViewPhone = "WinScreenView";
    static constexpr const char* ViewTablet = "WinScreenView-tablet";
    static constexpr const char* ParticlesPortrait = "WinScreenParticles.Portrait";
    static constexpr const char* ParticlesLandscape = "WinScreenParticles.Landscape";

    // Registers the builders (and the kit's), adds the page to `settings` and its kinds to the
    // reported screens.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
