#pragma once

#include <cstdint>
#include <string>

#include "modules/core/Utils/QTime.hpp"

namespace core {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date-time as the persisted forms need it: a count of 100-nanosecond ticks since
// 0001-01-01 00:00:00 (up to 9999-12-31 23:59:59.9999999) and a kind. No zone is attached; the
// local conversions use the device's zone at the moment of the call.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside the valid range are an out-of-range error for "ticks".
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields that form no date (month 13, 30 February, hour 24, year 0 ...) are an out-of-range
    // error.
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromLocal(QTime::LocalTime time);
    static DateTime FromUtc(QTime::UtcTime time);
    static DateTime MinValue() { return DateTime(); }

    std::int64_t Ticks() const noexcept { return ticks_; }
    DateTimeKind Kind() const noexcept { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / (TicksPerSecond * 3600) % 24); }
    int Minute() const { return static_cast<int>(ticks_ / (TicksPerSecond * 60) % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / 10'000 % 1000); }

    // A UTC date is unchanged; local and unspecified ones are taken as local time.
    DateTime ToUniversalTime() const;
    // A local date is unchanged; UTC and unspecified ones are taken as UTC.
    DateTime ToLocalTime() const;

    // The packed 64-bit form: ticks in bits 0 to 61, the kind in bits 62 and 63 (01 UTC, 10 local,
    // 00 unspecified). A local date is packed as its UTC ticks, so it reads back as the same
    // instant in the reader's zone.
    std::int64_t ToBinary() const;
    // Ticks past the last valid date, or the kind 11, are an argument error for "dateData".
    static DateTime FromBinary(std::int64_t dateData);

    // The round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC, the device
    // zone's offset ("+02:00") for local time and nothing for an unspecified kind.
    std::string ToRoundTripString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace core
