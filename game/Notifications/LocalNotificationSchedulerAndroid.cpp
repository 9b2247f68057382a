/*
 * Turns the game's notification records into platform notifications on a single channel. The
 * constructor keeps the channel id and registers the channel, so registration comes before any
 * send that names it. Scheduling first converts the show time; when that fails, the call ends with
 * -1 and nothing reaches the platform.
 */
#include "game/Notifications/LocalNotificationSchedulerAndroid.hpp"

#include <chrono>
#include <exception>
#include <limits>
#include <optional>

#include "engine/notifications/LocalNotifications.hpp"

namespace game {

namespace {

// The show time (a local calendar time unless it says otherwise) as the platform clock's instant.
std::optional<std::chrono::system_clock::time_point> FireTime(const core::DateTime& time) {
    using Clock = std::chrono::system_clock;
    // Declared outside the try because the range check below still needs it. A conversion to UTC
    // that throws gives an empty result, as an out-of-range time does.
    std::int64_t ticks = 0;
    try {
        ticks = time.ToUniversalTime().Ticks() - core::DateTime::UnixEpochTicks;
    } catch (const std::exception&) { return std::nullopt; }
    // A tick is 100 ns; the clock's range is narrower than the calendar's.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The limits are expressed in ticks so that the comparison itself cannot overflow. On a clock
    // counting nanoseconds a tick is 100 units, so the maximum of 9223372036854775807 becomes
    // 92233720368547758 ticks, about 292 years from 1970.
    constexpr auto kMax = std::chrono::duration_cast<Ticks>(Clock::duration::max()).count();
    constexpr auto kMin = std::chrono::duration_cast<Ticks>(Clock::duration::min()).count();
    // Must come before the cast back: that multiplies the ticks up to clock units and would
    // overflow for a time out of range.
    if (ticks >= kMax || ticks <= kMin) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(ticks)));
}

}  // namespace

LocalNotificationSchedulerAndroid::LocalNotificationSchedulerAndroid(std::string channelId,
                                                                     const std::string& channelName,
                                                                     const std::string& channelDescription)
    : channelId_(std::move(channelId)) {
    engine::NotificationChannel channel;
    channel.Id = channelId_;
    channel.Name = channelName;
    channel.Description = channelDescription;
    channel.Importance = engine::NotificationImportance::Default;
    channel.CanShowBadge = true;
    channel.CanBypassDnd = false;
    channel.EnableLights = false;
    channel.EnableVibration = false;
    engine::LocalNotifications::RegisterChannel(channel);
}

std::int32_t LocalNotificationSchedulerAndroid::ScheduleNotification(const LocalNotificationData& data) {
    const auto fireTime = FireTime(data.TimeToShow);
    if (!fireTime) return -1;
    engine::LocalNotification notification;
    notification.Title = data.Title;
    notification.Text = data.Body;
    notification.FireTime = *fireTime;
    notification.LargeIcon = data.LargeIcon;
    notification.Number = 1;
    // `data.Id` is not passed on. The caller gets the platform service's return value instead.
    return engine::LocalNotifications::SendNotification(notification, channelId_);
}

void LocalNotificationSchedulerAndroid::CancelNotification(std::int32_t id) {
    engine::LocalNotifications::CancelNotification(id);
}

// Takes no channel id, so unlike sending it is not limited to `channelId_`.
void LocalNotificationSchedulerAndroid::CancelAll() { engine::LocalNotifications::CancelAllNotifications(); }

}  // namespace game
