#pragma once

#include <string>

#include "game/Notifications/ILocalNotificationScheduler.hpp"

namespace game {

// Schedules through the platform's local-notification service on one channel of its own.
class LocalNotificationSchedulerAndroid final : public ILocalNotificationScheduler {
public:
    // Registers the channel: default importance, a badge, no do-not-disturb bypass, no lights,
    // no vibration.
    LocalNotificationSchedulerAndroid(std::string channelId, const std::string& channelName,
                                      const std::string& channelDescription);

    const std::string& ChannelId() const noexcept { return channelId_; }

    // A show time the platform's clock cannot hold is not scheduled: -1.
    std::int32_t ScheduleNotification(const LocalNotificationData& data) override;
    void CancelNotification(std::int32_t id) override;
    void CancelAll() override;

private:
    std::string channelId_;
};

}  // namespace game
