#pragma once

#include <cstdint>
#include <string_view>

namespace rateus {

// The module's analytics vocabulary; each value is sent as its name.
struct RateUsAnalytics {
    enum class RateFailedReason : std::int32_t {
        level_failed = 0,
        previous_level_failed = 1,
        days_after_rate = 2,
        crash = 3,
        anr = 4,
        no_internet = 5,
        other = 6
    };

    static constexpr std::string_view Name(RateFailedReason reason) {
        switch (reason) {
            case RateFailedReason::level_failed: return "level_failed";
            case RateFailedReason::previous_level_failed: return "previous_level_failed";
            case RateFailedReason::days_after_rate: return "days_after_rate";
            case RateFailedReason::crash: return "crash";
            case RateFailedReason::anr: return "anr";
            case RateFailedReason::no_internet: return "no_internet";
            case RateFailedReason::other: return "other";
        }
        return "other";
    }
};

}  // namespace rateus
