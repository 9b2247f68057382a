#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/dailychallenge/Controller/DailyChallengeAdapters.hpp"

namespace dailychallenge {

// Builds the seven daily reminders when the host's scheduler asks.
class DailyChallengeNotificationController {
public:
    // The text of a key in the current language; empty for a missing key.
    using TextSource = std::function<std::string(const std::string& key)>;

    DailyChallengeNotificationController(std::shared_ptr<IDailyChallengeNotificationAdapter> adapter, TextSource texts);

    void OnNotificationRequest();
    // The list a request at the current time gives.
    std::vector<NotificationData> BuildNotifications() const;

private:
    std::shared_ptr<IDailyChallengeNotificationAdapter> adapter_;
    TextSource texts_;
};

}  // namespace dailychallenge
