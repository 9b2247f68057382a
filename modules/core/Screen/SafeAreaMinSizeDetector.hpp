#pragma once

#include <map>
#include <memory>
#include <utility>

#include "modules/core/Screen/ISafeAreaDetector.hpp"

namespace core {

// Wraps a detector and keeps, per screen size, the smallest-height safe area it has answered
// whose shape matches the screen's orientation. During a rotation the platform can briefly
// report the old orientation's area; that answer is passed on once but never remembered, and
// the remembered one is answered instead when there is one.
class SafeAreaMinSizeDetector : public ISafeAreaDetector {
public:
    // Raises an argument error for a null detector.
    explicit SafeAreaMinSizeDetector(std::shared_ptr<ISafeAreaDetector> safeAreaDetector);

    bool PauseSafeAreaUpdate() const override { return _safeAreaDetector->PauseSafeAreaUpdate(); }
    void SetPauseSafeAreaUpdate(bool pause) override { _safeAreaDetector->SetPauseSafeAreaUpdate(pause); }

    engine::Rect SafeArea(bool force) override;
    engine::Rect SafeAreaWithoutKeyboard() override { return _safeAreaDetector->SafeAreaWithoutKeyboard(); }

private:
    std::map<std::pair<int, int>, engine::Rect> _safeAreas;
    std::shared_ptr<ISafeAreaDetector> _safeAreaDetector;
};

}  // namespace core
