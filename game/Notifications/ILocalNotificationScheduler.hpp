#pragma once

#include <cstdint>

#include "base/Object.hpp"
#include "game/Notifications/LocalNotificationData.hpp"

namespace game {

// The platform side that shows the reminders.
class ILocalNotificationScheduler : public virtual base::Object {
public:
    // The id the platform gave the notification; -1 when it was not scheduled.
    virtual std::int32_t ScheduleNotification(const LocalNotificationData& data) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace game
