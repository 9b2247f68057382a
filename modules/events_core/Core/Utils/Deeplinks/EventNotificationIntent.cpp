/*
 * Parses and builds the colon-separated intent text. The constructor lowers the text and fills the
 * fields step by step, stopping at the first part that does not fit.
 */
#include "modules/events_core/Core/Utils/Deeplinks/EventNotificationIntent.hpp"

#include "modules/events_core/Core/Extensions/StringExt.hpp"

namespace events_core {

EventNotificationIntent::EventNotificationIntent(std::optional<std::string> originalIntent)
    : OriginalIntent(std::move(originalIntent)) {
    if (!OriginalIntent) return;
    const std::string lowered = StringExt::ToLowerInvariant(*OriginalIntent);
    const std::size_t first = lowered.find(':');
    if (first == std::string::npos || std::string_view(lowered).substr(0, first) != Marker) return;
    const std::size_t second = lowered.find(':', first + 1);
    // In "events_core:12:345" the colons stand at 11 and 14, so the type is the two characters
    // from 12.
    const auto type = StringExt::ParseUInt32(std::string_view(lowered).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (!type) return;
    IsValid = true;
    EventTypeId = *type;
    if (second == std::string::npos) return;
    // Everything after the second colon is kept, further colons included; it need not be a number.
    Data = lowered.substr(second + 1);
    if (const auto id = StringExt::ParseUInt32(*Data)) {
        IsValidEventId = true;
        EventId = *id;
    }
}

std::string EventNotificationIntent::GetIntentString(std::uint32_t eventType, std::uint32_t eventId) {
    return std::string(Marker) + ":" + std::to_string(eventType) + ":" + std::to_string(eventId);
}

std::string EventNotificationIntent::GetIntentString(std::uint32_t eventType,
                                                     const std::optional<std::string>& customData) {
    // Without custom data the text still ends in a colon and reads back as empty Data, not absent.
    return std::string(Marker) + ":" + std::to_string(eventType) + ":" + customData.value_or(std::string());
}

}  // namespace events_core
