#pragma once

#include <climits>

#include "modules/core/Screen/ISafeAreaDetector.hpp"

namespace core {

// The engine's safe area, refreshed at most every `frameUpdateInterval` frames or whenever the
// screen width changes. Short screens that report no top inset get a fixed top band for the
// status bar. Not installed by default.
class SafeAreaDetectorIos : public ISafeAreaDetector {
public:
    explicit SafeAreaDetectorIos(int frameUpdateInterval = 60, int iphone5TopSafeSpace = 32)
        : _iphone5TopSafeSpace(iphone5TopSafeSpace), _frameUpdateInterval(frameUpdateInterval) {}

    bool PauseSafeAreaUpdate() const override { return pauseSafeAreaUpdate_; }
    void SetPauseSafeAreaUpdate(bool pause) override { pauseSafeAreaUpdate_ = pause; }

    engine::Rect SafeArea(bool force) override;
    engine::Rect SafeAreaWithoutKeyboard() override { return SafeArea(true); }

private:
    int _iphone5TopSafeSpace;
    int _frameUpdateInterval;
    engine::Rect _safeAreaCached{};
    int _lastUpdatedFrame = INT_MIN;
    int _lastUpdatedWidth = 0;
    bool pauseSafeAreaUpdate_ = false;
};

}  // namespace core
