#pragma once

#include <filesystem>
#include <string_view>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

namespace zellbanners {

// How the carousel lays out and scrolls its banners on one kind of device.
class BannersLayoutSettings {
public:
    float _scrollSpeed = 220;
    float _snapSpeed = 165;
    float _snapVelocityThreshold = 165;
    float _maxScrollDuration = 1;
    float _spacing = 8;
    float _horizontalPadding = 16;
    bool _allowAlternativePadding = false;
    float _minWidthDPForAlternativePadding = 320;
    float _alternativePadding = 8;
    bool _dynamicReferencedBannersCount = false;
    int _referencedBannersCount = 0;
    int _maxReferencedBannersCount = 0;
    engine::Vector2 _preferredSize{0, 0};

    float ScrollSpeed() const noexcept { return _scrollSpeed; }
    float SnapSpeed() const noexcept { return _snapSpeed; }
    float SnapVelocityThreshold() const noexcept { return _snapVelocityThreshold; }
    float MaxScrollDuration() const noexcept { return _maxScrollDuration; }
    float Spacing() const noexcept { return _spacing; }
    // The alternative padding on screens at most `_minWidthDPForAlternativePadding` wide, when
    // allowed; read from the screen at every call.
    float HorizontalPadding() const;
    bool DynamicReferencedBannersCount() const noexcept { return _dynamicReferencedBannersCount; }
    int ReferencedBannersCount() const noexcept { return _referencedBannersCount; }
    int MaxReferencedBannersCount() const noexcept { return _maxReferencedBannersCount; }
    engine::Vector2 PreferredSize() const noexcept { return _preferredSize; }
};

// One layout for phones, one for tablets upright and one for tablets sideways.
class DeviceSpecificBannersLayoutSettings : public uielements::DeviceSpecificValue<BannersLayoutSettings> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;

    static constexpr std::string_view AssetName = "DeviceSpecificBannersLayoutSettings.json";

    // {"Phone": {...}, "TabletPortrait": {...}, "TabletLandscape": {...}}, each with the fields'
    // names without the underscore ("ScrollSpeed", "PreferredSize": [w, h], ...). Absent devices
    // and fields keep the defaults; a field of the wrong type or out of range fails, naming the
    // asset and the field.
    [[nodiscard]] static base::Result<DeviceSpecificBannersLayoutSettings> Parse(std::string_view json,
                                                                                 std::string_view assetName);
    [[nodiscard]] static base::Result<DeviceSpecificBannersLayoutSettings> Load(const std::filesystem::path& file);
    // The shipped "settings/DeviceSpecificBannersLayoutSettings.json", read once; the defaults
    // of a phone carousel when it cannot be read.
    static const DeviceSpecificBannersLayoutSettings& Shipped();
};

}  // namespace zellbanners
