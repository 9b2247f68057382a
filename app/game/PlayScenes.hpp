#pragma once

#include <memory>

#include "base/Result.hpp"

namespace game {
class GameInstance;
class GameModeController;
class SaveDataManager;
}  // namespace game

namespace app {

class PlaySession;

// The menu and game scenes of the playable game, over the services of the project context:
// "Menu" and "Game" are the scenes of their contexts (the game scene builds the match from the
// game mode and opens the game window), and the menu scene opens on the main menu. A finished match ends on the result
// page: next game starts a new match, main menu goes to "Menu". Register the bootstrap scene first.
class PlayScenes {
public:
    [[nodiscard]] static base::Result<void> Install();
    // Takes back what Install registered; the engine is reset by the caller.
    static void Remove();

    // The running session, null before Install.
    static PlaySession* Session();
    // The match of the game scene, null outside it.
    static game::GameInstance* Match();
    static game::SaveDataManager* Saves();
    static game::GameModeController* Modes();
    // How many matches the game scene has opened in this session.
    static int MatchesOpened();
};

}  // namespace app
