#pragma once

#include <functional>

#include "base/Object.hpp"
#include "engine/core/Screen.hpp"

namespace core {

// Tells when the device has turned. One subscriber at a time.
class IDeviceOrientationListener : public virtual base::Object {
public:
    using Callback = std::function<void(engine::ScreenOrientation)>;

    virtual void Subscribe(Callback callback) = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace core
