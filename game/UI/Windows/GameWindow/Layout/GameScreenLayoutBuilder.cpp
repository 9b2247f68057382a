/*
 * Gathers the measurements of one build into a setup, makes a strategy for the layout type and
 * lets it compute the rectangles. Each build makes a new strategy, so a changed safe area or
 * device class takes effect at the next Build and not before.
 */
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"

#include <string>

#include "base/Exceptions.hpp"
#include "game/UI/Windows/GameWindow/Layout/DefaultGameScreenLayoutBuildStrategy.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

GameScreenLayoutData GameScreenLayoutBuilder::Build(Vector2Int gridSize, GameScreenLayoutType type, int letterHandSize,
                                                    bool isTutorial) {
    const GameScreenLayoutBuildStrategySetup setup = CreateSetup(gridSize, letterHandSize, isTutorial);
    InitializeLayoutBuildStrategy(setup, type);
    return _buildStrategy ? _buildStrategy->Build() : GameScreenLayoutData{};
}

GameScreenLayoutBuildStrategySetup GameScreenLayoutBuilder::CreateSetup(Vector2Int gridSize, int letterHandSize,
                                                                        bool isTutorial) const {
    GameScreenLayoutBuildStrategySetup setup;
    setup.GridSize = gridSize;
    // Without a safe area the width and height keep their default of zero.
    if (const engine::RectTransform* area = _safeArea.Get()) {
        const engine::Rect rect = area->rect();
        setup.LayoutWidth = rect.width;
        setup.LayoutHeight = rect.height;
    }
    setup.LetterHandSize = letterHandSize;
    setup.IsTutorial = isTutorial;
    // An explicit choice wins over the device's class, but the device is asked either way, since
    // the argument of value_or is evaluated first.
    setup.IsTablet = isTablet_.value_or(core::ScreenUtils::IsTablet());
    return setup;
}

void GameScreenLayoutBuilder::InitializeLayoutBuildStrategy(const GameScreenLayoutBuildStrategySetup& setup,
                                                            GameScreenLayoutType type) {
    // If no strategy exists for the type, the throw comes before the assignment, and the strategy
    // of the previous build stays in place.
    _buildStrategy = CreateBuildStrategy(setup, type);
    _buildStrategy->Initialize();
}

std::unique_ptr<IGameScreenLayoutBuildStrategy> GameScreenLayoutBuilder::CreateBuildStrategy(
    const GameScreenLayoutBuildStrategySetup& setup, GameScreenLayoutType type) {
    switch (type) {
        case GameScreenLayoutType::Default: return std::make_unique<DefaultGameScreenLayoutBuildStrategy>(setup);
        default: break;
    }
    // The message gives Multiplayer by name and other unsupported types by their number.
    const std::string name =
        type == GameScreenLayoutType::Multiplayer ? "Multiplayer" : std::to_string(static_cast<int>(type));
    throw base::ArgumentOutOfRangeException(
        "type", "Specified argument was out of the range of valid values. Actual value was " + name + ".");
}

}  // namespace game
