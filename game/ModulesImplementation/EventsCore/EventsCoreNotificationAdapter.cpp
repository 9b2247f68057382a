/*
 * Converts the reminders reported by the live events into local notifications, skipping any whose
 * time does not convert.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreNotificationAdapter.hpp"

#include "modules/qvr/HashValue.hpp"

namespace game {

std::optional<std::vector<LocalNotificationData>> EventsCoreNotificationAdapter::GetNotifications() {
    std::vector<LocalNotificationData> result;
    // A missing events source and a missing list both give an engaged optional holding an empty
    // vector, not nullopt.
    if (!_events) return result;
    const auto notifications = _events->GetNotifications();
    if (!notifications) return result;
    result.reserve(notifications->size());
    for (const auto& notification : *notifications) {
        const auto time = LocalNotificationData::TimeFromUnixSeconds(notification.TimeUnixSec);
        if (!time) continue;
        LocalNotificationData data;
        data.Priority = NotificationPriority::EventsCoreDefault;
        // Derived from the string id alone, so reminders sharing an id get the same number
        // whatever their text or time.
        data.Id = static_cast<std::int32_t>(qvr::HashValue::Hash(std::string_view(notification.NotificationId)));
        data.Title = notification.Title;
        data.Body = notification.Text;
        data.TimeToShow = *time;
        result.push_back(std::move(data));
    }
    return result;
}

}  // namespace game
