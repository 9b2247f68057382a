#pragma once

#include <memory>

#include "base/Result.hpp"

namespace game {
class ISceneLoader;
class GameInstance;
class GameModeController;
class SaveDataManager;
}  // namespace game

namespace app {

class PlaySession;

// The menu and game scenes of the playable game, over the services of the project context.
// "Menu" stands in for the main menu and continues the saved match (or starts one); "Game" builds
// the match from the game mode and opens the game window. A finished match ends on the result
// page: next game starts a new match, main menu goes to "Menu".
class PlayScenes {
public:
    [[nodiscard]] static base::Result<void> Install();
    // How the game modes ask for scene loads.
    static std::shared_ptr<game::ISceneLoader> Loader();
    // Takes back what Install bound; the engine is reset by the caller.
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
