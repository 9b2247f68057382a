#pragma once

#include <memory>

#include "game/UI/Windows/GameWindow/Layout/Calculators/DefaultGameScreenLayoutCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuildStrategySetup.hpp"
#include "game/UI/Windows/GameWindow/Layout/IGameScreenLayoutBuildStrategy.hpp"

namespace game {

// Runs the default calculators from the top of the safe area down and collects their rectangles.
class DefaultGameScreenLayoutBuildStrategy : public IGameScreenLayoutBuildStrategy {
public:
    explicit DefaultGameScreenLayoutBuildStrategy(GameScreenLayoutBuildStrategySetup setup) : _setup(setup) {}

    Vector2Int GridSize() const { return _setup.GridSize; }
    float LayoutWidth() const { return _setup.LayoutWidth; }
    float LayoutHeight() const { return _setup.LayoutHeight; }
    const GameScreenLayoutBuildStrategySetup& Setup() const { return _setup; }

    void Initialize() override;
    // Initializes first when that has not happened yet.
    GameScreenLayoutData Build() override;

protected:
    virtual std::unique_ptr<DefaultGameScreenLayoutCalculator> CreateLayoutCalculator(
        const GameScreenLayoutBuildStrategySetup& setup);

private:
    GameScreenLayoutBuildStrategySetup _setup;
    std::unique_ptr<DefaultGameScreenLayoutCalculator> _layoutCalculator;
    GameScreenLayoutData::Builder _builder;
};

}  // namespace game
