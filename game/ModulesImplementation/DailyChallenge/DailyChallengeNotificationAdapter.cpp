/*
 * Converts the daily challenge's reminders into the app's notification records and keeps the
 * latest list for whoever asks.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeNotificationAdapter.hpp"

namespace game {

void DailyChallengeNotificationAdapter::AddNotifications(const std::optional<std::vector<NotificationData>>& datas) {
    // Cleared first, so none leaves no list, while an empty vector ends as a present but empty
    // one.
    _notifications.reset();
    if (!datas) return;
    std::vector<LocalNotificationData> notifications;
    notifications.reserve(datas->size());
    for (const NotificationData& data : *datas) {
        LocalNotificationData notification;
        notification.Priority = NotificationPriority::DailyChallenges;
        notification.Id = data.Id;
        notification.Title = data.Title;
        notification.Body = data.Body;
        notification.TimeToShow = data.TimeToShow;
        notifications.push_back(std::move(notification));
    }
    _notifications = std::move(notifications);
}

std::optional<std::vector<LocalNotificationData>> DailyChallengeNotificationAdapter::GetNotifications() {
    // An answer given during this call is in the returned list; without one, the previously kept
    // list is returned again.
    NotificationsRequest.Raise();
    return _notifications;
}

}  // namespace game
