/*
 * Checks level balance data and derives from it the reward groups and start items that lookups
 * use. Validation runs downwards: an event asks its segments, a segment its levels and a level its
 * id lists, and each caller puts its own index before the text it gets back. One set of checks
 * looks at the data alone, the other at whether item ids occur in the field settings.
 * SegmentBalance::Prepare has to run before GetRewardInfoByLevelIndex, which reads only the built
 * groups, while GetLevelIndexById and the checks read the raw lists.
 */
#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace event_preparation {

namespace {

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
bool HasEntries(const ItemIds& ids) { return ids && !ids->empty(); }

// A missing or empty list passes; only an entry that is null or an empty string is reported. With
// the prefix hide_item_, a null second entry gives hide_item_1_id_null.
void CheckIdsPresent(const ItemIds& ids, const char* prefix, ErrorList& errors) {
    if (!ids) return;
    for (std::size_t i = 0; i < ids->size(); ++i)
        if (IsEmpty((*ids)[i])) errors.Add(std::string(prefix) + std::to_string(i) + "_id_null");
}

// Empty ids are skipped: CheckIdsPresent is the check that names them, and Contains needs a real
// string.
void CheckIdsKnown(const ItemIds& ids, const char* prefix, const FieldItemIds& fieldIds, ErrorList& errors) {
    if (!ids) return;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        const auto& id = (*ids)[i];
        if (!IsEmpty(id) && !fieldIds.Contains(*id))
            errors.Add(std::string(prefix) + std::to_string(i) + "_id_invalid");
    }
}

}  // namespace

bool FieldItemIds::Contains(const std::string& id) const {
    return std::find(items.begin(), items.end(), id) != items.end() ||
           std::find(lighting.begin(), lighting.end(), id) != lighting.end();
}

// Final hides count here, unlike in the last-level check of IsDataValid. Prepare closes a reward
// group at each level for which this holds.
bool LevelBalance::HasReward() const {
    return HasEntries(hideItemIds) || HasEntries(showItemIds) || HasEntries(finalHideItemIds);
}

bool LevelBalance::IsDataValid(bool canLevelIdBeNullOrEmpty, bool isLastLevel,
                               std::optional<std::string>& error) const {
    ErrorList errors;
    if (!canLevelIdBeNullOrEmpty && IsEmpty(levelId)) errors.Add("level_id_null");
    CheckIdsPresent(hideItemIds, "hide_item_", errors);
    CheckIdsPresent(showItemIds, "show_item_", errors);
    // Finally hidden items alone leave nothing for the last level to reveal.
    if (isLastLevel && !HasEntries(hideItemIds) && !HasEntries(showItemIds)) errors.Add("last_level_no_items");
    CheckIdsPresent(finalHideItemIds, "final_hide_item_", errors);
    return errors.Finish(error);
}

bool LevelBalance::IsDataValid(const FieldItemIds& fieldIds, std::optional<std::string>& error) const {
    ErrorList errors;
    CheckIdsKnown(hideItemIds, "hide_item_", fieldIds, errors);
    CheckIdsKnown(showItemIds, "show_item_", fieldIds, errors);
    CheckIdsKnown(finalHideItemIds, "final_hide_item_", fieldIds, errors);
    return errors.Finish(error);
}

// Does nothing without a level list or once prepared, so a balance edited afterwards keeps its old
// groups until IsPrepared is cleared.
void SegmentBalance::Prepare() {
    if (!balance || IsPrepared) return;
    RewardsInfo.clear();
    std::int32_t group = -1;
    std::int32_t lastReward = -1;
    for (std::size_t i = 0; i < balance->size(); ++i) {
        const LevelBalance& level = (*balance)[i];
        if (!level.HasReward()) continue;
        ++group;
        // A group runs from the level after the previous reward up to the rewarding level;
        // lastReward starts at -1 so that the first group begins at 0. With rewards on levels 1
        // and 3 of five, the groups are 0..1 and 2..3, and level 4 is in neither.
        RewardsInfo.push_back(RewardInfo{group, lastReward + 1, static_cast<std::int32_t>(i), level});
        lastReward = static_cast<std::int32_t>(i);
    }
    StartItemIds.clear();
    if (startItemIds)
        for (const auto& id : *startItemIds)
            if (id) StartItemIds.push_back(*id);
    // Looked up once per hidden id: a set keeps a long balance linear.
    std::unordered_set<std::string> shown(StartItemIds.begin(), StartItemIds.end());
    // Replays the levels in order: an item hidden before an earlier level has shown it must be
    // there from the start. A level's hides are read before its own shows, so an item it both
    // hides and shows counts as a start item. If level 0 shows a and level 1 hides a and b, only b
    // is added.
    for (const LevelBalance& level : *balance) {
        for (const ItemIds* hidden : {&level.hideItemIds, &level.finalHideItemIds})
            if (*hidden)
                for (const auto& id : **hidden)
                    if (id && !shown.contains(*id)) StartItemIds.push_back(*id);
        if (level.showItemIds)
            for (const auto& id : *level.showItemIds)
                if (id) shown.insert(*id);
    }
    IsPrepared = true;
}

