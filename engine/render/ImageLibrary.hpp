#pragma once

#include "base/Result.hpp"

struct SDL_Surface;
struct SDL_RWops;

namespace engine::images {

// The image library's functions the engine uses. The library and its format decoders are loaded
// on first use (an image read or a PNG written), not when the program starts; a library that
// cannot be loaded fails every use with its message.
[[nodiscard]] base::Status Load();
// As the library's own, once Load succeeded.
SDL_Surface* LoadTyped(SDL_RWops* source, int freeSource, const char* type);
int SavePng(SDL_Surface* surface, const char* file);
// -1 when the library has no JPEG writer.
int SaveJpg(SDL_Surface* surface, const char* file, int quality);

}  // namespace engine::images
