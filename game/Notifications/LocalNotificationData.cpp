/*
 * Formats a reminder as text and turns Unix seconds into a calendar time.
 */
#include "game/Notifications/LocalNotificationData.hpp"

namespace game {

std::string LocalNotificationData::ToString() const {
    return "Priority: '" + std::to_string(Priority) + "', Id: '" + std::to_string(Id) + "', Title: '" + Title +
           "', Body: '" + Body + "', LargeIcon: '" + LargeIcon + "', TimeToShow: '" + TimeToShow.ToRoundTripString() +
           "'";
}

std::optional<core::DateTime> LocalNotificationData::TimeFromUnixSeconds(std::int64_t unixSeconds) {
    constexpr std::int64_t kPerSecond = core::DateTime::TicksPerSecond;
    // Compared in seconds, so the multiplication below cannot overflow.
    constexpr std::int64_t kFirst = -core::DateTime::UnixEpochTicks / kPerSecond;
    // Division drops the last partial second, so the latest accepted value still lands within
    // MaxTicks. At the lower bound the sum is exactly tick 0.
    constexpr std::int64_t kLast = (core::DateTime::MaxTicks - core::DateTime::UnixEpochTicks) / kPerSecond;
    if (unixSeconds < kFirst || unixSeconds > kLast) return std::nullopt;
    // The Local kind is only a label here; the ticks are not shifted.
    return core::DateTime(core::DateTime::UnixEpochTicks + unixSeconds * kPerSecond, core::DateTimeKind::Local);
}

}  // namespace game
