/*
 * Date arithmetic done directly on the tick count, with calendar fields used only where month
 * lengths matter. Month helpers rebuild a date from year, month and day 1, and the month key
 * passes that midnight through ToUnixTimestamp, so every date of one month gives the same key. The
 * functions keep no state, and the day and second shifts pass the date's kind on.
 */
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

#include <algorithm>

namespace dailychallenge {

using core::DateTime;

std::uint32_t DateTimeExtensions::ToUnixTimestamp(const DateTime& date) {
    // Integer division drops the fraction of a second, so a round trip through FromUnixTimestamp
    // loses it.
    const std::int64_t seconds = (date.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    return static_cast<std::uint32_t>(seconds);
}

DateTime DateTimeExtensions::FromUnixTimestamp(std::uint32_t seconds) {
    return DateTime(DateTime::UnixEpochTicks + static_cast<std::int64_t>(seconds) * DateTime::TicksPerSecond);
}

DateTime DateTimeExtensions::GetMonthDate(const DateTime& date) {
    if (date.Day() == 1) return date;
    return DateTime::FromFields(date.Year(), date.Month(), 1);
}

std::uint32_t DateTimeExtensions::GetMonthUnixDate(const DateTime& date) {
    return ToUnixTimestamp(DateTime::FromFields(date.Year(), date.Month(), 1));
}

int DateTimeExtensions::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month 0 or 13 gives 0 here, before the table lookup could run outside its twelve entries.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

DateTime DateTimeExtensions::DatePart(const DateTime& date) {
    return DateTime(date.Ticks() - date.Ticks() % DateTime::TicksPerDay, date.Kind());
}

DateTime DateTimeExtensions::FirstDayOfMonth(const DateTime& date) {
    return DateTime::FromFields(date.Year(), date.Month(), 1);
}

DateTime DateTimeExtensions::AddDays(const DateTime& date, int days) {
    return DateTime(date.Ticks() + static_cast<std::int64_t>(days) * DateTime::TicksPerDay, date.Kind());
}

DateTime DateTimeExtensions::AddSeconds(const DateTime& date, std::int64_t seconds) {
    return DateTime(date.Ticks() + seconds * DateTime::TicksPerSecond, date.Kind());
}

DateTime DateTimeExtensions::AddMonths(const DateTime& date, int months) {
    // Counts months from year 0 so that year changes fall out of the division: 31 January 2026
    // plus 1 gives 24313, hence year 2026, month 2, and the day is cut to 28.
    const int total = date.Year() * 12 + (date.Month() - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    const int day = std::min(date.Day(), DaysInMonth(year, month));
    const std::int64_t timeOfDay = date.Ticks() % DateTime::TicksPerDay;
    return DateTime(DateTime::FromFields(year, month, day).Ticks() + timeOfDay, date.Kind());
}

int DateTimeExtensions::DayOfWeek(const DateTime& date) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((date.Ticks() / DateTime::TicksPerDay + 1) % 7);
}

bool DateTimeExtensions::SameDate(const DateTime& a, const DateTime& b) {
    return a.Ticks() / DateTime::TicksPerDay == b.Ticks() / DateTime::TicksPerDay;
}

}  // namespace dailychallenge
