#include "modules/core/Screen/DeviceTypeDetectorCommon.hpp"

#include <cmath>

#include "engine/core/Screen.hpp"

namespace core {

TypeOfMobileDevice DeviceTypeDetectorCommon::GetDeviceType(float aspect) {
    if (aspect <= 1.5f) return TypeOfMobileDevice::Tablet;

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A platform that reports 0 dpi gives an infinite diagonal: we would rather lay out a phone
    // as a tablet than squeeze a tablet's layout onto a phone.
    const float diagonalInches = std::sqrt(width * width + height * height) / engine::Screen::dpi();
    if (diagonalInches >= 7.8f) return TypeOfMobileDevice::Tablet;

    if (aspect > 1.9f) return TypeOfMobileDevice::PhoneX;
    // Compared in double precision: 16:9 (1.7777778f) must stay below the threshold.
    if (static_cast<double>(aspect) > 1.778) return TypeOfMobileDevice::Phone;
    return TypeOfMobileDevice::Phone5;
}

}  // namespace core
