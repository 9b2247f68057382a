/*
 * Draws a hand with a raised finger into a 128 by 128 texture, with no image file needed. Hand
 * measures each pixel's distance to a union of rounded boxes and turns it into fill, outline and
 * transparency.
 */
#include "modules/events_postcard/ui/PostcardSprites.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Color.hpp"
#include "engine/render/Texture.hpp"

namespace events_postcard {

namespace {

// Signed distance to a rounded rectangle with half sizes hw and hh, negative inside. The radius
// must not exceed either half size. For the finger, x = -10 at its mid-height gives 16 - 11 = 5
// pixels outside.
float Box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - (hw - radius), qy = std::abs(y - cy) - (hh - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to the hand in pixels, over a 128-pixel square centred on the origin, y up.
float HandShape(float x, float y) {
    // The smallest distance joins the parts into one shape. Keep them within 64 of the origin, or
    // the texture cuts them off; the fingertip reaches 58.
    const float finger = Box(x, y, -26, 22, 11, 36, 11);
    const float palm = Box(x, y, 4, -26, 36, 30, 14);
    const float knuckles = std::min(Box(x, y, 4, 2, 10, 14, 9), Box(x, y, 26, 0, 10, 12, 9));
    const float thumb = Box(x, y, -42, -18, 10, 18, 9);
    return std::min(std::min(finger, palm), std::min(knuckles, thumb));
}

}  // namespace

std::shared_ptr<engine::Sprite> PostcardSprites::Hand() {
    // Drawn on the first call only; later calls share the sprite.
    static const auto sprite = [] {
        constexpr int side = 128;
        auto texture = engine::Texture::Create(side, side);
        constexpr float half = side / 2.0f;
        const engine::Color fill{1.0f, 0.87f, 0.74f, 1};
        const engine::Color outline{0.27f, 0.16f, 0.12f, 1};
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                // Pixel centres run from -63.5 to 63.5, and row 0 is the top.
                const float x = static_cast<float>(px) + 0.5f - half;
                const float y = half - (static_cast<float>(py) + 0.5f);
                const float d = HandShape(x, y);
                // Fades over one pixel: half covered at distance 0, full at -0.5.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                // The last five pixels inside the edge are the outline.
                const float inner = std::clamp(0.5f - (d + 5), 0.0f, 1.0f);
                const engine::Color c{outline.r + (fill.r - outline.r) * inner,
                                      outline.g + (fill.g - outline.g) * inner,
                                      outline.b + (fill.b - outline.b) * inner, coverage};
                texture->SetPixel(px, py, c);
            }
        texture->SetName("postcard_hand");
        return engine::Sprite::Create(std::move(texture));
    }();
    return sprite;
}

}  // namespace events_postcard
