/*
 * Asks static Java methods for the heights of the bars and the keyboard and subtracts them from
 * the screen. SafeArea keeps the top and bottom insets between refreshes, while
 * SafeAreaWithoutKeyboard asks Java on each call and leaves those stored values alone.
 */
#include "modules/core/Screen/SafeAreaDetectorAndroid.hpp"

#include <cstdint>

#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

namespace core {

// The method IDs are looked up through _javaClass, so it must stay declared before them: members
// are initialised in declaration order.
SafeAreaDetectorAndroid::SafeAreaDetectorAndroid(int safePointsBottom, int frameUpdateInterval)
    : _safePointsBottom(safePointsBottom),
      _frameUpdateInterval(frameUpdateInterval),
      _javaClass(engine::android::kCoreEngineUtilsClass),
      _getStatusBarHeight(_javaClass.GetStaticMethodID("GetStatusBarHeight", "()I")),
      _pointsToPixels(_javaClass.GetStaticMethodID("PointsToPixels", "(I)I")),
      _getKeyboardHeight(_javaClass.GetStaticMethodID("GetKeyboardHeight", "()I")) {}

engine::Rect SafeAreaDetectorAndroid::SafeArea(bool force) {
    if (!pauseSafeAreaUpdate_ || force) {
        const int frame = engine::Time::frameCount();
        const int height = engine::Screen::height();
        // Frame numbers may wrap; the difference is taken modulo 2^32, as the counter runs.
        const auto framesPassed = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) -
                                                            static_cast<std::uint32_t>(_lastUpdatedFrame));
        const bool heightChanged = height != _lastUpdatedHeight;
        // With an interval of 10 and a last update at frame 100, frame 110 still uses the stored
        // insets and frame 111 refreshes them; a new height refreshes at once.
        if (force || framesPassed > _frameUpdateInterval || heightChanged) {
            const int top = _javaClass.CallStatic<int>(_getStatusBarHeight);
            // The bottom band only changes with the screen (its density is fixed), so it is not
            // asked for on every refresh.
            const int bottom = heightChanged ? _javaClass.CallStatic<int>(_pointsToPixels, _safePointsBottom) : _bottom;
            // Stored only after the Java calls have returned, so if one throws, the old insets and
            // frame number stay together.
            _top = top;
            _bottom = bottom;
            _lastUpdatedFrame = frame;
            _lastUpdatedHeight = height;
        }
    }
    // The screen size is read afresh even while paused; only the insets are held back.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Height 2000 with top 80 and bottom 60 gives y 60 and height 1860.
    return engine::Rect{0, static_cast<float>(_bottom), width, height - static_cast<float>(_top + _bottom)};
}

engine::Rect SafeAreaDetectorAndroid::SafeAreaWithoutKeyboard() {
    const int statusBar = _javaClass.CallStatic<int>(_getStatusBarHeight);
    const int keyboard = _javaClass.CallStatic<int>(_getKeyboardHeight);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The keyboard takes the place of the bottom band: status bar 80 and keyboard 700 on a height
    // of 2000 give y 700 and height 1220.
    return engine::Rect{0, static_cast<float>(keyboard), width, height - static_cast<float>(statusBar + keyboard)};
}

}  // namespace core
