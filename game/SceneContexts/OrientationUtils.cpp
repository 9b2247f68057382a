/*
 * Applies the screen orientation rule through the engine's global Screen settings, with separate
 * branches for tablets and phones.
 */
#include "game/SceneContexts/OrientationUtils.hpp"

#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

void OrientationUtils::CalculateOrientation(bool autorotate) {
    using engine::Screen;
    using engine::ScreenOrientation;
    if (core::ScreenUtils::IsTablet()) {
        // With autorotate off, a 1920 by 1200 screen is fixed to LandscapeLeft and a 1200 by 1920
        // one to Portrait; a square screen also counts as portrait.
        if (autorotate) Screen::SetOrientation(ScreenOrientation::AutoRotation);
        else
            Screen::SetOrientation(Screen::height() < Screen::width() ? ScreenOrientation::LandscapeLeft
                                                                      : ScreenOrientation::Portrait);
        return;
    }
    // Phones ignore the autorotate argument.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::autorotateToPortrait = true;
    Screen::autorotateToPortraitUpsideDown = false;
    Screen::autorotateToLandscapeLeft = false;
    Screen::autorotateToLandscapeRight = false;
}

}  // namespace game
