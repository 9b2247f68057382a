#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance : std::int32_t { None = 0, Low = 2, Default = 3, High = 4 };

// A channel groups notifications and carries how the system presents them.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanShowBadge = true;
    bool CanBypassDnd = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    std::chrono::system_clock::time_point FireTime{};
    std::string LargeIcon;
    std::int32_t Number = 0;
};

// The platform's local-notification service. The desktop shows nothing: it records the channels
// and the notifications it was handed, so the app's scheduling can be read back. Main thread.
class LocalNotifications {
public:
    struct Scheduled {
        std::int32_t Id = 0;
        std::string ChannelId;
        LocalNotification Notification;
    };

    // Registering a channel with a known id replaces it.
    static void RegisterChannel(const NotificationChannel& channel);
    // The id of the pending notification; -1, and nothing recorded, for a channel never registered.
    static std::int32_t SendNotification(const LocalNotification& notification, const std::string& channelId);
    // An id that is not pending is ignored.
    static void CancelNotification(std::int32_t id);
    static void CancelAllNotifications();

    static std::vector<NotificationChannel> Channels();
    static std::optional<NotificationChannel> Channel(const std::string& id);
    // The pending notifications in the order they were sent.
    static std::vector<Scheduled> Pending();
    // Every send and cancel since the last reset, as "send <id>", "cancel <id>", "cancel all".
    static std::vector<std::string> Calls();

    // For tests: no channel, nothing pending, ids from 1 again.
    static void ResetForTests();
};

}  // namespace engine
