#pragma once

namespace engine {

// The desktop's browser as the window's URL opener: web pages the game opens (licenses, more
// games, store pages) are handed to the system, which opens them outside the game.
class SdlUrlOpener {
public:
    SdlUrlOpener() = delete;

    static void Install();
    static void Remove();
};

}  // namespace engine
