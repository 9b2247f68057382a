/*
 * Carries the seven colours of a result screen as one plain value that can be copied and compared.
 * It is filled either from the current theme through the static factory or by a caller with its
 * own palette, and it keeps no link to the source of its colours.
 */
#pragma once

#include "engine/render/Color.hpp"

namespace game {

// The colours of a configured result screen.
struct WinScreenColorsConfig {
    // Every colour starts as Clear, so a default-constructed config is fully defined before
    // anything fills it.
    engine::Color OverlayTop = engine::Color::Clear();
    engine::Color OverlayBottom = engine::Color::Clear();
    engine::Color BackgroundGradientTop = engine::Color::Clear();
    engine::Color BackgroundGradientMiddle = engine::Color::Clear();
    engine::Color BackgroundGradientBottom = engine::Color::Clear();
    engine::Color PreviewShadow = engine::Color::Clear();
    engine::Color ButtonFill = engine::Color::Clear();

    WinScreenColorsConfig() = default;
    WinScreenColorsConfig(engine::Color overlayTop, engine::Color overlayBottom, engine::Color backgroundGradientTop,
                          engine::Color backgroundGradientMiddle, engine::Color backgroundGradientBottom,
                          engine::Color previewShadow, engine::Color buttonFill)
        : OverlayTop(overlayTop),
          OverlayBottom(overlayBottom),
          BackgroundGradientTop(backgroundGradientTop),
          BackgroundGradientMiddle(backgroundGradientMiddle),
          BackgroundGradientBottom(backgroundGradientBottom),
          PreviewShadow(previewShadow),
          ButtonFill(buttonFill) {}

    // The current theme's result-screen colours; a key the theme lacks reads as transparent black.
    static WinScreenColorsConfig GetDefaultColorsConfig();

    // Defaulted, so it compares every field, and a colour added later is included without a change
    // here.
    friend bool operator==(const WinScreenColorsConfig&, const WinScreenColorsConfig&) = default;
};

}  // namespace game
