#pragma once

namespace awards {

struct HijriDate {
    int Year = 0;
    int Month = 0;  // 1 to 12
    int Day = 0;    // 1 to 30
    friend bool operator==(const HijriDate&, const HijriDate&) = default;
};

// The arithmetic (tabular) Hijri calendar: 30-year cycles with leap years 2, 5, 7, 10, 13, 16,
// 18, 21, 24, 26 and 29, months of 30 and 29 days in turn, and the civil epoch (1 Muharram 1 is
// 16 July 622 of the Julian calendar).
class HijriCalendar {
public:
    HijriCalendar() = delete;

    static HijriDate FromGregorian(int year, int month, int day);
    static HijriDate FromJulianDay(long long julianDay);
    static long long ToJulianDay(const HijriDate& date);
    // The Julian day number of a proleptic Gregorian date.
    static long long GregorianToJulianDay(int year, int month, int day);
};

}  // namespace awards
