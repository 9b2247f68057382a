/*
 * Converts between calendar fields, zone-shifted times, a packed 64-bit form and text, all based
 * on one count of 100-nanosecond ticks. Calendar work goes through the chrono day count, with the
 * Unix epoch as the bridge between the two scales. Local conversions ask QTime for the zone offset
 * at a UTC instant, and both packing and text output build on ToUniversalTime. The tick
 * constructor checks the range, and the field readers rely on that check.
 */
#include "modules/core/Time/DateTime.hpp"

#include <chrono>
#include <cstdio>

#include "base/Exceptions.hpp"

namespace core {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Whole days since year 1 are shifted to chrono's 1970 base: tick 0 gives day -719162, which is
// 0001-01-01. The division rounds down only because ticks are not negative.
year_month_day DateOf(std::int64_t ticks) {
    const std::int64_t days = ticks / DateTime::TicksPerDay - kUnixEpochDays;
    return year_month_day(sys_days(std::chrono::days(days)));
}

// The local zone's offset from UTC, in seconds, at a UTC instant.
long OffsetAtUtc(std::int64_t utcTicks) {
    const QTime::UtcTime instant{QTime::Ticks(utcTicks - DateTime::UnixEpochTicks)};
    return static_cast<long>(QTime::UtcOffsetAt(instant).count());
}

// Adding or subtracting a zone offset near either end of the calendar can leave the valid range.
// Clamping pins the result to the first or last tick, so the constructor does not throw during a
// conversion.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw base::ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              DateTimeKind kind) {
    // The year and month are checked as plain ints, before they are converted to the narrow chrono
    // types.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        throw base::ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Month lengths and leap years are decided here: 29 February passes for 2024 and fails for
    // 2023.
    if (!date.ok())
        throw base::ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw base::ArgumentOutOfRangeException(
            {}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw base::ArgumentOutOfRangeException("millisecond");
    // 1970-01-02 01:00 becomes day 1 + 719162 = 719163, plus 3600 seconds of ticks.
    const std::int64_t days = sys_days(date).time_since_epoch().count() + kUnixEpochDays;
    const std::int64_t ticks =
        days * TicksPerDay + ((hour * 60LL + minute) * 60 + second) * TicksPerSecond + millisecond * 10'000LL;
    return DateTime(ticks, kind);
}

// The count is added without scaling, so LocalTime must count 100-nanosecond ticks from 1970;
// FromUtc needs the same of UtcTime.
DateTime DateTime::FromLocal(QTime::LocalTime time) {
    return DateTime(time.time_since_epoch().count() + UnixEpochTicks, DateTimeKind::Local);
}

DateTime DateTime::FromUtc(QTime::UtcTime time) {
    return DateTime(time.time_since_epoch().count() + UnixEpochTicks, DateTimeKind::Utc);
}

int DateTime::Year() const { return static_cast<int>(DateOf(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).day())); }

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset at the local wall-clock reading taken as UTC, then corrected once, is right
    // except within the hour a clock change skips or repeats.
    long offset = OffsetAtUtc(ticks_);
    // For 12:00 local at +02:00, the first lookup uses 12:00 UTC and this one uses 10:00 UTC, the
    // real instant unless the offset changed in between.
    offset = OffsetAtUtc(Clamp(ticks_ - offset * TicksPerSecond));
    return DateTime(Clamp(ticks_ - offset * TicksPerSecond), DateTimeKind::Utc);
}

// An unspecified date is read as UTC here but as local in ToUniversalTime, so calling either one
// on it shifts the ticks.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_) * TicksPerSecond), DateTimeKind::Local);
}

namespace {

// MaxTicks is below 2^62, so the ticks never reach the two kind bits.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;

}  // namespace

std::int64_t DateTime::ToBinary() const {
    std::uint64_t packed = 0;
    switch (kind_) {
        case DateTimeKind::Utc: packed = static_cast<std::uint64_t>(ticks_) | kUtcFlag; break;
        case DateTimeKind::Local: packed = static_cast<std::uint64_t>(ToUniversalTime().Ticks()) | kLocalFlag; break;
        case DateTimeKind::Unspecified: packed = static_cast<std::uint64_t>(ticks_); break;
    }
    return static_cast<std::int64_t>(packed);
}

DateTime DateTime::FromBinary(std::int64_t dateData) {
    const auto packed = static_cast<std::uint64_t>(dateData);
    const auto ticks = static_cast<std::int64_t>(packed & kTicksMask);
    // The 62-bit mask can hold values beyond MaxTicks, so the ticks need their own check besides
    // the one for both kind bits set.
    if (ticks > MaxTicks || (packed & (kUtcFlag | kLocalFlag)) == (kUtcFlag | kLocalFlag))
        throw base::ArgumentException(
            "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
            "DateTime.MaxValue.Ticks.",
            "dateData");
    if (packed & kUtcFlag) return DateTime(ticks, DateTimeKind::Utc);
    // The stored ticks are UTC, so the date is built as UTC first and then shifted by the offset
    // of the zone in force now.
    if (packed & kLocalFlag) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, DateTimeKind::Unspecified);
}

std::string DateTime::ToRoundTripString() const {
    char text[40];
    // A second holds 10^7 ticks, so the remainder fits the seven padded digits: 5 ticks print as
    // 0000005.
    const auto fraction = static_cast<long long>(ticks_ % TicksPerSecond);
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(),
                               Hour(), Minute(), Second(), fraction);
    std::string result(text, static_cast<std::size_t>(length));
    if (kind_ == DateTimeKind::Utc) {
        result += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The offset belongs to the date's own instant, not to the present, so summer and winter
        // dates can print different offsets.
        const long offset = OffsetAtUtc(ToUniversalTime().Ticks());
        // The sign is printed apart from the size, since dividing a negative offset would put a
        // minus in both parts: -5400 seconds gives 90 minutes and prints "-01:30".
        const long minutes = (offset < 0 ? -offset : offset) / 60;
        length = std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        result.append(text, static_cast<std::size_t>(length));
    }
    return result;
}

}  // namespace core
