/*
 * Lays out the first band of the screen from a running `height`, which is the band's top edge in
 * coordinates that grow upward. The rectangles go into the shared builder, and `height` leaves
 * lowered to the band's bottom for the next calculator.
 */
#pragma once

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The top band: back button on the left, settings on the right, the title centred.
class NavigationPanelCalculator {
public:
    NavigationPanelCalculator(float layoutCenterX, float layoutWidth)
        : _layoutCenterX(layoutCenterX), _layoutWidth(layoutWidth) {}
    virtual ~NavigationPanelCalculator() = default;

    virtual void Apply(float& height, GameScreenLayoutData::Builder& builder) const {
        using Config = GameScreenLayoutConfig;
        constexpr float panel = Config::NavigationPanelHeight;
        builder.SetBackButtonRect({0, height, Config::BackButtonWidth, panel});
        builder.SetSettingsButtonRect(
            {_layoutWidth - Config::SettingsButtonWidth, height, Config::SettingsButtonWidth, panel});
        builder.SetGameTitleRect({_layoutCenterX - Config::GameTitleWidth / 2.0f, height, Config::GameTitleWidth,
                                  static_cast<float>(Config::GameTitleHeight)});
        // Lowered only after the rectangles are set, since all three take the band's top as their
        // y.
        height -= panel;
    }

protected:
    float _layoutCenterX;
    float _layoutWidth;
};

}  // namespace game
