#pragma once

#include <cstdint>
#include <string_view>

namespace wrappers {

// The maker's native modules; each value names one Java class.
enum class AndroidModule : std::int32_t {
    Lifecycle = 0,
    Consent = 1,
    Ads = 2,
    Ab = 3,
    Analytics = 4,
    Rate = 5,
    EngineUtils = 6,
    CrossPromo = 7,
    Config = 8,
    EnginePlugin = 9,
    Id = 10,
    Stability = 11,
    ZellUtils = 12,
    Zendesk = 14,
    WrapperAndroid = 15,
    Crashlytics = 16,
    AppUpdatePlugin = 17,
    MetricsPlugin = 18,
};

std::string_view ToString(AndroidModule module) noexcept;

}  // namespace wrappers
