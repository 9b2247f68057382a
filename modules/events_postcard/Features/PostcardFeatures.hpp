#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// At most one reminder a calendar day over all running postcard events. Dates are the local
// wall clock's: local-clock seconds read as days of 86400 seconds.
class PostcardFeatureNotifications final : public events_core::IEventTypeFeatureNotifications {
public:
    // The lower value wins a day.
    enum class Priority : std::uint8_t { Start = 0, DayLast = 1, Day2 = 2, Left3 = 3, Left5 = 4 };

    explicit PostcardFeatureNotifications(PostcardController& controller) : controller_(controller) {}

    // None when the type has no events.
    std::optional<std::vector<events_core::EventNotificationData>> GetNotifications() override;

private:
    using Day = std::int64_t;
    struct Entry {
        std::string NotificationId;
        Priority Level = Priority::Start;
    };
    using DayMap = std::map<Day, Entry>;
    using Result = std::vector<events_core::EventNotificationData>;

    void TryCreateEventNotifications(PostcardEvent& ev, Result& result, DayMap& days, std::int64_t now);
    void Add(PostcardEvent& ev, Result& result, DayMap& days, Day day, std::int64_t time, Priority priority);

    PostcardController& controller_;
};

// Opens a postcard event's screen from a link whose target is "postcard".
class PostcardFeatureDeeplink final : public events_core::IEventTypeFeatureDeeplink {
public:
    // How an event's screen is asked to open (the UI's TryOpenEventScreen with the reminder placement).
    using OpenScreen = std::function<bool(PostcardEvent& ev, const std::string& placement)>;
    static constexpr const char* Placement = "g_event_reminder";

    PostcardFeatureDeeplink(PostcardController& controller, OpenScreen openScreen)
        : controller_(controller), openScreen_(std::move(openScreen)) {}

    bool TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) override;

private:
    bool CanOpen(PostcardEvent& ev) const;
    bool TryOpenEventById(std::uint32_t eventId, PostcardEvent*& opened);
    bool TryOpenAnyEvent(PostcardEvent*& opened);

    PostcardController& controller_;
    OpenScreen openScreen_;
};

}  // namespace events_postcard
