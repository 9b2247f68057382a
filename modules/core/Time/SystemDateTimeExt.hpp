#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/core/Time/DateTime.hpp"

namespace core {

// Dates as packed yyyyMMddHHmmss numbers and as file times (100-nanosecond intervals since
// 1601-01-01 UTC, as decimal text). Conversions from numbers and text never raise: bad input
// gives the caller's default and one line on the engine's debug log.
class SystemDateTimeExt {
public:
    SystemDateTimeExt() = delete;

    // The date's own fields; fractions of a second are dropped.
    static std::int64_t ToSecondsPrecision(const DateTime& dateTime);
    // Kind unspecified; an invalid date gives `defaultTime` and the information line
    // "[GE] Can't create DateTime from {id}: {error}".
    static DateTime FromSecondsPrecision(std::int64_t id, const DateTime& defaultTime);

    // The date taken as UTC (a local one converted first). Dates before 1601 raise an
    // out-of-range error.
    static std::string ToFileTimeUtcString(const DateTime& dateTime);
    // Empty text gives the default; text that is no number counts as 0; a negative number or
    // one past the last date gives the default and the error line
    // "DateTime parsing error! Value: {text} Error: {message}".
    static DateTime GetDateTimeFromFileUtc(std::string_view dateTimeString, const DateTime& defaultValue = DateTime());
    // The date taken as local time (a UTC one unchanged).
    static std::string ToFileTimeString(const DateTime& dateTime);
    // As GetDateTimeFromFileUtc, then converted to local time.
    static DateTime FromFileTimeString(std::string_view dateTimeString, const DateTime& defaultValue = DateTime());
};

// Unix seconds from a date's ticks as they stand, whatever its kind.
class SystemDateTimeUnixExt {
public:
    SystemDateTimeUnixExt() = delete;

    static constexpr std::int64_t UnixEpochTicks = DateTime::UnixEpochTicks;
    static constexpr std::int64_t TicksPerSecond = DateTime::TicksPerSecond;

    // Truncated toward zero, then the low 32 bits (a date before 1970 wraps).
    static std::uint32_t ToUnixTimestamp(const DateTime& dateTime);
    static DateTime FromUnixTimestamp(std::uint32_t seconds);
    static std::int64_t ToUnixTimestamp64(const DateTime& dateTime);
    // Seconds outside the valid dates raise an out-of-range error.
    static DateTime FromUnixTimestamp64(std::int64_t seconds);
};

}  // namespace core
