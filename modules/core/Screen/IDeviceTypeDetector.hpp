#pragma once

#include "base/Object.hpp"
#include "modules/core/Screen/TypeOfMobileDevice.hpp"

namespace core {

// Classifies the device from the screen's aspect (long side / short side, at least 1).
class IDeviceTypeDetector : public virtual base::Object {
public:
    virtual TypeOfMobileDevice GetDeviceType(float aspect) = 0;
};

}  // namespace core
