#pragma once

#include <algorithm>

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The score band: the player's panel, the "vs" text in the middle, the opponent's panel.
class ScorePanelCalculator {
public:
    ScorePanelCalculator(float layoutWidth, float layoutCenterX)
        : _layoutWidth(layoutWidth), _layoutCenterX(layoutCenterX) {}
    virtual ~ScorePanelCalculator() = default;

    // The gap between the "vs" text and each panel; negative below 345 units, where the panels
    // slide over the text rather than off the screen.
    virtual float GetScorePanelSpace() const {
        using Config = GameScreenLayoutConfig;
        constexpr float content = Config::UserScorePanelWidth + Config::VsTextWidth + Config::OpponentScorePanelWidth;
        return std::min((_layoutWidth - content) / 2.0f, static_cast<float>(Config::PreferredScorePanelSpace));
    }

    void Apply(float& height, GameScreenLayoutData::Builder& builder) const {
        using Config = GameScreenLayoutConfig;
        constexpr float panel = Config::ScorePanelHeight;
        constexpr float halfVs = Config::VsTextWidth / 2.0f;
        const float s = GetScorePanelSpace();
        const float cx = _layoutCenterX;
        builder.SetScorePanelRect({0, height, _layoutWidth, panel});
        builder.SetUserScorePanelRect(
            {cx - halfVs - Config::UserScorePanelWidth - s, height, Config::UserScorePanelWidth, panel});
        builder.SetUserScoreRect({cx - halfVs - Config::UserScoreWidth - s, height, Config::UserScoreWidth, panel});
        builder.SetVsTextRect({cx - halfVs, height, Config::VsTextWidth, panel});
        builder.SetOpponentScorePanelRect({cx + halfVs + s, height, Config::OpponentScorePanelWidth, panel});
        builder.SetOpponentScoreRect({cx + halfVs + s, height, Config::OpponentScoreWidth, panel});
        height -= panel;
    }

protected:
    float _layoutWidth;
    float _layoutCenterX;
};

}  // namespace game
