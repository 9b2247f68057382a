#pragma once

#include <cstdint>

#include "modules/core/Time/DateTime.hpp"

namespace dailychallenge {

// The module's dates are local wall-clock values; their unix values count the wall-clock value as
// if it were UTC, in whole seconds, as unsigned 32-bit numbers. A month is keyed by the unix value
// of 00:00 on its first day.
struct DateTimeExtensions {
    DateTimeExtensions() = delete;

    static std::uint32_t ToUnixTimestamp(const core::DateTime& date);
    static core::DateTime FromUnixTimestamp(std::uint32_t seconds);
    // The date itself on a first day of a month, else 00:00 of its first day.
    static core::DateTime GetMonthDate(const core::DateTime& date);
    // The month key: always from 00:00 of the first day, so a first day with a time of day
    // still gives its month's key.
    static std::uint32_t GetMonthUnixDate(const core::DateTime& date);

    // Calendar helpers the module shares.
    static int DaysInMonth(int year, int month);
    static core::DateTime DatePart(const core::DateTime& date);
    static core::DateTime FirstDayOfMonth(const core::DateTime& date);
    // Whole days added; out of the valid range is an out-of-range error.
    static core::DateTime AddDays(const core::DateTime& date, int days);
    static core::DateTime AddSeconds(const core::DateTime& date, std::int64_t seconds);
    // Months added keeping the time of day; the day is cut to the target month's length.
    static core::DateTime AddMonths(const core::DateTime& date, int months);
    // Sunday 0 to Saturday 6.
    static int DayOfWeek(const core::DateTime& date);
    static bool SameDate(const core::DateTime& a, const core::DateTime& b);
};

}  // namespace dailychallenge
