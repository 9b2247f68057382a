/*
 * Converts between unsigned 32-bit unix seconds and the tick-based dates of the app clock,
 * limiting dates beyond the range.
 */
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"

#include <chrono>
#include <limits>

namespace events_core {

DateTime DateTimeExt::FromUnixTimestamp(std::uint32_t seconds) {
    return DateTime{std::chrono::duration_cast<core::QTime::Ticks>(std::chrono::seconds(seconds))};
}

std::uint32_t DateTimeExt::ToUnixTimestamp(DateTime dateTime) {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
    if (seconds > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    if (seconds < 0) {
        // The limit applies in 64 bits, before narrowing: -3000000000 becomes -2147483648 and
        // returns as 2147483648, where a direct cast would wrap to 1294967296.
        const std::int64_t limited = std::max<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min());
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(limited));
    }
    return static_cast<std::uint32_t>(seconds);
}

}  // namespace events_core
