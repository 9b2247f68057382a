/*
 * Finds SDL_image's functions at run time and forwards calls to them. Load fills a shared table of
 * function pointers, and the three wrappers call through it, so Load must have succeeded before
 * LoadTyped or SavePng is called: neither checks its pointer.
 */
#include "engine/render/ImageLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/SharedLibrary.hpp"

namespace engine::images {
namespace {

struct Functions {
    decltype(&IMG_LoadTyped_RW) loadTyped = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    decltype(&IMG_SaveJPG) saveJpg = nullptr;
};

Functions functions;

}  // namespace

base::Status Load() {
    // The static runs the lambda once, so a failure is kept and returned to every later caller
    // without another try.
    static const base::Status loaded = []() -> base::Status {
        static SharedLibrary library({"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        if (auto opened = library.Open(); !opened) return opened;
        Functions found;
        if (auto f = library.Find("IMG_LoadTyped_RW", found.loadTyped); !f) return f;
        if (auto f = library.Find("IMG_SavePNG", found.savePng); !f) return f;
        // Older libraries write no JPEG; nothing the game ships needs it.
        (void)library.Find("IMG_SaveJPG", found.saveJpg);
        // Published only after both required functions were found, so a failed load leaves every
        // pointer null.
        functions = found;
        return {};
    }();
    return loaded;
}

SDL_Surface* LoadTyped(SDL_RWops* source, int freeSource, const char* type) {
    return functions.loadTyped(source, freeSource, type);
}

int SavePng(SDL_Surface* surface, const char* file) { return functions.savePng(surface, file); }

int SaveJpg(SDL_Surface* surface, const char* file, int quality) {
    return functions.saveJpg ? functions.saveJpg(surface, file, quality) : -1;
}

}  // namespace engine::images
