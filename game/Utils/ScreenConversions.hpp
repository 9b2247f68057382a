#pragma once

namespace game {

// Screen points (1/160 inch), pixels and millimetres at the screen's density. A screen that
// reports no density counts as 72 dpi.
class ScreenConversions {
public:
    ScreenConversions() = delete;

    static float Dpi();
    static float PointsToPixels(float points);
    // The points as a share of the screen's height or width in pixels.
    static float PointsToScreenViewportHeight(int points);
    static float PointsToScreenViewportWidth(int points);
    static float PixelsToPoints(float pixels);
    static float PixelsToMillimeters(float pixels);

private:
    static constexpr float _DefaultDpi = 72.0f;
    static constexpr float _OnePointInInch = 0.00625f;
    static constexpr float _MmInOneInch = 25.4f;
};

}  // namespace game
