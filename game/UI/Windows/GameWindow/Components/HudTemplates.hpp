#pragma once

namespace game {

// The game screen's hand and its hint and swap buttons as template builders, in the units of the game's
// canvas. Colours are theme keys of both themes; both looks (enabled and disabled) are built,
// and the behaviour fades between them.
//
//   "GameHud.HintButton"  a bulb with its counter badge, the ad mark and the active outline
//                         (`HintBehaviour`, bound)
//   "GameHud.SwapButton"  two crossing arrows (`SwapBehaviour`, bound; its popup template and
//                         parent are set by the game window)
//   "GameHud.UserHand"    a place per hand slot, each holding a hand tile
//                         (`UserNumbersHandBehaviour`, bound; the layout places the places)
struct HudTemplates {
    static constexpr const char* HintButton = "GameHud.HintButton";
    static constexpr const char* SwapButton = "GameHud.SwapButton";
    static constexpr const char* UserHand = "GameHud.UserHand";
    static constexpr float ButtonSize = 168;

    static void Register();
};

}  // namespace game
