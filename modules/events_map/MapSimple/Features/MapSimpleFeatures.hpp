#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace events_map {

class MapSimpleController;

// The local notifications the running map events propose: at most one a calendar day.
class MapSimpleFeatureNotifications final : public events_core::IEventTypeFeatureNotifications {
public:
    enum class Priority : std::uint8_t { Start = 0, DayLast = 1, Day2 = 2, Left3 = 3, Left5 = 4 };

    explicit MapSimpleFeatureNotifications(MapSimpleController& controller) : controller_(controller) {}
    std::optional<std::vector<events_core::EventNotificationData>> GetNotifications() override;

private:
    MapSimpleController& controller_;
};

// Opens a map event's screen from a link whose target is "map".
class MapSimpleFeatureDeeplink final : public events_core::IEventTypeFeatureDeeplink {
public:
    explicit MapSimpleFeatureDeeplink(MapSimpleController& controller) : controller_(controller) {}
    bool TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) override;

private:
    MapSimpleController& controller_;
};

}  // namespace events_map
