#pragma once

#include <cstdint>

#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

namespace game {

enum class MeasureType : std::int32_t { Point = 0, Percent = 1 };

// A size in units, or a fraction of a reference rectangle's height.
struct LayoutSizeValue {
    MeasureType Type = MeasureType::Point;
    float Value = 0;
};

class DeviceSpecificLayoutSizeSettings : public uielements::DeviceSpecificValue<LayoutSizeValue> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;
};

}  // namespace game
