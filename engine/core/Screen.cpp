/*
 * Keeps the screen's size, density, safe area, orientation and sleep timeout in one function-local
 * state that the static accessors read and write. The setters only record values, and the safe
 * area and device orientation are worked out from the current size when asked for.
 */
#include "engine/core/Screen.hpp"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    // Empty means the safe area is the whole screen.
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = false;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

const char* ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
        case ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

int Screen::width() { return TheState().width; }
int Screen::height() { return TheState().height; }
float Screen::dpi() { return TheState().dpi; }
// The order of the arguments matters: with 0 first, a value that is not a number also gives 0.
void Screen::SetDpi(float dpi) { TheState().dpi = std::max(0.0f, dpi); }

void Screen::SetResolution(int width, int height) {
    // Neither side drops below one pixel: a request for 0 by -5 gives 1 by 1.
    TheState().width = std::max(1, width);
    TheState().height = std::max(1, height);
}

Rect Screen::safeArea() {
    const State& state = TheState();
    return state.safeArea.value_or(Rect{0, 0, static_cast<float>(state.width), static_cast<float>(state.height)});
}

// Stored as given, without clipping to the screen, and kept through later resizes until
// ClearSafeArea.
void Screen::SetSafeArea(const Rect& area) { TheState().safeArea = area; }
void Screen::ClearSafeArea() { TheState().safeArea.reset(); }

int Screen::sleepTimeout() { return TheState().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { TheState().sleepTimeout = timeout; }

ScreenOrientation Screen::orientation() { return TheState().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { TheState().orientation = orientation; }

ScreenOrientation Screen::deviceOrientation() {
    // A square screen counts as portrait, and landscape is always reported as LandscapeLeft.
    return TheState().height < TheState().width ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace engine
