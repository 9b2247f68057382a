#pragma once

#include "modules/core/DI/QInitializeBase.hpp"

namespace game {

// The app's touch input: multi-touch off, and whether the screen is being touched.
class InputController final : public core::QInitializeBase {
public:
    // The primary pointer (the mouse button, or the first touch) is held.
    static bool IsTouchingScreen();
    static bool IsNotTouchingScreen() { return !IsTouchingScreen(); }

protected:
    void OnInitialize() override;
};

}  // namespace game
