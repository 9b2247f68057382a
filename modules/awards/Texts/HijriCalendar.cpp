#include "modules/awards/Texts/HijriCalendar.hpp"

namespace awards {

namespace {
constexpr long long kEpoch = 1948439;  // the Julian day before 1 Muharram 1

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

long long HijriCalendar::GregorianToJulianDay(int year, int month, int day) {
    const long long a = (14 - month) / 12;
    const long long y = static_cast<long long>(year) + 4800 - a;
    const long long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
}

long long HijriCalendar::ToJulianDay(const HijriDate& date) {
    const long long y = date.Year;
    // Days of the whole years before, the 11 leap days of each 30-year cycle spread in order,
    // then the whole months before (30, 29, 30, ...) and the day.
    return kEpoch + 354 * (y - 1) + FloorDiv(3 + 11 * y, 30) + 29 * (date.Month - 1) + date.Month / 2 + date.Day;
}

HijriDate HijriCalendar::FromJulianDay(long long julianDay) {
    HijriDate date;
    // An estimate from the mean year, then put right by whole years.
    long long year = FloorDiv(30 * (julianDay - kEpoch) + 10646, 10631);
    while (ToJulianDay({static_cast<int>(year + 1), 1, 1}) <= julianDay) ++year;
    while (ToJulianDay({static_cast<int>(year), 1, 1}) > julianDay) --year;
    date.Year = static_cast<int>(year);
    int m = 1;
    while (m < 12 && julianDay >= ToJulianDay({date.Year, m + 1, 1})) ++m;
    date.Month = m;
    date.Day = static_cast<int>(julianDay - ToJulianDay({date.Year, m, 1}) + 1);
    return date;
}

HijriDate HijriCalendar::FromGregorian(int year, int month, int day) {
    return FromJulianDay(GregorianToJulianDay(year, month, day));
}

}  // namespace awards
