#pragma once

#include <string>

namespace core {

// The screen orientations a device class may turn to.
struct DeviceSettings {
    bool Portrait = false;
    bool PortraitUpsideDown = false;
    bool LandscapeLeft = false;
    bool LandscapeRight = false;

    // True when the device may turn between at least two orientations.
    bool IsAnyRotations() const;
    // {"p":True,"pud":False,"le":False,"lr":False}
    std::string ToString() const;

    friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;
};

}  // namespace core
