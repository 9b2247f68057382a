#pragma once

#include <cstdint>

#include "modules/core/Time/DateTime.hpp"

namespace dailychallenge {

// The module's only clock: the app clock's local wall-clock time.
struct DailyChallengeTimeManager {
    DailyChallengeTimeManager() = delete;

    static core::DateTime Now();
    static core::DateTime Today();
    // Whole seconds from `startTime` to now, truncated toward zero.
    static std::int64_t GetTime1S(const core::DateTime& startTime);
    static int MonthDifference(const core::DateTime& date1, const core::DateTime& date2);
};

}  // namespace dailychallenge
