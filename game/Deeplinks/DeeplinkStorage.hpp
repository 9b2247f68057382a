#pragma once

#include <functional>
#include <string>

namespace game {

// The last deep link read from the native side.
class DeeplinkStorage {
public:
    void Initialize() {}
    // The native side never activates a link by itself, so the action is not kept.
    void Subscribe(std::function<void()>) {}

    // Reads the native pending link and keeps it.
    const std::string& GetDeeplink();
    // Resets the native link and forgets the kept one.
    void ClearDeepLink();

private:
    std::string deeplink_;
};

}  // namespace game
