#pragma once

#include <optional>
#include <vector>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"

namespace game {

// The daily challenge's reminders, handed to the app's notification scheduler on request.
class DailyChallengeNotificationAdapter final : public IDailyChallengeNotificationAdapter {
public:
    // Replaces the kept list; none clears it.
    void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) override { _datas = datas; }
    // Asks the module first (it answers with AddNotifications), then gives the kept list.
    std::optional<std::vector<NotificationData>> RequestNotifications() {
        NotificationsRequest.Raise();
        return _datas;
    }

private:
    std::optional<std::vector<NotificationData>> _datas;
};

}  // namespace game
