#pragma once

#include <memory>

#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace game {

class GameInstance;

// Wires the game screen to a new match, restores a saved match or deals new hands, and saves
// once; the game window then starts the match through its gameplay controller.
class GameInstanceSetupCommand {
public:
    GameInstanceSetupCommand(GameInstance& gameInstance, IGameWindowView* gameWindowView)
        : _gameInstance(&gameInstance), _gameWindowView(gameWindowView) {}

    void Execute();

private:
    GameInstance* _gameInstance;
    IGameWindowView* _gameWindowView;
};

}  // namespace game
