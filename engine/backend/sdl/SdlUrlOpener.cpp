/*
 * Hands the engine's URL opening to SDL_OpenURL between Install and Remove; a URL that SDL cannot
 * open is logged, and the caller is told nothing.
 */
#include "engine/backend/sdl/SdlUrlOpener.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/UrlOpener.hpp"

namespace engine {

void SdlUrlOpener::Install() {
    UrlOpener::Set([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Debug::LogWarning("the browser could not open " + url + ": " + SDL_GetError());
    });
}

void SdlUrlOpener::Remove() { UrlOpener::Set(nullptr); }

}  // namespace engine
