#pragma once

#include <climits>

#include "engine/android/JavaBridge.hpp"
#include "modules/core/Screen/ISafeAreaDetector.hpp"

namespace core {

// The safe area from the core plugin: the status bar at the top and a fixed band of points at
// the bottom (for the navigation bar). The plugin is asked again at most every
// `frameUpdateInterval` frames, or whenever the screen height changes.
class SafeAreaDetectorAndroid : public ISafeAreaDetector {
public:
    // Binds the plugin class and its three methods; a missing class or method raises the bridge's
    // error.
    SafeAreaDetectorAndroid(int safePointsBottom, int frameUpdateInterval);

    bool PauseSafeAreaUpdate() const override { return pauseSafeAreaUpdate_; }
    void SetPauseSafeAreaUpdate(bool pause) override { pauseSafeAreaUpdate_ = pause; }

    // A refresh the plugin fails records nothing, so the next query asks again.
    engine::Rect SafeArea(bool force) override;
    // Asks the plugin now, whatever the pause and the cache say.
    engine::Rect SafeAreaWithoutKeyboard() override;

private:
    int _safePointsBottom;
    int _frameUpdateInterval;
    engine::android::JavaClass _javaClass;
    int _lastUpdatedFrame = INT_MIN;
    int _lastUpdatedHeight = 0;
    int _top = 0;
    int _bottom = 0;
    engine::android::JavaMethodId _getStatusBarHeight;
    engine::android::JavaMethodId _pointsToPixels;
    engine::android::JavaMethodId _getKeyboardHeight;
    bool pauseSafeAreaUpdate_ = false;
};

}  // namespace core
