#pragma once

#include "engine/core/Component.hpp"
#include "game/Game/GridView/Animations/HighlightAnimationSettings.hpp"

namespace game {

class GameInstance;

// Plays pooled frames over the board.
class GridHighlightController final : public engine::Component {
public:
    void Init(const GameInstance* gameInstance) { _gameInstance = gameInstance; }
    // Returns the frame to its pool when it ends; `counterPosition` is where its counter goes.
    void HighlightCells(const IHighlightAnimationSettings& settings, engine::Vector2& counterPosition);

private:
    const GameInstance* _gameInstance = nullptr;
};

}  // namespace game
