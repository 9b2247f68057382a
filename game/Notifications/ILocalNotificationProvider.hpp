#pragma once

#include <optional>
#include <vector>

#include "base/Object.hpp"
#include "game/Notifications/LocalNotificationData.hpp"

namespace game {

// A feature's reminders, collected each time the app loses focus.
class ILocalNotificationProvider : public virtual base::Object {
public:
    // None when the feature has nothing to remind of.
    virtual std::optional<std::vector<LocalNotificationData>> GetNotifications() = 0;
};

}  // namespace game
