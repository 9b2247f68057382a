/*
 * Every conversion works from the density the screen reports at the time of the call, so nothing
 * here is cached.
 */
#include "game/Utils/ScreenConversions.hpp"

#include "engine/core/Screen.hpp"

namespace game {

float ScreenConversions::Dpi() {
    const float dpi = engine::Screen::dpi();
    return dpi == 0 ? _DefaultDpi : dpi;
}

// At 320 dpi, 10 points give 320 * 10 * 0.00625 = 20 pixels.
float ScreenConversions::PointsToPixels(float points) { return Dpi() * points * _OnePointInInch; }

float ScreenConversions::PointsToScreenViewportHeight(int points) {
    // The result is a fraction: 20 pixels on a height of 1000 give 0.02.
    return PointsToPixels(static_cast<float>(points)) / static_cast<float>(engine::Screen::height());
}

float ScreenConversions::PointsToScreenViewportWidth(int points) {
    return PointsToPixels(static_cast<float>(points)) / static_cast<float>(engine::Screen::width());
}

float ScreenConversions::PixelsToPoints(float pixels) {
    const float dpi = engine::Screen::dpi();
    // 72 dpi × 1/160 inch.
    return dpi == 0 ? pixels / 0.45f : pixels / (dpi * _OnePointInInch);
}

float ScreenConversions::PixelsToMillimeters(float pixels) { return pixels * _MmInOneInch / Dpi(); }

}  // namespace game
