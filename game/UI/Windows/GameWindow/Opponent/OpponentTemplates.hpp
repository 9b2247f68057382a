#pragma once

namespace game {

// The opponent's view as template builders, in the units of the game's canvas.
//
//   "GameWindow.OpponentLetter"  one flying tile: a rounded tile over its shadow with a bold
//                                number (`OpponentLetterView`)
//   "GameWindow.OpponentView"    the view over its parent (`OpponentView`): "Letters" takes the
//                                flying tiles, "Pool" (`OpponentLettersPool`, five tiles made in
//                                advance) is where every flight starts; the window places it by
//                                the opponent's score
struct OpponentTemplates {
    static constexpr const char* OpponentLetter = "GameWindow.OpponentLetter";
    static constexpr const char* OpponentView = "GameWindow.OpponentView";
    static constexpr float TileSize = 112;
    static constexpr int PoolSize = 5;

    static void Register();
};

}  // namespace game
