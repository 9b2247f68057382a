/*
 * Paints sprites pixel by pixel into a fresh texture and hands that to Sprite::Create. Shapes are
 * given as a signed distance to their edge, negative inside, which Coverage turns into an alpha
 * factor so that edges fade over one pixel. Sides are checked before a texture is made, directly
 * or, for Circle, through RoundedRect. The texture is named before it is moved into the sprite,
 * since the local pointer is empty afterwards.
 */
#include "engine/render/SpriteFactory.hpp"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.hpp"

namespace engine {
namespace {

void CheckSide(int side, const char* name) {
    if (side < 1 || side > 2048)
        throw base::ArgumentOutOfRangeException("a generated sprite is 1 to 2048 pixels", name);
}

// Distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Measured from the box shrunk by the radius, so a corner becomes an arc around that inner
    // box. With halves of 16 and radius 4, (15.5, 0.5) gives 3.5 - 4 = -0.5, inside, while (15.5,
    // 15.5) gives about 4.95 - 4 = 0.95, outside.
    const float qx = std::abs(px) - (halfW - radius);
    const float qy = std::abs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Colours are not premultiplied, so the weighted sum is divided by the resulting alpha; the early
// return avoids 0 / 0.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// 1 from half a pixel inside, 0.5 on the edge, 0 from half a pixel outside.
float Coverage(float distance) { return mathf::Clamp01(0.5f - distance); }

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int width, int height, float radius, Color fill, float borderWidth,
                                                   Color borderColor) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    const float halfW = static_cast<float>(width) / 2.0f, halfH = static_cast<float>(height) / 2.0f;
    radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    borderWidth = std::clamp(borderWidth, 0.0f, std::min(halfW, halfH));
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The 0.5 samples pixel centres, which keeps the shape symmetric.
            const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - halfW,
                                               static_cast<float>(y) + 0.5f - halfH, halfW, halfH, radius);
            const float outer = Coverage(d);
            Color pixel = fill.WithAlpha(fill.a * outer);
            if (borderWidth > 0) {
                const float inner = Coverage(d + borderWidth);
                const float ring = std::max(outer - inner, 0.0f);
                // The fill covers only the shape shrunk by the border, so a translucent border
                // does not show the fill behind it.
                pixel = Over(borderColor.WithAlpha(borderColor.a * ring), fill.WithAlpha(fill.a * inner));
            }
            texture->SetPixel(x, y, pixel);
        }
    texture->SetName("RoundedRect");
    // One pixel beyond the corner keeps its soft edge out of the stretched part; the cap stops
    // opposite borders overlapping. A 32 by 32 sprite with radius 8 gets 9, a 64 pixel circle 32.
    const float edge = std::min(std::ceil(std::max(radius, borderWidth)) + 1, std::floor(std::min(halfW, halfH)));
    return Sprite::Create(std::move(texture), 100, {edge, edge, edge, edge});
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter, Color fill) {
    return RoundedRect(diameter, diameter, static_cast<float>(diameter) / 2.0f, fill);
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int diameter, float thickness, Color color) {
    CheckSide(diameter, "diameter");
    const float r = static_cast<float>(diameter) / 2.0f;
    thickness = std::clamp(thickness, 0.0f, r);
    auto texture = Texture::Create(diameter, diameter);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // The smaller of the outer disc's coverage and that of everything outside the hole.
            const float cover = std::min(Coverage(dist - r), Coverage(r - thickness - dist));
            texture->SetPixel(x, y, color.WithAlpha(color.a * cover));
        }
    texture->SetName("Ring");
    return Sprite::Create(std::move(texture));
}

std::shared_ptr<Sprite> SpriteFactory::VerticalGradient(int width, int height, Color top, Color bottom) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 gives both end rows their exact colours: 5 rows use 0, 0.25, 0.5,
        // 0.75 and 1. A single row takes `top` and avoids 0 / 0.
        const Color c =
            Color::Lerp(top, bottom, height == 1 ? 0 : static_cast<float>(y) / static_cast<float>(height - 1));
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, c);
    }
    texture->SetName("VerticalGradient");
    return Sprite::Create(std::move(texture));
}

std::shared_ptr<Sprite> SpriteFactory::HorizontalGradient(int width, int height, Color left, Color right) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    auto texture = Texture::Create(width, height);
    for (int x = 0; x < width; ++x) {
        const Color c =
            Color::Lerp(left, right, width == 1 ? 0 : static_cast<float>(x) / static_cast<float>(width - 1));
        for (int y = 0; y < height; ++y) texture->SetPixel(x, y, c);
    }
    texture->SetName("HorizontalGradient");
    return Sprite::Create(std::move(texture));
}

}  // namespace engine
