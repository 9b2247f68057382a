#pragma once

#include <string_view>

namespace rateus {

// The module's identity and the names of what it keeps.
struct Constants {
    static constexpr std::string_view ModuleName = "com.quorvanta.rateus";
    static constexpr std::string_view ModuleVersion = "1.10.1";
    static constexpr std::string_view RateUsSaveFolderName = ModuleName;
    static constexpr std::string_view RateUsDataFileName = "rateus_data";

    // The key-value entries the module kept before its record existed; read once and removed.
    static constexpr std::string_view RateShowingCount = "rate_showing_count";
    static constexpr std::string_view RateActualImpressionIndex = "rate_actual_impression_index";
    static constexpr std::string_view RateLastShowIndex = "rate_last_show_Index";
    static constexpr std::string_view RateLevelFail = "rate_actual_level_fail_array";
    static constexpr std::string_view RateTimeAfterShowingRate = "rate_time";
    static constexpr std::string_view RateAlreadyRated = "rate_already_rated";
    static constexpr std::string_view RatePreferredLanguageCode = "rate_preferred_language_code";
};

}  // namespace rateus
