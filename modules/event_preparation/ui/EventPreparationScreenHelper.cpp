/*
 * Derives what the event screen draws from a PreparationEvent, keeping no state between calls. Two
 * level indexes steer most of it: the last awarded level, whose changes are already on the field,
 * and the current one. GetOpenedItemsIds replays the awarded levels over the segment's start
 * items, and GetCurrentItemsWithSpritesIds adds what the levels after them show.
 * GetNewAwardedLevelsInfo collects the rewards in that same gap, while GetDataForLevelsPanel turns
 * the segment's reward groups into strip records.
 */
#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"

#include <algorithm>

#include "modules/event_preparation/Event/PreparationEvent.hpp"

namespace event_preparation {

namespace {

// A missing list and missing entries both drop out, so callers need not test for either.
std::vector<std::string> PresentItems(const ItemIds& ids) {
    std::vector<std::string> list;
    if (ids)
        for (const auto& id : *ids)
            if (id) list.push_back(*id);
    return list;
}

// Removes one occurrence per listed id: hiding a in [a, b, a] leaves [b, a]. An id that is not in
// the list is skipped.
void RemoveFirst(std::vector<std::string>& list, const ItemIds& ids) {
    for (const auto& id : PresentItems(ids)) {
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
    // With no levels the cap is -1 and the loop does not run.
    const std::int32_t last =
        std::min<std::int32_t>(ev.LastAwardedLevelIndex(), static_cast<std::int32_t>(levels.size()) - 1);
    for (std::int32_t i = 0; i <= last; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        // Hiding comes before showing, so a level that hides and shows the same id keeps it, moved
        // to the end: [a, b] becomes [b, a].
        RemoveFirst(ids, level.hideItemIds);
        RemoveFirst(ids, level.finalHideItemIds);
        const auto shown = PresentItems(level.showItemIds);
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
        // A lighting entry that is empty or has no id matches nothing.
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
    // Starts one past the last awarded level, which GetOpenedItemsIds has already applied: with 1
    // awarded and 3 current, levels 2 and 3 are read. Their hide lists are not applied, so an item
    // about to be replaced stays listed beside its replacement.
    for (std::int32_t i = std::max(0, ev.LastAwardedLevelIndex() + 1); i <= to; ++i) {
        const auto shown = GetNotLightingIds(PresentItems(levels[static_cast<std::size_t>(i)].showItemIds), lighting);
        ids.insert(ids.end(), shown.begin(), shown.end());
    }
    return ids;
}

std::vector<EventPreparationAwardedLevelInfo> EventPreparationScreenHelper::GetNewAwardedLevelsInfo(
    const PreparationEvent& ev) {
    std::vector<EventPreparationAwardedLevelInfo> list;
    const auto& levels = ev.Levels();
    const auto count = static_cast<std::int32_t>(levels.size());
    const std::int32_t last = ev.LastAwardedLevelIndex();
    // Becomes the zero-based number of the next reward; levels without a reward do not advance it.
    int reward = 0;
    for (std::int32_t i = 0; i <= last && i < count; ++i)
        if (levels[static_cast<std::size_t>(i)].HasReward()) ++reward;
    // Exclusive bound: with last 0 and current 2, only level 1 is read, and level 2 as well after
    // a win.
    const std::int32_t end = ev.CurrentLevelIndex() + (ev.EventData().IsWin() ? 1 : 0);
    for (std::int32_t i = std::max(last + 1, 0); i < end && i < count; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        if (!level.HasReward()) continue;
        list.emplace_back(i, reward, level);
        ++reward;
    }
    if (!list.empty()) list.back().IsLast = true;
    return list;
}

std::pair<EventPreparationLevelsData, int> EventPreparationScreenHelper::GetDataForLevelsPanel(
    const PreparationEvent& ev, int levelIndex, bool isWin, bool needFullProgress) {
    std::pair<EventPreparationLevelsData, int> result{{}, 0};
    const SegmentBalance* segment = ev.GetSegmentBalance();
    if (!segment) return result;
    using State = EventPreparationLevelState;
    const auto counted = [](int a, int b) { return std::to_string(a) + "/" + std::to_string(b); };
    for (const auto& group : segment->RewardsInfo) {
        // Both ends of a group are inclusive. For levels 3 to 5 the count is 3: index 4 gives
        // progress 1, index 6 gives 3 (completed) and index 1 gives -2 (locked).
        const int progress = levelIndex - group.LevelIndexFrom;
        const int count = group.LevelIndexTo - group.LevelIndexFrom + 1;
        std::shared_ptr<const EventPreparationLevelData> data;
        if (group.LevelIndexTo < levelIndex) {
            data =
                std::make_shared<EventPreparationLevelData>(group.Index, State::Completed, progress, count, "", 1.0f);
        } else if (levelIndex < group.LevelIndexFrom) {
            data = std::make_shared<EventPreparationLevelData>(group.Index, State::Locked, progress, count, "", 0.0f);
        } else {
            result.second = group.Index;
            // A win takes precedence over needFullProgress. For progress 1 of 3, full progress
            // shows 3/3 with fraction 1 while the stored progress stays 1; otherwise the text is
            // 1/3 and the fraction about 0.33.
            if (isWin)
                data = std::make_shared<EventPreparationLevelData>(group.Index, State::CompletedLast, progress, count,
                                                                   "", 1.0f);
            else if (needFullProgress)
                data = std::make_shared<EventPreparationLevelData>(group.Index, State::Current, progress, count,
                                                                   counted(count, count), 1.0f);
            else
                data = std::make_shared<EventPreparationLevelData>(
                    group.Index, State::Current, progress, count, counted(progress, count),
                    count > 0 ? static_cast<float>(progress) / static_cast<float>(count) : 0.0f);
        }
        result.first.push_back(std::move(data));
    }
    return result;
}

}  // namespace event_preparation
