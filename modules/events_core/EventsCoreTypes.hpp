#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"

// What the live events framework shares with the app it runs in. The framework itself arrives
// with its own module; until then the app reaches it only through these declarations.
namespace events_core {

enum class EventLevelMode : std::int32_t { Self = 0, Any = 1, Universal = 2 };

// A request to play one level of an event, raised by its event type and handed back by the game
// with each level result.
struct EventPlayRequest {
    // The event type id (one of the app's event types, or any other value the server sends).
    std::uint32_t EventType = 0;
    std::uint32_t EventId = 0;
    std::optional<std::string> EventAnalyticsId;
    std::uint32_t Segment = 0;
    EventLevelMode LevelMode = EventLevelMode::Self;
    // Counted from 1 within the event.
    std::uint32_t LevelNum = 0;
    std::optional<std::string> LevelId;
    std::uint32_t Difficulty = 0;
    // The level's saved in-level progress, 0 to 1.
    float Progress = 0;
    // The on-screen play button the request came from; empty when none.
    engine::Ref<engine::RectTransform> PlayButton;

    bool UseAnyLevel() const { return LevelMode == EventLevelMode::Any; }
    void SetUseAnyLevel(bool value) { LevelMode = value ? EventLevelMode::Any : EventLevelMode::Self; }
};

enum class EventsRewardType : std::int32_t { Hints = 1, Coins = 2, Custom = 3 };

struct EventsReward {
    EventsRewardType RewardType = EventsRewardType::Hints;
    std::uint32_t Amount = 0;
    std::optional<std::string> SpecificData;
};

// One local notification an event type wants scheduled.
struct EventNotificationData {
    EventNotificationData() = default;
    EventNotificationData(std::string notificationId, std::int64_t timeUnixSec, std::string title, std::string text,
                          std::optional<std::string> intent = std::nullopt, std::uint32_t eventType = 0,
                          std::uint32_t eventId = 0)
        : NotificationId(std::move(notificationId)),
          TimeUnixSec(timeUnixSec),
          Title(std::move(title)),
          Text(std::move(text)),
          Intent(std::move(intent)),
          EventType(eventType),
          EventId(eventId) {}
    EventNotificationData(std::string notificationId, std::int64_t timeUnixSec, std::string title, std::string text,
                          std::uint32_t eventType, std::uint32_t eventId)
        : EventNotificationData(std::move(notificationId), timeUnixSec, std::move(title), std::move(text), std::nullopt,
                                eventType, eventId) {}

    std::string NotificationId;
    // App-clock unix seconds; wider than the stored dates, so a time past them is seen and refused.
    std::int64_t TimeUnixSec = 0;
    std::string Title;
    std::string Text;
    // Built by EventNotificationIntent::GetIntentString; none when the notification routes nowhere.
    std::optional<std::string> Intent;
    std::uint32_t EventType = 0;
    std::uint32_t EventId = 0;
};

// A running event as the game sees it.
struct EventPlayInfo {
    std::uint32_t EventTypeId = 0;
    std::uint32_t EventId = 0;
    std::uint32_t FinishDateUnixSec = 0;
    std::uint32_t AvailableLevels = 0;
    EventLevelMode LevelsMode = EventLevelMode::Self;

    bool IsAnyLevels() const { return LevelsMode == EventLevelMode::Any; }
    void SetIsAnyLevels(bool value) { LevelsMode = value ? EventLevelMode::Any : EventLevelMode::Self; }
};

enum class EventFinishFilter : std::int32_t { All = 0, Win = 1 };

struct EventsFinishesInfo {
    std::uint32_t Total = 0;
    // Event type id to its count.
    std::map<std::uint32_t, std::uint32_t> FinishesBySubs;
};

// A result-screen card of an event: the event type, the card's template name and its data.
struct EventWinScreenWidgetPair {
    std::uint32_t EventTypeId = 0;
    std::string WidgetTemplate;
    std::any Data;
};

}  // namespace events_core
