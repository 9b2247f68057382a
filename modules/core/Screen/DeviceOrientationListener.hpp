#pragma once

#include <memory>

#include "modules/core/Screen/IDeviceOrientationListener.hpp"

namespace core {

// The platform's orientation listener behind one object; this build runs the Android one.
class DeviceOrientationListener : public IDeviceOrientationListener {
public:
    DeviceOrientationListener();
    // Leaves the platform listener if still subscribed, so it never calls a destroyed object.
    ~DeviceOrientationListener() override;

    void Subscribe(Callback callback) override;
    void Unsubscribe() override;

private:
    void OnOrientationChanged(engine::ScreenOrientation orientation);

    std::shared_ptr<IDeviceOrientationListener> _implementation;
    Callback _callback;
};

}  // namespace core
