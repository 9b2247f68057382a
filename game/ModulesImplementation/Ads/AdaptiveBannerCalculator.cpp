/*
 * Works out how much of the screen a bottom banner takes, as fractions of the screen size. Points
 * become pixels through the screen density, and the pixel height is divided by the screen height.
 */
#include "game/ModulesImplementation/Ads/AdaptiveBannerCalculator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.hpp"

namespace game {

float AdaptiveBannerCalculator::GetDpi() { return engine::Screen::dpi(); }

float AdaptiveBannerCalculator::GetScale() {
    const float dpi = GetDpi();
    // An unknown density reported as 0 gives a scale of 1, so one point counts as one pixel.
    return dpi != 0 ? dpi / DefaultDpi : 1.0f;
}

// Rounds up: 33 points at scale 1.5 give 49.5, hence 50 pixels.
int AdaptiveBannerCalculator::PointsToPixels(float pt) { return static_cast<int>(std::ceil(pt * GetScale())); }

float AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedHeight() {
    const int height = engine::Screen::height();
    // A screen of no height has no banner room rather than an endless one.
    if (height <= 0) return 0;
    const int byRatio = BannerAspectRatioHeight * (engine::Screen::width() / BannerAspectRatioWidth);
    const int pixels = std::max(byRatio, PointsToPixels(static_cast<float>(MinBannerHeightPt)));
    return static_cast<float>(pixels) / static_cast<float>(height);
}

engine::Rect AdaptiveBannerCalculator::GetAdaptiveBannerNormalizedRect() {
    const int screenHeight = engine::Screen::height();
    const float height = GetAdaptiveBannerNormalizedHeight();
    const float gap = screenHeight > 0 ? static_cast<float>(PointsToPixels(static_cast<float>(BottomPaddingAndroid))) /
                                             static_cast<float>(screenHeight)
                                       : 0.0f;
    // With height 0.1 and gap 0.02 the strip starts at 0.88 and ends at 0.98.
    return {0.0f, 1.0f - height - gap, 1.0f, height};
}

}  // namespace game
