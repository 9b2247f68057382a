#pragma once

namespace ui {
class UiSceneSettings;
}

namespace game {

// The game screen as template builders for phones and tablets, composed of the score panel, the
// submit button, the opponent view, the bag button, the game-end canvas and the hand, hint and
// swap buttons, over one layout that places them. Colours are theme keys of both themes.
//
//   "GameWindowView" / "GameWindowView-tablet"  (`GameWindowView` on the root)
//
// Children of note: "SafeArea" (the layout's space), "BackButton", "SettingsButton" (with its
// "Badge"), "Title", "Cells" (the cells' landing targets), "PopupContainer" (the swap popup),
// "LoadingCover" and "ShowCover".
struct GameWindowTemplates {
    static constexpr const char* ViewPhone = "GameWindowView";
    static constexpr const char* ViewTablet = "GameWindowView-tablet";

    // Registers both builders and the templates they compose, and adds the window to `settings`.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace game
