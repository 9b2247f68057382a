#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "game/Notifications/ILocalNotificationProvider.hpp"
#include "game/Notifications/ILocalNotificationScheduler.hpp"

namespace wrappers {
class IZellUtils;
}

namespace game {

// Collects the features' reminders when the app loses focus and hands them to the platform,
// at most one per second of show time; cancels them all when the app comes back. It starts
// disabled and only a granted notification permission enables it, which this app never asks
// for: `RequestPermissions` does nothing. Main thread.
class LocalNotificationScheduler : public virtual base::Object {
public:
    static constexpr const char* LogTag = "[notifications]";
    // The name and description of the notification channel.
    static constexpr const char* ChannelName = "Number tile duel";

    explicit LocalNotificationScheduler(std::shared_ptr<wrappers::IZellUtils> zellUtils);

    void Add(const std::shared_ptr<ILocalNotificationProvider>& provider);
    // Whether it was registered.
    bool Remove(const std::shared_ptr<ILocalNotificationProvider>& provider);

    // Does nothing: the app does not ask for the notification permission.
    void RequestPermissions();
    bool IsEnabled() const noexcept { return _isEnabled; }

    // The answer to the permission request. Granted, it enables the scheduler on the platform's
    // notification channel and follows the app's focus from then on; once enabled it stays so.
    void OnRequestForNotificationsResult(bool granted);

private:
    void OnFocusChanged(bool hasFocus);
    void ScheduleAll();

    std::shared_ptr<wrappers::IZellUtils> _zellUtils;
    std::shared_ptr<ILocalNotificationScheduler> _implementation;
    bool _isEnabled = false;
    std::vector<std::shared_ptr<ILocalNotificationProvider>> _providers;
    // Show time in whole seconds (calendar ticks / ticks per second) → the notification kept.
    std::map<std::int64_t, LocalNotificationData> _notifications;
    base::ScopedConnection focusConnection_;
};

}  // namespace game
