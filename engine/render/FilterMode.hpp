#pragma once

namespace engine {

// How a texture is sampled between its texels.
enum class FilterMode { Point, Bilinear };

}  // namespace engine
