#pragma once

#include "modules/core/Screen/IDeviceTypeDetector.hpp"

namespace core {

// Tablets by a squarish aspect or a large physical diagonal, phones by how tall they are.
class DeviceTypeDetectorCommon : public IDeviceTypeDetector {
public:
    TypeOfMobileDevice GetDeviceType(float aspect) override;
};

}  // namespace core
