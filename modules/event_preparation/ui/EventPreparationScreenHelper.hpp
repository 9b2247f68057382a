#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"

namespace event_preparation {

class PreparationEvent;

// What the event screen shows of an event's items; every list keeps its order and duplicates.
struct EventPreparationScreenHelper {
    EventPreparationScreenHelper() = delete;
    using Lighting = std::vector<std::optional<EventPreparationLightingSettings>>;

    // The item ids on the field after the levels awarded so far.
    static std::vector<std::string> GetOpenedItemsIds(const PreparationEvent& ev);
    // The ids that name no lighting; none for no ids, a copy for no lighting list.
    static std::vector<std::string> GetNotLightingIds(const std::optional<std::vector<std::string>>& ids,
                                                      const Lighting* lighting);
    // The ids whose pictures the screen may need now: the opened ones, then those the levels from
    // the last awarded one through the current one show.
    static std::vector<std::string> GetCurrentItemsWithSpritesIds(const PreparationEvent& ev,
                                                                  const EventPreparationItemsSettings* itemsSettings);
};

}  // namespace event_preparation
