/*
 * Lays out the three buttons in one row at the running top edge, then lowers that edge by the
 * panel height. The side padding is worked out first, and the submit button takes what is left, up
 * to its maximum.
 */
#pragma once

#include <algorithm>

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The buttons band: swap on the left, submit centred, hint on the right. Below 350 units the
// side margins stop at their minimum and the submit button gives up width.
class BottomButtonsPanelCalculator {
public:
    BottomButtonsPanelCalculator(float layoutWidth, float layoutCenterX)
        : _layoutWidth(layoutWidth), _layoutCenterX(layoutCenterX) {}

    static constexpr int MinButtonsSpaceWidthPhone = 24;
    static constexpr int MinButtonsSpaceWidthTablet = 52;

    void Apply(float& height, GameScreenLayoutData::Builder& builder) const {
        using Config = GameScreenLayoutConfig;
        constexpr float panel = Config::ButtonPanelHeight;
        // The row at full width without padding: 50 + 180 + 50 + 2 * 20 = 320.
        constexpr float content =
            Config::SwapButtonWidth + Config::MaxSubmitButtonWidth + Config::HintButtonWidth + 2 * Config::ButtonsSpace;
        // At width 400 the padding is (400 - 320) / 2 = 40; at 320 it would be 0, so the minimum
        // of 15 holds.
        const float p =
            std::max((_layoutWidth - content) / 2.0f, static_cast<float>(Config::MinButtonsHorizontalPadding));
        builder.SetSwapButtonRect({p, height, Config::SwapButtonWidth, panel});
        // At width 400 this is 400 - 80 - 140 = 180, the maximum; at 320 it is 320 - 30 - 140 =
        // 150.
        const float w = std::min(
            _layoutWidth - 2 * p -
                static_cast<float>(Config::SwapButtonWidth + Config::HintButtonWidth + 2 * Config::ButtonsSpace),
            static_cast<float>(Config::MaxSubmitButtonWidth));
        builder.SetSubmitButtonRect({_layoutCenterX - w / 2.0f, height, w, panel});
        builder.SetHintButtonRect({_layoutWidth - p - Config::HintButtonWidth, height, Config::HintButtonWidth, panel});
        // Set before height moves, so the label shares the buttons' top edge; it takes no height
        // of its own.
        builder.SetTutorialInfoLabelRect({0, height, _layoutWidth, 0});
        height -= panel;
    }

private:
    float _layoutWidth;
    float _layoutCenterX;
};

}  // namespace game
