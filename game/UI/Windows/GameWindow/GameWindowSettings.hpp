#pragma once

namespace game {

class GameInstance;

// What the game window is opened with: the match to show. The game scene owns the match.
struct GameWindowSettings {
    explicit GameWindowSettings(game::GameInstance* gameInstance) : GameInstance(gameInstance) {}
    game::GameInstance* GameInstance = nullptr;
};

}  // namespace game
