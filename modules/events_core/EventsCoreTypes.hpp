#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"

// What the live events framework shares with the app it runs in. The framework itself arrives
// with its own module; until then the app reaches it only through these declarations.
namespace events_core {

// The framework's own settings, kept as the asset's JSON until the framework reads it.
struct EventCoreSettingsAsset {
    nlohmann::json Data = nlohmann::json::object();
};

// A request from an event screen to play one of the event's levels.
struct EventPlayRequest {
    // The event type id (one of the app's event types, or any other value the server sends).
    std::uint32_t EventType = 0;
    std::string EventId;
    std::string LevelId;
};

struct EventsReward {
    std::string RewardType;
    std::int32_t Amount = 0;
    std::string SpecificData;
};

// One reminder an event wants shown at a given moment.
struct EventNotificationData {
    std::string NotificationId;
    std::int64_t TimeUnixSec = 0;
    std::string Title;
    std::string Text;
};

// A result-screen card of an event: the event type, the card's template name and its data.
struct EventWinScreenWidgetPair {
    std::uint32_t EventTypeId = 0;
    std::string WidgetTemplate;
    std::any Data;
};

// One event type's controller (map, postcard, preparation), handed to the framework at its
// initialization.
class IEventTypeController : public virtual base::Object {};

}  // namespace events_core
