#pragma once

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The five flexible gaps between the bands, in shares of one flexible unit. The guided match
// trades the weights of the third and fifth gap; the shares add up to seven either way.
class SpaceCalculator {
public:
    SpaceCalculator(float layoutWidth, bool isTutorial) : _layoutWidth(layoutWidth), _isTutorial(isTutorial) {}

    static constexpr float TotalFlexibleUnits = 7.0f;

    void ApplySpace1(float& height, float unit) const { height -= GameScreenLayoutConfig::Space1FlexibleHeight * unit; }
    void ApplySpace2(float& height, float unit) const { height -= GameScreenLayoutConfig::Space2FlexibleHeight * unit; }
    // The bag band is this gap.
    void ApplySpace3(float& height, float unit, GameScreenLayoutData::Builder& builder) const {
        const float h = (_isTutorial ? GameScreenLayoutConfig::Space3FlexibleHeightForTutorial
                                     : static_cast<float>(GameScreenLayoutConfig::Space3FlexibleHeight)) *
                        unit;
        builder.SetBagTilesLeftRect({0, height, _layoutWidth, h});
        height -= h;
    }
    void ApplySpace4(float& height, float unit) const { height -= GameScreenLayoutConfig::Space4FlexibleHeight * unit; }
    void ApplySpace5(float& height, float unit) const {
        height -= (_isTutorial ? GameScreenLayoutConfig::Space5FlexibleHeightForTutorial
                               : static_cast<float>(GameScreenLayoutConfig::Space5FlexibleHeight)) *
                  unit;
    }

private:
    float _layoutWidth;
    bool _isTutorial;
};

}  // namespace game
