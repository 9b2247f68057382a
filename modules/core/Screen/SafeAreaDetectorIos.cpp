/*
 * Serves a cached rectangle and re-reads the engine's safe area when forced, or, while not paused,
 * when the frame interval has passed or the width has changed.
 */
#include "modules/core/Screen/SafeAreaDetectorIos.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

namespace core {

engine::Rect SafeAreaDetectorIos::SafeArea(bool force) {
    if (!pauseSafeAreaUpdate_ || force) {
        const int frame = engine::Time::frameCount();
        const int width = engine::Screen::width();
        // Unsigned subtraction wraps where a signed one could overflow. Against the initial
        // INT_MIN, frame 10 gives a large negative count, so the first unforced refresh comes from
        // the width differing from 0.
        const auto framesPassed = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) -
                                                            static_cast<std::uint32_t>(_lastUpdatedFrame));
        if (force || framesPassed > _frameUpdateInterval || width != _lastUpdatedWidth) {
            const int height = engine::Screen::height();
            engine::Rect area = engine::Screen::safeArea();
            // The oldest short phones report the whole screen as safe, yet their status bar
            // covers the top.
            if (height <= 1136 && std::fabs(area.height - static_cast<float>(height)) < 0.1f)
                area = engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height - _iphone5TopSafeSpace)};
            _safeAreaCached = area;
            _lastUpdatedFrame = frame;
            _lastUpdatedWidth = width;
        }
    }
    // While paused and never forced, this is still the empty initial rectangle.
    return _safeAreaCached;
}

}  // namespace core
