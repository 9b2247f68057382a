#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace events_core {

// The intent text an event type attaches to its local notifications: "events_core:<type>" and
// an optional third part (usually the event id), so a tap can be routed back.
class EventNotificationIntent {
public:
    static constexpr std::string_view Marker = "events_core";
    static constexpr std::string_view Separator = ":";

    explicit EventNotificationIntent(std::optional<std::string> originalIntent);

    std::optional<std::string> OriginalIntent;
    bool IsValid = false;
    std::uint32_t EventTypeId = 0;
    std::optional<std::string> Data;
    bool IsValidEventId = false;
    std::uint32_t EventId = 0;

    static std::string GetIntentString(std::uint32_t eventType, std::uint32_t eventId);
    static std::string GetIntentString(std::uint32_t eventType, const std::optional<std::string>& customData);
};

}  // namespace events_core
