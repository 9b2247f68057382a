#pragma once

#include "modules/core/Screen/IDeviceTypeProvider.hpp"

namespace core {

class DeviceTypeProvider : public IDeviceTypeProvider {
public:
    // True when the device class has the Tablet bit.
    bool IsTablet() override;
};

}  // namespace core
