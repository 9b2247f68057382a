/*
 * Holds the measures and shared calculators that a screen arrangement builds on. Construction only
 * stores the setup's values; Initialize then creates the buttons, banner and grid calculators and
 * calls InitializeInternal, where a subclass adds its own. The accessors lend out pointers that
 * this object keeps owning.
 */
#pragma once

#include <memory>

#include "game/Game/Utils/Vector2Int.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/BannerCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/BottomButtonsPanelCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/GridCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuildStrategySetup.hpp"

namespace game {

// What every arrangement of the game screen shares: the grid, the bottom buttons and the banner.
class GameScreenLayoutCalculatorBase {
public:
    explicit GameScreenLayoutCalculatorBase(const GameScreenLayoutBuildStrategySetup& setup);
    virtual ~GameScreenLayoutCalculatorBase() = default;
    GameScreenLayoutCalculatorBase(const GameScreenLayoutCalculatorBase&) = delete;
    GameScreenLayoutCalculatorBase& operator=(const GameScreenLayoutCalculatorBase&) = delete;

    // Makes the calculators; the band calculators are null until then.
    void Initialize();

    // This pointer and the next two stay valid until the object is destroyed or Initialize runs
    // again, which replaces the calculators.
    const GridCalculator* Grid() const { return _grid.get(); }
    const BottomButtonsPanelCalculator* BottomButtonsPanel() const { return _bottomButtonsPanel.get(); }
    const BannerCalculator* Banner() const { return _banner.get(); }
    Vector2Int GridSize() const { return _gridSize; }
    float LayoutHeight() const { return _layoutHeight; }
    float LayoutWidth() const { return _layoutWidth; }
    // Half the width, as the bands start at x = 0: a width of 375 gives 187.5.
    float LayoutCenterX() const { return _layoutWidth / 2.0f; }
    int LetterHandSize() const { return _letterHandSize; }
    bool IsTutorial() const { return _isTutorial; }
    bool IsTablet() const { return _isTablet; }

protected:
    // Called at the end of Initialize, when the three shared calculators exist.
    virtual void InitializeInternal() {}

private:
    Vector2Int _gridSize;
    float _layoutHeight;
    float _layoutWidth;
    int _letterHandSize;
    bool _isTutorial;
    bool _isTablet;
    std::unique_ptr<BottomButtonsPanelCalculator> _bottomButtonsPanel;
    std::unique_ptr<BannerCalculator> _banner;
    // Declared after _banner so that it is destroyed first, as it is built from that banner.
    std::unique_ptr<GridCalculator> _grid;
};

}  // namespace game
