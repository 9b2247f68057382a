/*
 * Converts dates to and from decimal-packed numbers, file-time text and Unix seconds by moving
 * ticks between epochs. The file-time readers share one parser and one range check, which logs a
 * failure and hands back the caller's default. The writers share one formatter, which throws for
 * dates before 1601. The Unix functions use the ticks as they stand and apply no zone.
 */
#include "modules/core/Time/SystemDateTimeExt.hpp"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"

namespace core {

namespace {

// Ticks of 1601-01-01 00:00:00.
constexpr std::int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

// from_chars accepts neither leading white space nor a plus sign, so both are removed first. Text
// that is not a number, or that overflows 64 bits, gives 0, which the caller reads as 1601-01-01
// and not as a failure.
std::int64_t ParseFileTimeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end makes "12abc" count as 0 instead of 12.
    if (ec != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

std::optional<DateTime> FromFileTime(std::string_view text, DateTime& failed, const DateTime& defaultValue) {
    const std::int64_t fileTime = ParseFileTimeNumber(text);
    // The upper bound is tested by subtraction, before the epoch is added, so the sum below can
    // neither overflow nor pass MaxTicks.
    if (fileTime < 0 || fileTime > DateTime::MaxTicks - kFileTimeEpochTicks) {
        engine::Debug::LogError("DateTime parsing error! Value: " + std::string(text) +
                                " Error: Not a valid Win32 FileTime. (Parameter 'fileTime')");
        failed = defaultValue;
        return std::nullopt;
    }
    return DateTime(kFileTimeEpochTicks + fileTime, DateTimeKind::Utc);
}

std::string FileTimeText(std::int64_t utcTicks) {
    if (utcTicks < kFileTimeEpochTicks) throw base::ArgumentOutOfRangeException("date", "Not a valid Win32 FileTime.");
    return std::to_string(utcTicks - kFileTimeEpochTicks);
}

}  // namespace

// 2024-03-05 07:08:09 becomes 20240305070809. The year factor needs 64-bit arithmetic.
std::int64_t SystemDateTimeExt::ToSecondsPrecision(const DateTime& d) {
    return static_cast<std::int64_t>(d.Year()) * 10'000'000'000LL + d.Month() * 100'000'000LL + d.Day() * 1'000'000LL +
           d.Hour() * 10'000LL + d.Minute() * 100LL + d.Second();
}

DateTime SystemDateTimeExt::FromSecondsPrecision(std::int64_t id, const DateTime& defaultTime) {
    // Any 64-bit number over 10^10 fits a 32-bit year.
    const auto year = static_cast<std::int32_t>(id / 10'000'000'000LL);
    // Each field is two decimal digits, cut out by a division and a remainder. An id of zero or
    // below yields a year below 1, which FromFields refuses.
    const auto month = static_cast<int>(id / 100'000'000LL % 100);
    const auto day = static_cast<int>(id / 1'000'000LL % 100);
    const auto hour = static_cast<int>(id / 10'000LL % 100);
    const auto minute = static_cast<int>(id / 100 % 100);
    const auto second = static_cast<int>(id % 100);
    try {
        return DateTime::FromFields(year, month, day, hour, minute, second);
    } catch (const base::ArgumentException& error) {
        engine::Debug::Log("[GE] Can't create DateTime from " + std::to_string(id) + ": " +
                           std::string(error.TypeName()) + ": " + error.what());
        return defaultTime;
    }
}

std::string SystemDateTimeExt::ToFileTimeUtcString(const DateTime& dateTime) {
    // An unspecified date is written as if it were UTC, whereas ToFileTimeString takes it as
    // local. At +02:00, an unspecified 12:00 is written as 12:00 UTC here and as 10:00 UTC there.
    const DateTime utc = dateTime.Kind() == DateTimeKind::Local ? dateTime.ToUniversalTime() : dateTime;
    return FileTimeText(utc.Ticks());
}

DateTime SystemDateTimeExt::GetDateTimeFromFileUtc(std::string_view dateTimeString, const DateTime& defaultValue) {
    if (dateTimeString.empty()) return defaultValue;
    DateTime failed;
    const auto utc = FromFileTime(dateTimeString, failed, defaultValue);
    // A parsed date has kind UTC, while the default comes back with whatever kind the caller gave
    // it.
    return utc ? *utc : failed;
}

std::string SystemDateTimeExt::ToFileTimeString(const DateTime& dateTime) {
    const DateTime utc = dateTime.Kind() == DateTimeKind::Utc
                             ? dateTime
                             : DateTime(dateTime.Ticks(), DateTimeKind::Local).ToUniversalTime();
    return FileTimeText(utc.Ticks());
}

DateTime SystemDateTimeExt::FromFileTimeString(std::string_view dateTimeString, const DateTime& defaultValue) {
    if (dateTimeString.empty()) return defaultValue;
    DateTime failed;
    const auto utc = FromFileTime(dateTimeString, failed, defaultValue);
    // Only a parsed date is shifted to local time; the default is returned unconverted.
    return utc ? utc->ToLocalTime() : failed;
}

std::uint32_t SystemDateTimeUnixExt::ToUnixTimestamp(const DateTime& dateTime) {
    // Going through the unsigned 64-bit type keeps the low 32 bits, so one second before 1970
    // gives 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ToUnixTimestamp64(dateTime)));
}

DateTime SystemDateTimeUnixExt::FromUnixTimestamp(std::uint32_t seconds) {
    // The seconds are widened before the multiplication, which would overflow 32 bits. Even the
    // largest input lands in 2106, so the constructor's range check passes.
    return DateTime(static_cast<std::int64_t>(seconds) * TicksPerSecond + UnixEpochTicks);
}

std::int64_t SystemDateTimeUnixExt::ToUnixTimestamp64(const DateTime& dateTime) {
    return (dateTime.Ticks() - UnixEpochTicks) / TicksPerSecond;
}

DateTime SystemDateTimeUnixExt::FromUnixTimestamp64(std::int64_t seconds) {
    // The limits work out to -62135596800 and 253402300799. Testing the seconds against them first
    // keeps the multiplication below from overflowing.
    constexpr std::int64_t lowest = -UnixEpochTicks / TicksPerSecond;
    constexpr std::int64_t highest = (DateTime::MaxTicks - UnixEpochTicks) / TicksPerSecond;
    if (seconds < lowest || seconds > highest)
        throw base::ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return DateTime(seconds * TicksPerSecond + UnixEpochTicks);
}

}  // namespace core
