/*
 * Answers by testing one bit of the device type that ScreenUtils reports.
 */
#include "modules/core/Screen/DeviceTypeProvider.hpp"

#include "modules/core/Screen/ScreenUtils.hpp"

namespace core {

bool DeviceTypeProvider::IsTablet() { return HasFlag(ScreenUtils::DeviceType(), TypeOfMobileDevice::Tablet); }

}  // namespace core
