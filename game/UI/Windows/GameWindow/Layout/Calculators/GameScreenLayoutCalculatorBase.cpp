/*
 * Copies the screen measures from the setup, then builds the shared calculators in a separate
 * step.
 */
#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutCalculatorBase.hpp"

namespace game {

GameScreenLayoutCalculatorBase::GameScreenLayoutCalculatorBase(const GameScreenLayoutBuildStrategySetup& setup)
    : _gridSize(setup.GridSize),
      _layoutHeight(setup.LayoutHeight),
      _layoutWidth(setup.LayoutWidth),
      _letterHandSize(setup.LetterHandSize),
      _isTutorial(setup.IsTutorial),
      _isTablet(setup.IsTablet) {}

void GameScreenLayoutCalculatorBase::Initialize() {
    _bottomButtonsPanel = std::make_unique<BottomButtonsPanelCalculator>(_layoutWidth, LayoutCenterX());
    _banner = std::make_unique<BannerCalculator>(_isTablet, _layoutWidth);
    // The banner must exist by now: it is dereferenced here, and the grid reads its container
    // height on tablets.
    _grid = std::make_unique<GridCalculator>(_layoutWidth, _layoutHeight, *_banner, _isTablet);
    // Runs last, so overrides can use the shared calculators, and outside the constructor, where a
    // virtual call would not reach them.
    InitializeInternal();
}

}  // namespace game
