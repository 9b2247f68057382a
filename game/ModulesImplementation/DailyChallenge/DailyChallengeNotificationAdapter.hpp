#pragma once

#include <optional>
#include <vector>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "game/Notifications/ILocalNotificationProvider.hpp"

namespace game {

// The daily challenge's reminders, handed to the app's notification scheduler on request.
class DailyChallengeNotificationAdapter final : public IDailyChallengeNotificationAdapter,
                                                public ILocalNotificationProvider {
public:
    // Replaces the kept list; none clears it.
    void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) override;
    // Asks the module first (it answers with AddNotifications), then gives the kept list.
    std::optional<std::vector<LocalNotificationData>> GetNotifications() override;

private:
    std::optional<std::vector<LocalNotificationData>> _notifications;
};

}  // namespace game
