#pragma once

#include "modules/core/Screen/ISafeAreaDetector.hpp"

namespace core {

// Answers the engine's own safe area for both queries. Not installed by default.
class SafeAreaDetectorEngine : public ISafeAreaDetector {
public:
    bool PauseSafeAreaUpdate() const override { return PauseSafeAreaUpdate_; }
    void SetPauseSafeAreaUpdate(bool pause) override { PauseSafeAreaUpdate_ = pause; }

    engine::Rect SafeArea(bool force) override;
    engine::Rect SafeAreaWithoutKeyboard() override;

private:
    bool PauseSafeAreaUpdate_ = false;
};

}  // namespace core
