/*
 * Looks at the model name first, so the aspect decides only for models without "iPad" in their
 * name.
 */
#include "modules/core/Screen/DeviceTypeDetectorIos.hpp"

namespace core {

TypeOfMobileDevice DeviceTypeDetectorIos::GetDeviceType(float aspect) {
    if (deviceModel_.find("iPad") != std::string::npos) return TypeOfMobileDevice::Tablet;
    if (aspect > 1.9f) return TypeOfMobileDevice::PhoneX;
    if (aspect > 1.778f) return TypeOfMobileDevice::Phone;
    return TypeOfMobileDevice::Phone5;
}

}  // namespace core
