#pragma once

#include <memory>

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutCalculatorBase.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/NavigationPanelCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/ScorePanelCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/SpaceCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/UserHandCalculator.hpp"

namespace game {

// The single-player screen: navigation, scores, grid, bag band, hand, buttons and banner stacked
// from the top, with five flexible gaps.
class DefaultGameScreenLayoutCalculator : public GameScreenLayoutCalculatorBase {
public:
    using GameScreenLayoutCalculatorBase::GameScreenLayoutCalculatorBase;

    const SpaceCalculator* Space() const { return _space.get(); }
    const NavigationPanelCalculator* NavigationPanel() const { return _navigationPanel.get(); }
    const UserHandCalculator* UserHand() const { return _userHand.get(); }
    const ScorePanelCalculator* ScorePanel() const { return _scorePanel.get(); }

    // The height left after the fixed bands: navigation, scores, hand, buttons, banner container.
    float GetFreeSpace() const;
    // One share of what the grid leaves over, or 0 when nothing is left.
    float GetFlexibleHeightPerUnit(float freeSpace, float gridHeight) const;

    // The minimum heights of the gaps below the grid and the hand's own: what the grid may never
    // take from the free space.
    static constexpr float GridReservedHeight =
        GameScreenLayoutConfig::Space3MinHeight + GameScreenLayoutConfig::NumbersHandHeight +
        GameScreenLayoutConfig::Space4MinHeight + GameScreenLayoutConfig::Space5MinHeight;

protected:
    void InitializeInternal() override;
    virtual std::unique_ptr<SpaceCalculator> CreateSpaceCalculator();
    virtual std::unique_ptr<NavigationPanelCalculator> CreateNavigationPanelCalculator();
    virtual std::unique_ptr<UserHandCalculator> CreateUserHandCalculator();
    virtual std::unique_ptr<ScorePanelCalculator> CreateScorePanelCalculator();

private:
    std::unique_ptr<SpaceCalculator> _space;
    std::unique_ptr<NavigationPanelCalculator> _navigationPanel;
    std::unique_ptr<UserHandCalculator> _userHand;
    std::unique_ptr<ScorePanelCalculator> _scorePanel;
};

}  // namespace game
