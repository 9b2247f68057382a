#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Utils/Vector2Int.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuildStrategySetup.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutType.hpp"
#include "game/UI/Windows/GameWindow/Layout/IGameScreenLayoutBuildStrategy.hpp"

namespace game {

// Measures the safe area and computes every rectangle of the game screen for one layout type.
class GameScreenLayoutBuilder : public engine::Component {
public:
    void SetSafeArea(engine::RectTransform* safeArea) { _safeArea = safeArea; }
    engine::RectTransform* SafeArea() const { return _safeArea.Get(); }
    // The device class to lay out for; without one, the device's own.
    void SetIsTablet(std::optional<bool> isTablet) { isTablet_ = isTablet; }

    // A type without a strategy is an argument-out-of-range error for "type"; without a safe area
    // the layout is empty-sized.
    GameScreenLayoutData Build(Vector2Int gridSize, GameScreenLayoutType type, int letterHandSize, bool isTutorial);

    static std::unique_ptr<IGameScreenLayoutBuildStrategy> CreateBuildStrategy(
        const GameScreenLayoutBuildStrategySetup& setup, GameScreenLayoutType type);

    // The strategy of the last build.
    IGameScreenLayoutBuildStrategy* BuildStrategy() const { return _buildStrategy.get(); }

private:
    GameScreenLayoutBuildStrategySetup CreateSetup(Vector2Int gridSize, int letterHandSize, bool isTutorial) const;
    void InitializeLayoutBuildStrategy(const GameScreenLayoutBuildStrategySetup& setup, GameScreenLayoutType type);

    engine::Ref<engine::RectTransform> _safeArea;
    std::unique_ptr<IGameScreenLayoutBuildStrategy> _buildStrategy;
    std::optional<bool> isTablet_;
};

}  // namespace game
