#pragma once

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The bag button of the game screen and the tile bag popup, for phones and tablets. Shapes are
// drawn in code and every colour is a theme key, so both follow the light and the dark theme.
//
//   "BagRemainingTiles"  the bag button (`BagRemainingTiles`): a bag drawn beside the count
//   "TileBagPopupView"   the popup (`TileBagPopupView`): a card with the title, the nine
//                        numbers in a 3 x 3 grid with their counts, the total and a close button,
//                        over a dimming layer that closes it too
struct TileBagTemplates {
    static constexpr const char* BagButton = "BagRemainingTiles";
    static constexpr const char* ViewPhone = "TileBagPopupView";
    static constexpr const char* ViewTablet = "TileBagPopupView-tablet";

    // Registers the bag button's builder and both popup builders, and adds the popup to
    // `settings`.
    static void Register(ui::UiSceneSettings& settings);
    static void RegisterBagButton();
};

}  // namespace game
