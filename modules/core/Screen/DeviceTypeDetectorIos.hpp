#pragma once

#include <string>

#include "modules/core/Screen/IDeviceTypeDetector.hpp"

namespace core {

// The classification for devices that name their model: a tablet by its model name, phones by
// aspect alone. Not installed by default.
class DeviceTypeDetectorIos : public IDeviceTypeDetector {
public:
    explicit DeviceTypeDetectorIos(std::string deviceModel) : deviceModel_(std::move(deviceModel)) {}

    TypeOfMobileDevice GetDeviceType(float aspect) override;

private:
    std::string deviceModel_;
};

}  // namespace core
