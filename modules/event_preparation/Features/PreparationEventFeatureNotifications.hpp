#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// The reminders of the running events: the start day, the second day, and five, three and one
// days before the end, at most one a calendar day, the lowest priority winning the day.
class PreparationEventFeatureNotifications final : public events_core::IEventTypeFeatureNotifications {
public:
    enum class Priority : std::uint8_t { Start = 0, DayLast = 1, Day2 = 2, DayUntil3 = 3, DayUntil5 = 4 };

    explicit PreparationEventFeatureNotifications(EventPreparationController& controller) : Controller(controller) {}
    EventPreparationController& Controller;

    std::optional<std::vector<events_core::EventNotificationData>> GetNotifications() override;

    // A calendar day at 00:00 → the reminder chosen for it (its place in the result) and its priority.
    using Days = std::map<std::int64_t, std::pair<std::size_t, Priority>>;

private:
    struct Call;
    void TryCreateEventNotifications(PreparationEvent& ev, Call& call);
    void TryCreateEventNotificationStart(PreparationEvent& ev, Call& call);
    void TryCreateNotification(std::int64_t requiredDay, std::int64_t start, std::int64_t finish, Call& call,
                               Priority priority, std::uint32_t eventId, const char* notificationId,
                               const char* titleKey, const char* textKey);
    std::pair<std::string, std::string> GetLocalization(const char* titleKey, const char* textKey,
                                                        std::uint32_t eventId);
};

}  // namespace event_preparation
