#pragma once

#include "engine/core/Math.hpp"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

const char* ToString(ScreenOrientation orientation);

// How long the device waits, without input, before it dims and locks the screen: seconds, or one
// of the two special values.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen the app draws on: the window on the desktop, a chosen size headless. The device
// orientation follows the shape (landscape when the height is below the width).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetDpi(float dpi);

    // Resizes the screen; the safe area follows unless one was set explicitly.
    static void SetResolution(int width, int height);

    // The part of the screen free of bars and cut-outs, in pixels from the bottom-left corner.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();

    // The orientation the app asks for (`AutoRotation` lets the device turn).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // The way the device is held now, from the screen's shape.
    static ScreenOrientation deviceOrientation();

    // `SleepTimeout::SystemSetting` until the app asks for something else.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static bool autorotateToPortrait;
    static bool autorotateToPortraitUpsideDown;
    static bool autorotateToLandscapeLeft;
    static bool autorotateToLandscapeRight;
};

}  // namespace engine
