#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace dailychallenge {

// Small helpers the module's screens share.
struct DailyChallengeUtils {
    DailyChallengeUtils() = delete;

    // Downloaded images larger than these give no texture.
    static constexpr std::size_t MaxEncodedImageBytes = std::size_t{16} << 20;
    static constexpr int MaxImageSide = 4096;

    // Kills the tween or sequence (completing it when asked) only when it exists and is still active.
    static void SafeKill(engine::TweenBase& tween, bool complete);

    // PNG or JPEG bytes; none for anything else, broken or too large.
    static std::shared_ptr<engine::Texture> ToTexture(std::span<const std::uint8_t> bytes);
    // PVR v3 bytes; none on any error of the reader.
    static std::shared_ptr<engine::Texture> ToTexturePvr(std::span<const std::uint8_t> bytes,
                                                         engine::FilterMode filterMode);
    static std::shared_ptr<engine::Sprite> ToSprite(std::span<const std::uint8_t> bytes, bool isPvr, float ppu);
    static std::shared_ptr<engine::Sprite> ToSprite(const std::shared_ptr<engine::Texture>& texture, float ppu);
    // Every ":" becomes "_".
    static std::string ToDateTimeStringNormalized(std::string dateTimeStringOriginal);
    // A child of `parent` covering it in points, `unitsPerPoint` canvas units each: where the
    // shared elements, which are laid out in points, go on the module's screens.
    static engine::RectTransform* PointsLayer(engine::RectTransform& parent, float unitsPerPoint);
    // How far, in canvas units of the canvas holding `inside`, the screen's top bars and cut-outs
    // reach down: 0 without a canvas, a screen or an inset.
    static float SafeAreaTopInset(const engine::RectTransform& inside);
    // The current language's font of `style` on `label` when the font controller has one: the
    // font, its spacing, and its size times `unitsPerSize` (the template's scale) as the size and
    // the largest auto size. False, with the label untouched, without a controller or a font.
    static bool ApplyFontStyle(engine::Label* label, localization::ProjectFontStyle style, float unitsPerSize);
};

}  // namespace dailychallenge
