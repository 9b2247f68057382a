#pragma once

#include "game/Notifications/ILocalNotificationScheduler.hpp"

namespace game {

// Schedules nothing: for platforms without local notifications.
class LocalNotificationSchedulerMock final : public ILocalNotificationScheduler {
public:
    std::int32_t ScheduleNotification(const LocalNotificationData& data) override { return data.Id; }
    void CancelNotification(std::int32_t) override {}
    void CancelAll() override {}
};

}  // namespace game
