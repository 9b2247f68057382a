#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "modules/core/Utils/QTime.hpp"

namespace awards {

// The module's timestamps: whole seconds since 1970-01-01 00:00:00 on the same clock as the time
// given, with no zone conversion, so the app clock's local now gives local-clock seconds.
class DateTimeExtensions {
public:
    DateTimeExtensions() = delete;

    static std::uint64_t ToUnixTime(core::QTime::LocalTime time);
    // Out of the date range: 1970-01-01 00:00:00 itself.
    static core::QTime::LocalTime ToDateTimeFromUnix(std::uint64_t unix);
    // The legacy yyyyMMddHHmmss digits as a local time; nothing when they are no valid date and time.
    static std::optional<core::QTime::LocalTime> FromLegacyDigits(std::int64_t digits);
};

}  // namespace awards
