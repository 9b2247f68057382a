#include "modules/core/Time/DateTime.hpp"

#include <chrono>

#include "base/Exceptions.hpp"

namespace core {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

year_month_day DateOf(std::int64_t ticks) {
    const std::int64_t days = ticks / DateTime::TicksPerDay - kUnixEpochDays;
    return year_month_day(sys_days(std::chrono::days(days)));
}

// The local zone's offset from UTC, in seconds, at a UTC instant.
long OffsetAtUtc(std::int64_t utcTicks) {
    const QTime::UtcTime instant{QTime::Ticks(utcTicks - DateTime::UnixEpochTicks)};
    return static_cast<long>(QTime::UtcOffsetAt(instant).count());
}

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
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        throw base::ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        throw base::ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw base::ArgumentOutOfRangeException(
            {}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw base::ArgumentOutOfRangeException("millisecond");
    const std::int64_t days = sys_days(date).time_since_epoch().count() + kUnixEpochDays;
    const std::int64_t ticks =
        days * TicksPerDay + ((hour * 60LL + minute) * 60 + second) * TicksPerSecond + millisecond * 10'000LL;
    return DateTime(ticks, kind);
}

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
    offset = OffsetAtUtc(Clamp(ticks_ - offset * TicksPerSecond));
    return DateTime(Clamp(ticks_ - offset * TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_) * TicksPerSecond), DateTimeKind::Local);
}

}  // namespace core
