#pragma once

#include "engine/core/Math.hpp"

namespace game {

// The room an adaptive banner is expected to take at the bottom of the screen: the larger of
// the 32:5 strip over the screen's width and the smallest banner, with a gap below it.
class AdaptiveBannerCalculator {
public:
    static constexpr int BottomPaddingAndroid = 16;    // gap below the banner, in points
    static constexpr int BannerHeightTabletPt = 90;    // banner room on tablets, in canvas units
    static constexpr float DefaultDpi = 160.0f;        // one point per pixel
    static constexpr int MinBannerHeightPt = 50;       // smallest banner, in points
    static constexpr int BannerAspectRatioWidth = 32;  // the banner's 32:5 ratio
    static constexpr int BannerAspectRatioHeight = 5;

    // x 0, width 1; y from the bottom, above the gap; all as fractions of the screen.
    static engine::Rect GetAdaptiveBannerNormalizedRect();
    static float GetAdaptiveBannerNormalizedHeight();
    // Rounded up to whole pixels.
    static int PointsToPixels(float pt);
    // Pixels per point; 1 for a screen that reports no density.
    static float GetScale();
    static float GetDpi();
};

}  // namespace game
