/*
 * Collects reminders from the registered providers when the app loses focus and clears the
 * scheduled ones when it comes back. Nothing happens until permission is granted: that answer
 * creates the platform scheduler and subscribes to focus changes. Each loss of focus then rebuilds
 * the whole set, keeping one reminder for each second.
 */
#include "game/Notifications/LocalNotificationScheduler.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "game/Notifications/LocalNotificationSchedulerAndroid.hpp"

namespace game {

LocalNotificationScheduler::LocalNotificationScheduler(std::shared_ptr<wrappers::IZellUtils> zellUtils)
    : _zellUtils(std::move(zellUtils)) {}

void LocalNotificationScheduler::Add(const std::shared_ptr<ILocalNotificationProvider>& provider) {
    _providers.push_back(provider);
}

bool LocalNotificationScheduler::Remove(const std::shared_ptr<ILocalNotificationProvider>& provider) {
    auto found = std::ranges::find(_providers, provider);
    if (found == _providers.end()) return false;
    // Only the first match goes, so a provider added twice needs removing twice.
    _providers.erase(found);
    return true;
}

void LocalNotificationScheduler::RequestPermissions() {}

void LocalNotificationScheduler::OnRequestForNotificationsResult(bool granted) {
    // Enabled stays enabled: a second answer must not add a second focus subscription.
    if (_isEnabled) return;
    // A refusal leaves everything off, and a later grant can still switch it on.
    _isEnabled = granted;
    if (!granted) return;
    _implementation = std::make_shared<LocalNotificationSchedulerAndroid>(engine::Application::Identifier(),
                                                                          ChannelName, ChannelName);
    // The callback holds a bare this, so the connection must not outlive the scheduler.
    focusConnection_ = engine::Application::FocusChanged().Connect([this](bool hasFocus) { OnFocusChanged(hasFocus); });
}

void LocalNotificationScheduler::OnFocusChanged(bool hasFocus) {
    if (!_isEnabled || !_implementation) return;
    if (hasFocus) _implementation->CancelAll();
    else ScheduleAll();
}

void LocalNotificationScheduler::ScheduleAll() {
    _notifications.clear();
    for (const auto& provider : _providers) {
        if (!provider) continue;
        auto notifications = provider->GetNotifications();
        if (!notifications) continue;
        for (auto& notification : *notifications) {
            // Whole seconds are the key, so times differing only by a fraction of a second compete
            // for one slot.
            const std::int64_t second = notification.TimeToShow.Ticks() / core::DateTime::TicksPerSecond;
            // The reminder is copied in, so it is still intact for the comparison and the move
            // below. If priority 2 holds the slot, a 3 replaces it, while another 2 is dropped.
            auto [slot, inserted] = _notifications.try_emplace(second, notification);
            // Between equal priorities the first one collected stays.
            if (!inserted && slot->second.Priority < notification.Priority) slot->second = std::move(notification);
        }
    }
    // A show time the platform cannot hold is skipped there; the ids are not kept.
    for (const auto& [second, notification] : _notifications) (void)_implementation->ScheduleNotification(notification);
}

}  // namespace game
