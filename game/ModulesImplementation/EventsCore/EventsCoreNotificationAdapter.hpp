#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/Notifications/ILocalNotificationProvider.hpp"
#include "modules/events_core/EventsPublicApi.hpp"

namespace game {

// The running events' reminders as local notifications of the events' priority.
class EventsCoreNotificationAdapter final : public ILocalNotificationProvider {
public:
    explicit EventsCoreNotificationAdapter(std::shared_ptr<events_core::EventsPublicApiEvents> events)
        : _events(std::move(events)) {}

    // Empty when the framework has none. A reminder whose second lies outside the calendar is
    // skipped: the time comes from the server.
    std::optional<std::vector<LocalNotificationData>> GetNotifications() override;

private:
    std::shared_ptr<events_core::EventsPublicApiEvents> _events;
};

}  // namespace game
