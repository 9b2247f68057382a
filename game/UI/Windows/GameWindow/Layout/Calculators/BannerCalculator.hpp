/*
 * Places the banner container and the banner inside it at the running top edge, then moves that
 * edge below both.
 */
#pragma once

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The banner band at the bottom: a container a little taller than the banner itself.
class BannerCalculator {
public:
    // The container height reads BannerHeight, which works because members are initialised in
    // declaration order and BannerHeight is declared first.
    BannerCalculator(bool isTablet, float layoutWidth)
        : BannerHeight(GameScreenLayoutConfig::GetBannerHeight(isTablet)),
          BannerContainerHeight(BannerHeight + GameScreenLayoutConfig::BannerContainerAdditionalHeight),
          _layoutWidth(layoutWidth) {}

    const int BannerHeight;
    const int BannerContainerHeight;
    static constexpr int BannerContainerAdditionalHeight = GameScreenLayoutConfig::BannerContainerAdditionalHeight;

    // On a phone the container is 59 + 5 = 64 high: from height 64 it reaches down to 0, the
    // banner starts at 59 and height ends at 0.
    void Apply(float& height, GameScreenLayoutData::Builder& builder) const {
        builder.SetBannerContainerRect({0, height, _layoutWidth, static_cast<float>(BannerContainerHeight)});
        height -= static_cast<float>(BannerContainerAdditionalHeight);
        builder.SetBannerRect({0, height, _layoutWidth, static_cast<float>(BannerHeight)});
        height -= static_cast<float>(BannerHeight);
    }

private:
    float _layoutWidth;
};

}  // namespace game
