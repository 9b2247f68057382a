#pragma once

namespace game {

// The swap popup's template, for phones and tablets: a dimming layer over the game screen and a
// panel that slides up from the bottom with the title, a close button, the description, a row of
// six tile buttons over their empty slots, and the action row (swap and pass, and swap with its
// two faces: with the rewarded-ad mark, shown, and plain, kept hidden). Shapes are drawn in code;
// colours are theme keys.
struct SwapPopupTemplates {
    static constexpr const char* ViewPhone = "SwapPopupView";
    static constexpr const char* ViewTablet = "SwapPopupView-tablet";
    // Tile buttons the template holds: one more than the usual hand.
    static constexpr int LetterButtons = 6;

    static void Register();
};

}  // namespace game
