/*
 * Keeps the caller's callback and gives the platform listener a lambda bound to this object, so
 * each notice passes through OnOrientationChanged. A non-empty callback also marks a live
 * subscription, which the destructor tests.
 */
#include "modules/core/Screen/DeviceOrientationListener.hpp"

#include "modules/core/Screen/DeviceOrientationListenerAndroid.hpp"

namespace core {

DeviceOrientationListener::DeviceOrientationListener()
    : _implementation(std::make_shared<DeviceOrientationListenerAndroid>()) {}

DeviceOrientationListener::~DeviceOrientationListener() {
    if (!_callback) return;
    // Destructors are noexcept by default, so an exception escaping here would end the program.
    try {
        _implementation->Unsubscribe();
    } catch (...) {
        // The plugin is gone; nothing is left to call us.
    }
}

void DeviceOrientationListener::Subscribe(Callback callback) {
    _callback = std::move(callback);
    try {
        _implementation->Subscribe(
            [this](engine::ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    } catch (...) {
        // Cleared so the destructor does not try to leave a subscription that failed.
        _callback = nullptr;
        throw;
    }
}

void DeviceOrientationListener::Unsubscribe() {
    _implementation->Unsubscribe();
    _callback = nullptr;
}

void DeviceOrientationListener::OnOrientationChanged(engine::ScreenOrientation orientation) {
    // Runs a copy, so the callback may unsubscribe, which empties the member, while it is still
    // executing.
    if (Callback callback = _callback) callback(orientation);
}

}  // namespace core
