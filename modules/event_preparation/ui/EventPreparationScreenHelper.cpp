#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"

#include <algorithm>

#include "modules/event_preparation/Event/PreparationEvent.hpp"

namespace event_preparation {

namespace {

std::vector<std::string> Present(const ItemIds& ids) {
    std::vector<std::string> list;
    if (ids)
        for (const auto& id : *ids)
            if (id) list.push_back(*id);
    return list;
}

void RemoveFirst(std::vector<std::string>& list, const ItemIds& ids) {
    for (const auto& id : Present(ids)) {
        const auto found = std::find(list.begin(), list.end(), id);
        if (found != list.end()) list.erase(found);
    }
}

}  // namespace

std::vector<std::string> EventPreparationScreenHelper::GetOpenedItemsIds(const PreparationEvent& ev) {
    const SegmentBalance* segment = ev.GetSegmentBalance();
    if (!segment) return {};
    std::vector<std::string> ids = segment->StartItemIds;
    const auto& levels = ev.Levels();
    const std::int32_t last =
        std::min<std::int32_t>(ev.LastAwardedLevelIndex(), static_cast<std::int32_t>(levels.size()) - 1);
    for (std::int32_t i = 0; i <= last; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        RemoveFirst(ids, level.hideItemIds);
        RemoveFirst(ids, level.finalHideItemIds);
        const auto shown = Present(level.showItemIds);
        ids.insert(ids.end(), shown.begin(), shown.end());
    }
    return ids;
}

std::vector<std::string> EventPreparationScreenHelper::GetNotLightingIds(
    const std::optional<std::vector<std::string>>& ids, const Lighting* lighting) {
    if (!ids) return {};
    if (!lighting) return *ids;
    std::vector<std::string> result;
    for (const auto& id : *ids) {
        const bool isLighting = std::any_of(lighting->begin(), lighting->end(), [&](const auto& light) {
            return light && light->_id && *light->_id == id;
        });
        if (!isLighting) result.push_back(id);
    }
    return result;
}

std::vector<std::string> EventPreparationScreenHelper::GetCurrentItemsWithSpritesIds(
    const PreparationEvent& ev, const EventPreparationItemsSettings* itemsSettings) {
    const Lighting* lighting = itemsSettings && itemsSettings->_lighting ? &*itemsSettings->_lighting : nullptr;
    auto ids = GetNotLightingIds(GetOpenedItemsIds(ev), lighting);
    const auto& levels = ev.Levels();
    const std::int32_t to =
        std::min<std::int32_t>(ev.CurrentLevelIndex(), static_cast<std::int32_t>(levels.size()) - 1);
    for (std::int32_t i = std::max(0, ev.LastAwardedLevelIndex() + 1); i <= to; ++i) {
        const auto shown = GetNotLightingIds(Present(levels[static_cast<std::size_t>(i)].showItemIds), lighting);
        ids.insert(ids.end(), shown.begin(), shown.end());
    }
    return ids;
}

}  // namespace event_preparation