std::int32_t SegmentBalance::GetLevelIndexById(const std::optional<std::string>& levelId) const {
    if (!balance || IsEmpty(levelId)) return -1;
    // When several levels share an id, the lowest index wins.
    for (std::size_t i = 0; i < balance->size(); ++i)
        if ((*balance)[i].levelId == levelId) return static_cast<std::int32_t>(i);
    return -1;
}

std::pair<std::optional<RewardInfo>, bool> SegmentBalance::GetRewardInfoByLevelIndex(std::int32_t levelIndex) const {
    if (RewardsInfo.empty()) return {std::nullopt, false};
    // LevelIndexTo rises from group to group, so the first group that reaches the level is the
    // right one. With groups ending at 1 and 3, level 2 gets the second group, and level 7 falls
    // through to the last group as well.
    for (std::size_t i = 0; i < RewardsInfo.size(); ++i)
        if (RewardsInfo[i].LevelIndexTo >= levelIndex) return {RewardsInfo[i], i + 1 == RewardsInfo.size()};
    return {RewardsInfo.back(), true};
}

bool SegmentBalance::IsDataValid(bool canLevelIdBeNullOrEmpty, std::optional<std::string>& error) const {
    ErrorList errors;
    if (!balance) errors.Add("balances_null");
    else if (balance->empty()) errors.Add("balances_empty");
    else {
        // A repeated id is named once, with the level that first had it: thousands of levels
        // sharing one id give a message each, not one per pair.
        std::unordered_map<std::string, std::size_t> firstWithId;
        // Levels with a null id are tracked apart from the string-keyed map. They repeat one
        // another, but not a level whose id is an empty string.
        std::optional<std::size_t> firstWithoutId;
        for (std::size_t i = 0; i < balance->size(); ++i) {
            const LevelBalance& level = (*balance)[i];
            if (!canLevelIdBeNullOrEmpty) {
                // try_emplace keeps an index already stored, so first equals i only at the first
                // sighting. Ids a, b, a, a give the pairs 0_2 and 0_3.
                const std::size_t first = level.levelId ? firstWithId.try_emplace(*level.levelId, i).first->second
                                                        : (firstWithoutId ? *firstWithoutId : *(firstWithoutId = i));
                if (first != i) errors.Add("balance_same_level_id_" + std::to_string(first) + "_" + std::to_string(i));
            }
            // Only the front of the joined text gets the level's prefix: two faults in level 3 can
            // read balance_3_level_id_null,hide_item_0_id_null.
            std::optional<std::string> levelError;
            if (!level.IsDataValid(canLevelIdBeNullOrEmpty, i + 1 == balance->size(), levelError))
                errors.Add("balance_" + std::to_string(i) + "_" + levelError.value_or(""));
        }
    }
    if (startItemIds)
        for (std::size_t i = 0; i < startItemIds->size(); ++i)
            if (IsEmpty((*startItemIds)[i])) errors.Add("start_item_id_" + std::to_string(i) + "_empty");
    return errors.Finish(error);
}

bool SegmentBalance::IsDataValid(const FieldItemIds& fieldIds, std::optional<std::string>& error) const {
    ErrorList errors;
    if (balance)
        for (std::size_t i = 0; i < balance->size(); ++i) {
            std::optional<std::string> levelError;
            if (!(*balance)[i].IsDataValid(fieldIds, levelError))
                errors.Add("balance_" + std::to_string(i) + "_" + levelError.value_or(""));
        }
    return errors.Finish(error);
}

bool EventBalance::IsDataValid(const events_core::MasterConfigEvent*, const PreparationEventSpecificConfig*,
                               std::optional<std::string>& error) const {
    ErrorList errors;
    // The raw byte is tested because LevelsMode() casts it without a check. A value above 1 is not
    // AnyLevel, so level ids are still required below.
    if (levelsMode > 1) errors.Add("wrong_levels_mode");
    if (finishEventMode > 1) errors.Add("wrong_finish_event_mode");
    if (segmentsBalance)
        for (std::size_t i = 0; i < segmentsBalance->size(); ++i) {
            std::optional<std::string> segmentError;
            if (!(*segmentsBalance)[i].IsDataValid(LevelsMode() == LevelsMode::AnyLevel, segmentError))
                errors.Add("segment_" + std::to_string(i) + "_" + segmentError.value_or(""));
        }
    return errors.Finish(error);
}

}  // namespace event_preparation
