/*
 * Draws the popup's icons in code and finds sprites by name. An icon is a function that gives the
 * signed distance to its outline; Draw samples it at each pixel and stores the result as the alpha
 * of a white picture. Pictures are made at the first request and kept in statics, so callers share
 * them. Find asks the theme first, then the registered sprites, then the built-in items, and
 * Install gives a theme without a popup background the drawn one.
 */
#include "modules/rewarded/UI/RewardedSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "modules/rewarded/Themes/ThemeSettingRewarded.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace rewarded {

namespace {

using engine::Color;

// Shapes as signed distances (pixels, negative inside) over a square picture whose centre is the
// origin and whose y grows upwards.
using Distance = std::function<float(float x, float y)>;

// Shapes are designed for this side, so their x and y run from -64 to 64 whatever the scale.
constexpr int kSide = 128;
// The items' pictures stand large in the offer's round background.
constexpr float kItemPictureScale = 1.7f;

// `scale` draws the 128-pixel design on a larger picture (its native size grows with it).
std::shared_ptr<engine::Sprite> Draw(const char* name, const Distance& shape, float scale = 1) {
    // The cast drops the fraction: at scale 1.7 the side is 217.6, which gives 217 pixels.
    const int side = static_cast<int>(static_cast<float>(kSide) * scale);
    auto texture = engine::Texture::Create(side, side);
    const float half = static_cast<float>(side) / 2.0f;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            // Samples at the pixel's centre: at side 128, column 0 lies at x = -63.5 and column
            // 127 at 63.5. Row 0 is the top one, hence the flipped y below.
            const float x = static_cast<float>(px) + 0.5f - half;
            const float y = half - (static_cast<float>(py) + 0.5f);
            // The shape is asked in design units and its answer scaled back to picture pixels, so
            // the soft edge stays one pixel wide at any scale. A distance of -0.5 gives full
            // alpha, 0 gives half and 0.5 gives none.
            const float coverage = std::clamp(0.5f - shape(x / scale, y / scale) * scale, 0.0f, 1.0f);
            texture->SetPixel(px, py, Color::White().WithAlpha(coverage));
        }
    texture->SetName(name);
    return engine::Sprite::Create(std::move(texture));
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A line with round ends. The two ends must differ, as their squared distance is the divisor
// below.
float Segment(float x, float y, float ax, float ay, float bx, float by, float thickness) {
    const float dx = bx - ax, dy = by - ay;
    // The nearest point's place along the line, from 0 at the first end to 1 at the second. The
    // clamp is what rounds the ends: beyond them the distance is taken from the end point itself.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - thickness / 2;
}

float Box(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    // Measures from an inner box shrunk by the radius, then grows it back, which rounds the
    // corners. The radius must not exceed either half size. With half sizes 56 and 42 and radius
    // 12, the point (56, 0) gives qx = 12 and qy = -30, so 12 + 0 - 12 = 0, on the edge; the
    // centre gives -30 - 12 = -42.
    const float qx = std::abs(x - cx) - (halfW - radius), qy = std::abs(y - cy) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The part of a ring between two angles (degrees, counter-clockwise from +x).
float Arc(float x, float y, float r, float thickness, float from, float to) {
    // atan2 answers from -180 to 180; negative angles are moved up by 360 to match the 0 to 360
    // range of the limits.
    float angle = std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
    if (angle < 0) angle += 360;
    // When from is greater than to, the arc runs through 0: from 300 to 30 takes in both 350 and
    // 10.
    const bool inside = from <= to ? (angle >= from && angle <= to) : (angle >= from || angle <= to);
    if (inside) return std::abs(std::hypot(x, y) - r) - thickness / 2;
    // Outside the sweep the nearer end counts, as a round cap half a thickness in radius.
    auto end = [&](float degrees) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        return std::hypot(x - r * std::cos(rad), y - r * std::sin(rad)) - thickness / 2;
    };
    return std::min(end(from), end(to));
}

// A triangle's signed distance, approximated by its three half-planes (exact enough at icon size).
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [&](float x0, float y0, float x1, float y1) {
        // The normal points to the right of the walk from the first corner to the second, so the
        // inside is negative when the corners run counter-clockwise. For the ad badge's left edge,
        // from (-12, 18) to (-12, -18), the origin gives 12 * -36 / 36 = -12.
        const float nx = y1 - y0, ny = x0 - x1, length = std::hypot(nx, ny);
        return ((x - x0) * nx + (y - y0) * ny) / length;
    };
    const float d = std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    return d;
}

