/*
 * Turns the current time into one reminder for each of the coming days, starting tomorrow, and
 * passes the list to the host's adapter. OnNotificationRequest calls BuildNotifications, which
 * reads the texts and the clock once, so the reminders of one list share both. A missing text
 * source gives empty texts, and a missing adapter drops the request.
 */
#include "modules/dailychallenge/Notifications/DailyChallengeNotificationController.hpp"

#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/qvr/HashValue.hpp"

namespace dailychallenge {

using DT = DateTimeExtensions;

DailyChallengeNotificationController::DailyChallengeNotificationController(
    std::shared_ptr<IDailyChallengeNotificationAdapter> adapter, TextSource texts)
    : adapter_(std::move(adapter)), texts_(std::move(texts)) {}

std::vector<NotificationData> DailyChallengeNotificationController::BuildNotifications() const {
    const std::string titleKey(Constants::NotificationTitle);
    const std::string title = texts_ ? texts_(titleKey) : std::string();
    const std::string body = texts_ ? texts_(std::string(Constants::NotificationBody)) : std::string();
    const core::DateTime now = DailyChallengeTimeManager::Now();
    std::vector<NotificationData> list;
    list.reserve(Constants::NotificationsCount);
    for (int i = 0; i < Constants::NotificationsCount; ++i) {
        core::DateTime t = DT::AddDays(now, i + 1);
        if (t.Hour() < Constants::NotificationsMinHour || t.Hour() >= Constants::NotificationsMaxHour) {
            // Going back by the time of day reaches midnight, so the preferred time falls on the
            // same date. Were it 12:00, 23:30 would give -84600 + 43200 = -41400 seconds, back to
            // 12:00.
            const std::int64_t seconds = -(t.Hour() * 3600 + t.Minute() * 60) +
                                         Constants::NotificationsPreferredHours * 3600 +
                                         Constants::NotificationsPreferredMinutes * 60;
            t = DT::AddSeconds(t, seconds);
        }
        NotificationData data;
        // Hashing the key, not the translated title, gives slot i the same id in each request and
        // language.
        data.Id = qvr::HashValue::Hash(titleKey + std::to_string(i));
        data.Title = title;
        data.Body = body;
        data.LargeIcon = std::string(Constants::NotificationLargeIconName) + std::to_string(t.Month());
        data.TimeToShow = t;
        list.push_back(std::move(data));
    }
    return list;
}

void DailyChallengeNotificationController::OnNotificationRequest() {
    if (adapter_) adapter_->AddNotifications(BuildNotifications());
}

}  // namespace dailychallenge
