/*
 * Builds a set of white sprites for square and rounded shapes and puts the right one on an image.
 * The asset side turns a corner radius and a pixel density, taken from JSON or from built-in
 * numbers, into textures once, and elements then share them. The element side picks a sprite by
 * its rounding value and sets the image's slicing, density multiplier and scale to match. A
 * bottom-rounded shape has no sprite of its own: it is the top-rounded one flipped.
 */
#include "game/UI/Elements/ZellRoundedUiElement.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {

constexpr float kMaxRadius = 128;
constexpr float kMaxPixelsPerUnit = 4;
// The corner in texture pixels: a settings file may not make the sprites' textures huge.
constexpr int kMaxRadiusPixels = 256;

// A shape rounded at its top corners only: the top half of a rounded rectangle twice as tall,
// sliced so the corners keep their size at any height.
std::shared_ptr<engine::Sprite> TopRounded(int radiusPixels, float pixelsPerUnit) {
    // The 4 extra pixels leave a stretchable middle between the corners. A radius of 32 gives a
    // side of 68 and a whole shape of 68 by 136, of which the half from row 68 up is kept; the
    // side borders of 33 then leave 2 columns to stretch.
    const int side = radiusPixels * 2 + 4;
    auto whole =
        engine::SpriteFactory::RoundedRect(side, side * 2, static_cast<float>(radiusPixels), engine::Color::White());
    const float edge = static_cast<float>(radiusPixels + 1);
    // Texture rows run from the bottom: the upper half holds the rounded corners.
    return engine::Sprite::Create(
        whole->texture(), engine::Rect{0, static_cast<float>(side), static_cast<float>(side), static_cast<float>(side)},
        {0.5f, 0.5f}, pixelsPerUnit, {edge, 1, edge, edge});
}

// Wraps the factory's texture in a new sprite to set its pixels per unit, keeping the border the
// factory worked out for slicing.
std::shared_ptr<engine::Sprite> AroundRounded(int radiusPixels, float pixelsPerUnit) {
    const int side = radiusPixels * 2 + 4;
    auto sprite =
        engine::SpriteFactory::RoundedRect(side, side, static_cast<float>(radiusPixels), engine::Color::White());
    return engine::Sprite::Create(sprite->texture(), pixelsPerUnit, sprite->border());
}

}  // namespace

// Fits the values in silently where Parse reports an error: 16 at density 2 gives a 32-pixel
// corner, while 200 at density 4 would give 800 and is cut to 256. The inner clamp runs before the
// rounding so that a huge product still fits an int.
std::shared_ptr<ZellRoundedUiElementAsset> ZellRoundedUiElementAsset::Create(float cornerRadius, float pixelsPerUnit) {
    auto asset = std::make_shared<ZellRoundedUiElementAsset>();
    asset->CornerRadius = cornerRadius;
    asset->PixelsPerUnit = pixelsPerUnit;
    // The sprites are drawn at `pixelsPerUnit` pixels a canvas unit, which the images' multiplier
    // undoes, so the corners stay smooth on a scaled canvas.
    const int radiusPixels = std::clamp(
        static_cast<int>(std::lround(std::clamp(cornerRadius * pixelsPerUnit, 1.0f, 1e6f))), 1, kMaxRadiusPixels);
    asset->PixelSprite = engine::Sprite::White();
    // Both shapes are made at a fixed 100 pixels per unit; the asset's own density only sets the
    // corner's size in pixels here, and the image's multiplier later.
    asset->RoundedTopSprite = TopRounded(radiusPixels, 100);
    asset->RoundedAroundSprite = AroundRounded(radiusPixels, 100);
    return asset;
}

// A missing key takes its default, 16 or 2, and unknown keys are ignored. A key that is present
// but not a number, not above zero or over its limit fails the whole parse, with `name` at the
// front of the message.
base::Result<std::shared_ptr<ZellRoundedUiElementAsset>> ZellRoundedUiElementAsset::Parse(std::string_view json,
                                                                                          std::string_view name) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(std::string(name) + ": not a JSON object");
    auto number = [&](const char* key, float fallback, float max) -> base::Result<float> {
        const auto found = root.find(key);
        if (found == root.end()) return fallback;
        if (!found->is_number()) return base::Fail(std::string(name) + ": \"" + key + "\" is not a number");
        const double value = found->get<double>();
        if (!std::isfinite(value) || value <= 0 || value > static_cast<double>(max))
            return base::Fail(std::string(name) + ": \"" + key + "\" is outside (0, " +
                              std::to_string(static_cast<int>(max)) + "]");
        return static_cast<float>(value);
    };
    auto radius = number("CornerRadius", 16, kMaxRadius);
    if (!radius) return std::unexpected(radius.error());
    auto ppu = number("PixelsPerUnit", 2, kMaxPixelsPerUnit);
    if (!ppu) return std::unexpected(ppu.error());
    // Each value can be within its own limit while the product is not: 128 times 2 is exactly 256
    // and passes, 128 times 4 is 512 and fails.
    if (*radius * *ppu > static_cast<float>(kMaxRadiusPixels))
        return base::Fail(std::string(name) + ": \"CornerRadius\" times \"PixelsPerUnit\" is above " +
                          std::to_string(kMaxRadiusPixels) + " pixels");
    return Create(*radius, *ppu);
}

base::Result<std::shared_ptr<ZellRoundedUiElementAsset>> ZellRoundedUiElementAsset::Load(
    const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

const std::shared_ptr<ZellRoundedUiElementAsset>& ZellRoundedUiElementAsset::Shipped() {
    // The first call's outcome is kept for the whole run: after a failed read or parse the
    // fallback stays, and the file is not tried again.
    static const std::shared_ptr<ZellRoundedUiElementAsset> asset = [] {
        auto loaded = Load(engine::Application::ContentPath() / "settings" / "ZellRoundedUiElementAsset.json");
        return loaded ? *loaded : Create(16, 2);
    }();
    return asset;
}

void ZellRoundedUiElement::Awake() {
    if (_scriptableObject && _spriteBackground) Apply();
}

void ZellRoundedUiElement::SetRounding(ButtonRounding rounding) {
    const auto value = static_cast<std::int32_t>(rounding);
    // Checked before storing, so a rejected value leaves the current rounding in place.
    if (value < 0 || value > 3) throw base::ArgumentOutOfRangeException("rounding");
    _rounding = rounding;
    Apply();
}

void ZellRoundedUiElement::Apply() {
    // Checked again because SetRoundingWithoutApply stores its value unchecked.
    const auto value = static_cast<std::int32_t>(_rounding);
    if (value < 0 || value > 3) throw base::ArgumentOutOfRangeException("rounding");
    engine::Image* image = _spriteBackground.Get();
    const ZellRoundedUiElementAsset* asset = _scriptableObject.get();
    if (!image || !asset) return;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Vector3 scale{1, 1, 1};
    switch (_rounding) {
        case ButtonRounding::None: sprite = asset->PixelSprite; break;
        case ButtonRounding::Top: sprite = asset->RoundedTopSprite; break;
        case ButtonRounding::Bottom:
            sprite = asset->RoundedTopSprite;
            scale = {1, -1, 1};
            break;
        case ButtonRounding::Around: sprite = asset->RoundedAroundSprite; break;
    }
    image->SetType(engine::Image::Type::Sliced);
    image->SetSprite(std::move(sprite));
    image->SetPixelsPerUnitMultiplier(asset->PixelsPerUnit);
    // Set for every shape, so that going from Bottom to another one undoes the flip.
    if (engine::RectTransform* rect = image->rectTransform()) rect->SetLocalScale(scale);
}

}  // namespace game
