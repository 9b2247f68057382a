/*
 * Converts between local-clock time points, whole unix seconds and the legacy fourteen-digit form.
 * Input outside the supported range ends in a fixed fallback or in nothing, never in an exception.
 */
#include "modules/awards/Data/DateTimeExtensions.hpp"

#include <chrono>

namespace awards {

using core::QTime;

std::uint64_t DateTimeExtensions::ToUnixTime(QTime::LocalTime time) {
    // Floor drops the fraction downwards, so half a second before 1970 gives -1. Negative counts
    // become 0 because the unsigned cast would wrap them to huge values.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

QTime::LocalTime DateTimeExtensions::ToDateTimeFromUnix(std::uint64_t unix) {
    // The latest moment the calendar of the records reaches: 9999-12-31 23:59:59.
    constexpr std::uint64_t kLast = 253'402'300'799ULL;
    if (unix > kLast) return QTime::LocalTime{};
    return QTime::LocalTime{std::chrono::duration_cast<QTime::Ticks>(std::chrono::seconds(unix))};
}

// Peels off two digits at a time from the right: 20240315143005 gives second 5, minute 30, hour
// 14, day 15, month 3, year 2024.
std::optional<QTime::LocalTime> DateTimeExtensions::FromLegacyDigits(std::int64_t digits) {
    if (digits < 10'000'101'000'000LL || digits > 99'991'231'235'959LL) return std::nullopt;
    const int second = static_cast<int>(digits % 100);
    const int minute = static_cast<int>(digits / 100 % 100);
    const int hour = static_cast<int>(digits / 10'000 % 100);
    const unsigned day = static_cast<unsigned>(digits / 1'000'000 % 100);
    const unsigned month = static_cast<unsigned>(digits / 100'000'000 % 100);
    const int year = static_cast<int>(digits / 10'000'000'000LL);
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // The range check alone lets 20240231000000 through; ok() rejects February 31.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const auto time = std::chrono::local_days{date} + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second);
    return std::chrono::time_point_cast<QTime::Ticks>(time);
}

}  // namespace awards
