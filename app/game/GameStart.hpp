#pragma once

#include <memory>

#include "base/Result.hpp"
#include "engine/core/LaunchOptions.hpp"

namespace soundengine {
class ISoundEngineSettings;
}

namespace app {

// What a start registered outside the engine's scene state, so that a second start in the same
// process (the start-up benchmark's) can take it back first.
struct StartedGame {
    std::shared_ptr<const soundengine::ISoundEngineSettings> sounds;
};

// The game's start between its launch options and its frame loop: the options applied, the
// default font, the main-thread dispatcher's hook, the sounds, and the first scene loaded. Fails,
// with the message the game stops with, when no font can be read.
[[nodiscard]] base::Result<StartedGame> StartGame(const engine::LaunchOptions& options);

// Takes back what StartGame registered, and resets the engine.
void StopGame(const StartedGame& game);

// The game executable: reads its flags, starts, and runs its frame loop headless or in the window.
int RunGame(int argc, char** argv);

}  // namespace app
