#pragma once

namespace game {

// The score panel and the submit button as template builders, in the units of the game's canvas
// (1080 wide on a phone). Colours are theme keys; texts are localization keys.
//
//   "GameWindow.ScorePanel"    the user's and the opponent's scores with a versus label between
//                              on a card (`ScorePanel`; its children "Card", "PlayerScore" and
//                              "OpponentScore" (`ScoreView`s) and "Versus", each of the last three
//                              with its own canvas group, so a screen may place and fade them apart)
//   "GameWindow.SubmitButton"  the Submit and Pass looks, each with its active and inactive
//                              group ("Submit/Active", "Submit/Inactive", "Pass/Active",
//                              "Pass/Inactive"), over one touch area (`SubmitButton`; a canvas
//                              group on the root)
struct PanelTemplates {
    static constexpr const char* ScorePanel = "GameWindow.ScorePanel";
    static constexpr const char* SubmitButton = "GameWindow.SubmitButton";

    static constexpr float PanelWidth = 984;
    static constexpr float PanelHeight = 220;
    static constexpr float ButtonWidth = 420;
    static constexpr float ButtonHeight = 144;

    static constexpr const char* SubmitKey = "game_screen_submit";
    static constexpr const char* PassKey = "game_screen_pass";
    static constexpr const char* UserNameKey = "game_screen_player_you";
    static constexpr const char* OpponentNameKey = "game_screen_player_bot";
    static constexpr const char* VersusKey = "game_screen_versus";

    // Registers the game kit's templates too.
    static void Register();
};

}  // namespace game
