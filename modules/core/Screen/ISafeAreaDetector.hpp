#pragma once

#include "base/Object.hpp"
#include "engine/core/Math.hpp"

namespace core {

// Which part of the screen is free of the status bar, cut-outs, the navigation bar and (for the
// keyboard query) the soft keyboard. Rectangles are in screen pixels from the bottom-left corner.
class ISafeAreaDetector : public virtual base::Object {
public:
    // While set, `SafeArea(false)` keeps answering the last values it computed.
    virtual bool PauseSafeAreaUpdate() const = 0;
    virtual void SetPauseSafeAreaUpdate(bool pause) = 0;

    virtual engine::Rect SafeArea(bool force) = 0;
    virtual engine::Rect SafeAreaWithoutKeyboard() = 0;
};

}  // namespace core
