#pragma once

#include <cstdint>

namespace engine::software {

// How a target's 32-bit pixels hold their channels: bytes R, G, B, A in memory (SDL's RGBA32,
// an off-screen surface), or 0x00RRGGBB (SDL's RGB888, a window's surface).
enum class Layout : std::uint8_t { Rgba, Xrgb };

// A target's pixels, rows `stride` pixels apart.
struct Pixels {
    std::uint32_t* data = nullptr;
    int width = 0, height = 0, stride = 0;
    Layout layout = Layout::Rgba;
};
// A texture's pixels: always bytes R, G, B, A.
struct ConstPixels {
    const std::uint32_t* data = nullptr;
    int width = 0, height = 0, stride = 0;
};
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A rectangle of a texture copied onto a rectangle of the target (nearest texel, no flip), its
// colour multiplied by `tint`, alpha-blended or added, only inside `clip`. The pixels are exactly
// those of the SDL software renderer's copy of the same rectangles, clipping included: which of
// the two draws a copy never shows in a picture, and this one is several times quicker. `to` must
// lie inside the target (SDL draws copies reaching past its edges another way); `from` inside the
// texture.
void Copy(ConstPixels texture, PixelRect from, Pixels target, PixelRect to, PixelRect clip, std::uint8_t tintR,
          std::uint8_t tintG, std::uint8_t tintB, std::uint8_t tintA, bool additive);

// Whether every texel of `area` (the part inside the texture) is opaque.
bool Opaque(ConstPixels texture, PixelRect area);

// A rectangle of one colour, alpha-blended or added, only inside `clip`: exactly the pixels of
// the SDL software renderer's blended fill of the same rectangle.
void Fill(Pixels target, PixelRect rect, PixelRect clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
          bool additive);

}  // namespace engine::software
