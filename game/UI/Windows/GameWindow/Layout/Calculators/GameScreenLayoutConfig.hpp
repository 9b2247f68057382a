/*
 * Gathers the compile-time sizes that the layout calculators combine into bands, gaps and margins.
 */
#pragma once

namespace game {

// The fixed measures of the game screen, in layout units.
struct GameScreenLayoutConfig {
    GameScreenLayoutConfig() = delete;

    static constexpr int NavigationPanelHeight = 44;
    static constexpr int BackButtonWidth = 44;
    static constexpr int SettingsButtonWidth = 44;
    static constexpr int GameTitleHeight = 44;
    static constexpr int GameTitleWidth = 90;
    // A weight in shares of the height the grid leaves over, unlike the plain lengths around it.
    static constexpr int Space1FlexibleHeight = 1;
    static constexpr int ScorePanelHeight = 28;
    static constexpr int UserScorePanelWidth = 140;
    static constexpr int UserScoreWidth = 58;
    static constexpr int VsTextWidth = 65;
    static constexpr int OpponentScorePanelWidth = 140;
    static constexpr int OpponentScoreWidth = 58;
    static constexpr int PreferredScorePanelSpace = 4;
    static constexpr int Space2FlexibleHeight = 1;
    // Caps the grid on tablets at this share of the height above the banner container: (1000 - 95)
    // * 0.62 = 561.1.
    static constexpr float TabletHeightFactor = 0.62f;
    // Taken off both sides: a width of 375 leaves 369 for the grid.
    static constexpr float GridHorizontalMargin = 3.0f;
    static constexpr int Space3FlexibleHeight = 2;
    static constexpr float Space3FlexibleHeightForTutorial = 1.0f;
    // Part of GridReservedHeight, with the hand and the two lower minimums: 8 + 50 + 8 + 8 = 74.
    static constexpr int Space3MinHeight = 8;
    static constexpr int NumbersHandHeight = 50;
    static constexpr int HandNumbersSpace = 14;
    static constexpr int Space4FlexibleHeight = 2;
    static constexpr int Space4MinHeight = 8;
    static constexpr int ButtonPanelHeight = 50;
    static constexpr int SwapButtonWidth = 50;
    static constexpr int MaxSubmitButtonWidth = 180;
    static constexpr int HintButtonWidth = 50;
    static constexpr int ButtonsSpace = 20;
    // The full button row is 320 wide, so this minimum takes over below 320 + 2 * 15 = 350.
    static constexpr int MinButtonsHorizontalPadding = 15;
    static constexpr int Space5FlexibleHeight = 1;
    // Together with the tutorial value of the third gap this only moves one share down: 2 + 1 and
    // 1 + 2 both make 3.
    static constexpr float Space5FlexibleHeightForTutorial = 2.0f;
    static constexpr int Space5MinHeight = 8;
    static constexpr int UserHandMinMargin = 20;
    static constexpr int BannerContainerAdditionalHeight = 5;
    static constexpr int BannerTabletHeight = 90;
    static constexpr int BannerPhoneHeight = 59;

    // With BannerContainerAdditionalHeight added, the container is 95 high on tablets and 64 on
    // phones.
    static constexpr int GetBannerHeight(bool isTablet) { return isTablet ? BannerTabletHeight : BannerPhoneHeight; }
};

}  // namespace game
