#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelData.hpp"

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
    // The rewarded levels won since the last visit (the current one too when the event is won);
    // the last is marked.
    static std::vector<EventPreparationAwardedLevelInfo> GetNewAwardedLevelsInfo(const PreparationEvent& ev);
    // One strip record per reward group as seen from `levelIndex`, and the index of the group that
    // holds it (0 when none does).
    static std::pair<EventPreparationLevelsData, int> GetDataForLevelsPanel(const PreparationEvent& ev, int levelIndex,
                                                                            bool isWin, bool needFullProgress);
};

}  // namespace event_preparation
