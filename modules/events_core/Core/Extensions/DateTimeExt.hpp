#pragma once

#include <cstdint>

#include "modules/core/Utils/QTime.hpp"

namespace events_core {

// A date of the app clock: the device's local wall clock, no zone attached.
using DateTime = core::QTime::LocalTime;

// The unsigned 32-bit unix seconds of the configuration and the saved records, read as dates of
// the app clock with no zone conversion.
struct DateTimeExt {
    static DateTime FromUnixTimestamp(std::uint32_t seconds);
    // Truncated toward zero; 4294967295 after 2106-02-07 06:28:15; a date before 1970 keeps its
    // negative count as a signed 32-bit value (limited to -2147483648) in the unsigned result.
    static std::uint32_t ToUnixTimestamp(DateTime dateTime);
    static DateTime Zero() { return DateTime{}; }
};

}  // namespace events_core
