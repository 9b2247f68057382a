/*
 * Supplies the module's white pictures, built at run time instead of loaded. The card, button and
 * disc come from the sprite factory; the others are distance functions that Draw samples pixel by
 * pixel into a texture. Segment, Arc and Box are the building blocks: min joins two shapes, and
 * max with a negated distance cuts one out of another. Each getter keeps its sprite in a
 * function-local static, so the first call pays for the drawing and later calls return the same
 * shared sprite.
 */
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"

namespace events_core {

namespace {

using engine::Color;
// Signed distance in pixels (negative inside) over a 128-pixel square centred on the origin, y up.
using Shape = std::function<float(float x, float y)>;

std::shared_ptr<engine::Sprite> Draw(const char* name, const Shape& shape) {
    constexpr int side = 128;
    auto texture = engine::Texture::Create(side, side);
    constexpr float half = side / 2.0f;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            // Samples at pixel centres, so x runs from -63.5 to 63.5 and the picture stays
            // symmetric about the origin.
            const float x = static_cast<float>(px) + 0.5f - half;
            // Rows count downwards while shapes use y up, so row 0 gets y = 63.5 and row 127 gets
            // -63.5.
            const float y = half - (static_cast<float>(py) + 0.5f);
            // A one-pixel soft edge: distance -0.5 or less is opaque, 0 is half covered, 0.5 or
            // more is clear. This needs distances in true pixels; a scaled distance would blur or
            // harden the edge.
            const float coverage = std::clamp(0.5f - shape(x, y), 0.0f, 1.0f);
            texture->SetPixel(px, py, Color::White().WithAlpha(coverage));
        }
    texture->SetName(name);
    return engine::Sprite::Create(std::move(texture));
}

// Distance to a round-ended stroke; `thickness` is the full width. The two ends must differ,
// because the squared length is a divisor.
float Segment(float x, float y, float ax, float ay, float bx, float by, float thickness) {
    const float dx = bx - ax, dy = by - ay;
    // Position of the nearest point along the stroke, held to 0..1 so that points past an end
    // measure to that end.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - thickness / 2;
}

// Part of a ring between two angles (degrees counter-clockwise from +x), round ends.
float Arc(float x, float y, float cy, float r, float thickness, float from, float to) {
    const float ly = y - cy;
    float angle = std::atan2(ly, x) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180; the shift to 0..360 lets the angle be compared with `from` and
    // `to`.
    if (angle < 0) angle += 360;
    // When `from` is greater than `to` the range passes through 0: 300 to 60 takes in both 350 and
    // 10.
    const bool inside = from <= to ? (angle >= from && angle <= to) : (angle >= from || angle <= to);
    if (inside) return std::abs(std::hypot(x, ly) - r) - thickness / 2;
    // Outside the angular range the nearest part of the arc is one of its two end caps.
    auto end = [&](float degrees) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        return std::hypot(x - r * std::cos(rad), ly - r * std::sin(rad)) - thickness / 2;
    };
    return std::min(end(from), end(to));
}

// Distance to a rounded box given by centre and half sizes. The corners are rounded within those
// sizes, so `radius` must not exceed either half size. At the centre of a 54 by 12 box with radius
// 6 it gives -6 - 6 = -12, the depth to the top edge.
float Box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - (hw - radius), qy = std::abs(y - cy) - (hh - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::shared_ptr<engine::Sprite> EventsCoreSprites::Card() {
    static const auto sprite = engine::SpriteFactory::RoundedRect(128, 128, 40, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Button() {
    static const auto sprite = engine::SpriteFactory::RoundedRect(96, 96, 30, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Dot() {
    static const auto sprite = engine::SpriteFactory::Circle(64, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Spinner() {
    static const auto sprite = Draw("ev_core_spinner", [](float x, float y) { return Arc(x, y, 0, 48, 12, 0, 270); });
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::NoWifi() {
    static const auto sprite = Draw("ev_core_no_wifi", [](float x, float y) {
        // The dot and the arcs share this low centre, so the waves open upwards from it.
        const float cy = -34;
        float d = std::hypot(x, y - cy) - 8;
        for (const float r : {30.0f, 52.0f, 74.0f}) d = std::min(d, Arc(x, y, cy, r, 11, 45, 135));
        // The stroke, with a gap that parts it from the arcs.
        const float stroke = Segment(x, y, -48, 50, 48, -50, 10);
        // The 26-wide cut comes before the 10-wide stroke is joined, or it would erase the stroke
        // too. It leaves (26 - 10) / 2 = 8 clear pixels on each side.
        return std::min(std::max(d, -Segment(x, y, -48, 50, 48, -50, 26)), stroke);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Clock() {
    static const auto sprite = Draw("ev_core_clock", [](float x, float y) {
        const float face = std::abs(std::hypot(x, y) - 50) - 7;
        const float hands = std::min(Segment(x, y, 0, 0, 0, 32, 10), Segment(x, y, 0, 0, 22, -12, 10));
        return std::min(face, hands);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Gift() {
    static const auto sprite = Draw("ev_core_gift", [](float x, float y) {
        const float body = Box(x, y, 0, -14, 46, 38, 8);
        const float lid = Box(x, y, 0, 32, 54, 12, 6);
        // Body and lid overlap between y 20 and 24; the 4-pixel slot around y 20 parts them again,
        // and the 12-pixel upright slot is the ribbon.
        const float box =
            std::max(std::min(body, lid), -std::min(Box(x, y, 0, 0, 6, 64, 0), Box(x, y, 0, 20, 64, 2, 0)));
        const float bow = std::min(Arc(x, y, 52, 14, 7, 200, 340), Arc(x, y, 52, 14, 7, 200, 340));
        return std::min(box, std::min(std::hypot(x + 14, y - 54) - 12, std::min(std::hypot(x - 14, y - 54) - 12, bow)));
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> EventsCoreSprites::Star() {
    static const auto sprite = Draw("ev_core_star", [](float x, float y) {
        // A star as the distance to its ten-sided outline, signed by a winding test.
        constexpr int points = 10;
        float px[points], py[points];
        for (int i = 0; i < points; ++i) {
            // Corners alternate between radius 58 (tips) and 24 (notches), 36 degrees apart,
            // starting with a tip straight up.
            const float r = i % 2 == 0 ? 58.0f : 24.0f;
            const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
            px[i] = r * std::cos(a);
            py[i] = r * std::sin(a);
        }
        float d = 1e9f;
        bool inside = false;
        // `j` trails `i` and starts at the last corner, which closes the outline.
        for (int i = 0, j = points - 1; i < points; j = i++) {
            d = std::min(d, Segment(x, y, px[j], py[j], px[i], py[i], 0));
            // Counts the edges crossed by a ray towards +x. The strict test on both ends counts a
            // shared corner once and skips level edges, so the division never meets a zero height.
            if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
                inside = !inside;
        }
        return inside ? -d : d;
    });
    return sprite;
}

}  // namespace events_core
