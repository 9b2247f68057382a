/*
 * Turns one setup into finished layout data. The calculators write to one builder and share one
 * running height, which each call moves down to where the next band starts. The layout calculator
 * is kept between builds, while the height starts again from the top.
 */
#include "game/UI/Windows/GameWindow/Layout/DefaultGameScreenLayoutBuildStrategy.hpp"

namespace game {

void DefaultGameScreenLayoutBuildStrategy::Initialize() {
    _layoutCalculator = CreateLayoutCalculator(_setup);
    _layoutCalculator->Initialize();
}

std::unique_ptr<DefaultGameScreenLayoutCalculator> DefaultGameScreenLayoutBuildStrategy::CreateLayoutCalculator(
    const GameScreenLayoutBuildStrategySetup& setup) {
    return std::make_unique<DefaultGameScreenLayoutCalculator>(setup);
}

GameScreenLayoutData DefaultGameScreenLayoutBuildStrategy::Build() {
    if (!_layoutCalculator) Initialize();
    const DefaultGameScreenLayoutCalculator& calc = *_layoutCalculator;
    const float width = _setup.LayoutWidth;
    const float layoutHeight = _setup.LayoutHeight;

    GameScreenLayoutData::Builder& builder = _builder;
    builder.SetGridSize(_setup.GridSize).SetLayoutRect({0, 0, width, layoutHeight});

    const float freeSpace = calc.GetFreeSpace();
    // The grid's height is settled before the flexible unit, because the unit is worked out from
    // it.
    const float gridHeight =
        calc.Grid()->GetGridHeight(freeSpace - DefaultGameScreenLayoutCalculator::GridReservedHeight, _setup.GridSize);
    const float unit = calc.GetFlexibleHeightPerUnit(freeSpace, gridHeight);

    // Bands are placed from the top edge down, so the order of these calls is the order on screen.
    float height = layoutHeight;
    calc.NavigationPanel()->Apply(height, builder);
    calc.Space()->ApplySpace1(height, unit);
    calc.ScorePanel()->Apply(height, builder);
    calc.Space()->ApplySpace2(height, unit);
    calc.Grid()->Apply(gridHeight, height, _setup.GridSize, builder);
    calc.Space()->ApplySpace3(height, unit, builder);
    calc.UserHand()->Apply(height, builder);
    calc.Space()->ApplySpace4(height, unit);
    calc.BottomButtonsPanel()->Apply(height, builder);
    calc.Space()->ApplySpace5(height, unit);
    calc.Banner()->Apply(height, builder);
    // `builder` is an lvalue, so the copying overload runs and `_builder` keeps its vectors for
    // another build.
    return builder.Build();
}

}  // namespace game