float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, and the maximum keeps only what lies in both. At the
// centre of the ad badge's frame the boxes give -42 and -32, so max(-42, 32) = 32: outside, and
// the frame is hollow.
float Subtract(float a, float b) { return std::max(a, -b); }

// Built at first use, so registering does not depend on the order in which statics are set up. The
// transparent comparison lets Find search by string_view without making a string.
std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& Registered() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    return sprites;
}

// A setting with the right name but another type is passed over, and a new one is added. The theme
// owns the result, so the pointer is good only while the theme keeps that setting.
themes::ThemeStringKeysSetting* SettingNamed(themes::ThemeSettings& theme, std::string_view name) {
    for (const auto& setting : theme.Settings)
        if (setting && setting->SettingName() == name)
            if (auto* keyed = dynamic_cast<themes::ThemeStringKeysSetting*>(setting.get())) return keyed;
    auto added = std::make_shared<themes::ThemeStringKeysSetting>(std::string(name));
    theme.Settings.push_back(added);
    return added.get();
}

}  // namespace

std::shared_ptr<engine::Sprite> RewardedSprites::PopupBackground() {
    static const auto sprite = engine::SpriteFactory::RoundedRect(128, 128, 40, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::ButtonBackground() {
    static const auto sprite = engine::SpriteFactory::RoundedRect(96, 96, 30, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::AdBadge() {
    static const auto sprite = Draw("rw_ad_badge", [](float x, float y) {
        const float frame = Subtract(Box(x, y, 0, 0, 56, 42, 12), Box(x, y, 0, 0, 46, 32, 6));
        return Union(frame, Triangle(x, y, -12, 18, -12, -18, 20, 0));
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Wifi() {
    static const auto sprite = Draw("rw_wifi", [](float x, float y) {
        const float cy = -34;
        float d = Circle(x, y, 0, cy, 8);
        // Arc is centred on the origin, so y is shifted to put the arcs around the dot. The sweep
        // from 45 to 135 degrees opens upwards.
        for (float r : {30.0f, 52.0f, 74.0f}) d = Union(d, Arc(x, y - cy, r, 11, 45, 135));
        // The stroke through the mark, with a gap that parts it from the arcs.
        const float stroke = Segment(x, y, -48, 50, 48, -50, 10);
        // The wide cut must come before the thin stroke is added, or it would remove the stroke
        // too. Widths 26 and 10 leave a gap of 8 on each side.
        return Union(Subtract(d, Segment(x, y, -48, 50, 48, -50, 26)), stroke);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Spinner() {
    // The quarter from 270 to 360 degrees, at the lower right, stays open; a full ring would show
    // no turning.
    static const auto sprite = Draw("rw_spinner", [](float x, float y) { return Arc(x, y, 48, 12, 0, 270); });
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Cross() {
    static const auto sprite = Draw("rw_cross", [](float x, float y) {
        return Union(Segment(x, y, -36, 36, 36, -36, 12), Segment(x, y, -36, -36, 36, 36, 12));
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::NoAdBase() { return Disc(); }

std::shared_ptr<engine::Sprite> RewardedSprites::NoAdContent() {
    static const auto sprite = Draw("rw_noad_content", [](float x, float y) {
        const float screen = Subtract(Box(x, y, 0, 6, 40, 28, 8), Box(x, y, 0, 6, 31, 19, 3));
        const float stand = Union(Segment(x, y, 0, -22, 0, -32, 8), Segment(x, y, -16, -34, 16, -34, 8));
        const float stroke = Segment(x, y, -38, 40, 38, -40, 8);
        // Cut first and stroke after, as in the wifi mark; here the gap is (20 - 8) / 2 = 6 on
        // each side.
        return Union(Subtract(Union(screen, stand), Segment(x, y, -38, 40, 38, -40, 20)), stroke);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Disc() {
    static const auto sprite = engine::SpriteFactory::Circle(128, Color::White());
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Hint() {
    static const auto sprite = Draw(
        "rw_hint",
        [](float x, float y) {
            // The glint below is shifted by the same 14 to share this centre; move both together.
            const float glass = Circle(x, y, 0, 14, 36);
            const float neck = Box(x, y, 0, -28, 18, 14, 4);
            const float base = Union(Box(x, y, 0, -46, 14, 5, 4), Box(x, y, 0, -56, 9, 4, 4));
            // A glint on the glass, cut out.
            return Subtract(Union(Union(glass, neck), base), Arc(x, y - 14, 24, 6, 100, 160));
        },
        kItemPictureScale);
    return sprite;
}

std::shared_ptr<engine::Sprite> RewardedSprites::Swap() {
    static const auto sprite = Draw(
        "rw_swap",
        [](float x, float y) {
            const float top = Union(Segment(x, y, -44, 20, 30, 20, 12), Triangle(x, y, 24, 40, 24, 0, 52, 20));
            const float bottom =
                Union(Segment(x, y, 44, -20, -30, -20, 12), Triangle(x, y, -24, 0, -24, -40, -52, -20));
            return Union(top, bottom);
        },
        kItemPictureScale);
    return sprite;
}

// A later call under the same name replaces the earlier sprite. A theme's sprite of that name
// still comes first in Find.
void RewardedSprites::Register(std::string name, std::shared_ptr<engine::Sprite> sprite) {
    Registered()[std::move(name)] = std::move(sprite);
}

// An empty name, or one that no source knows, gives null. A registered entry is returned as it is,
// so a null registered as "hint" hides the built-in picture.
std::shared_ptr<engine::Sprite> RewardedSprites::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    themes::SpritePtr themed;
    if (themes::ThemeManager::GetSpriteStatic(std::string(name), themed) && themed) return themed;
    const auto& registered = Registered();
    if (const auto found = registered.find(name); found != registered.end()) return found->second;
    if (name == "hint") return Hint();
    if (name == "swap") return Swap();
    return nullptr;
}

// Can be run again without adding twice: the second run finds the sprite the first one added. A
// theme that brings its own background keeps it, and empty theme entries are skipped.
void RewardedSprites::Install(const themes::ThemesCatalog& catalog) {
    const std::string key(ToString(RewardedThemeSpritesKey::rw_popup_bg));
    for (const auto& theme : catalog.Themes) {
        if (!theme) continue;
        themes::ThemeStringKeysSetting* setting = SettingNamed(*theme, ThemeSettingRewarded::Name);
        themes::SpritePtr existing;
        if (setting->GetSprite(key, existing) && existing) continue;
        setting->Sprites().emplace_back(key, PopupBackground(), 1.0f);
    }
}

// Also falls back to the drawn background when the theme lookup succeeds but hands over an empty
// sprite, so it does not depend on Install having run.
std::shared_ptr<engine::Sprite> RewardedSprites::ThemedPopupBackground() {
    themes::SpritePtr sprite;
    if (themes::ThemeManager::GetSpriteStatic(std::string(ToString(RewardedThemeSpritesKey::rw_popup_bg)), sprite) &&
        sprite)
        return sprite;
    return PopupBackground();
}

}  // namespace rewarded
