/*
 * Lays out an event map as a vertical stack of records: a piece before the start, each stage's
 * nodes with their levels and backgrounds, a bridge between stages and a piece after the last one.
 * Build checks the input and walks the stages; for each it chooses the nodes, then adds them until
 * the stage's levels run out. The steps share one working record, whose running offset places each
 * piece and whose counters number levels and stages. Each step advances them for the next, so the
 * order of calls decides the result.
 */
#include "modules/events_map/MapCommon/MapBuilderPooled.hpp"

#include <algorithm>
#include <numeric>

#include "base/Exceptions.hpp"

namespace events_map {

// Returns exactly `capacity` slots when the node has at least that many, otherwise the full list.
// With 5 slots and capacity 3, k is 2: a removal order of {1, 3} leaves slots 0, 2, 4, while {4,
// 4} drops just slot 4 and then slot 0 from the front, leaving 1, 2, 3.
std::vector<MapLevelPooledSettings> MapNodePooledSettings::DecreaseCapacity(int capacity) const {
    if (capacity < 0) capacity = 0;
    const int count = LevelsCapacity();
    if (count < capacity) return Levels;
    const int k = count - capacity;
    std::vector<MapLevelPooledSettings> copy;
    copy.reserve(static_cast<std::size_t>(capacity));
    // With fewer than k removal indexes the list is not used at all, and the first k slots go.
    if (static_cast<int>(RemoveIndexesOrder.size()) < k) {
        copy.assign(Levels.begin() + k, Levels.end());
        return copy;
    }
    // Slots are dropped by where they stand in `Levels`; an index named twice or outside the
    // list drops nothing, and whatever is still too many goes from the front, so a node never
    // holds more slots than levels are left.
    std::vector<bool> dropped(Levels.size(), false);
    for (int i = 0; i < k; ++i) {
        const std::int32_t index = RemoveIndexesOrder[static_cast<std::size_t>(i)];
        if (index >= 0 && index < count) dropped[static_cast<std::size_t>(index)] = true;
    }
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (!dropped[i]) copy.push_back(Levels[i]);
    if (static_cast<int>(copy.size()) > capacity) copy.erase(copy.begin(), copy.end() - capacity);
    return copy;
}

namespace {

using Internal = MapBuilderPooledDataInternal;

// The finish nodes' indexes in ascending capacity; equal capacities keep their listed order.
std::vector<int> FinishOrder(const MapBuilderPooledSettingsAsset& settings) {
    // Capacities of 3, 1 and 2 give the order 1, 2, 0.
    std::vector<int> order(settings.FinishNodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return settings.FinishNodes[static_cast<std::size_t>(a)].NodeSettings.LevelsCapacity() <
               settings.FinishNodes[static_cast<std::size_t>(b)].NodeSettings.LevelsCapacity();
    });
    return order;
}

// Sets the three node pairs for one stage. A finish node has to be set even when the start node
// can hold the whole stage, because CreateStageNodes reads its capacity.
void ChooseNodes(Internal& in, const std::vector<int>& order, int levels) {
    const auto& settings = *in.Input->Settings;
    in.InternalNodeStart = &settings.StartNode;
    in.InternalNodeMiddle = &settings.MiddleNode;
    const int s = settings.StartNode.NodeSettings.LevelsCapacity();
    const int m = settings.MiddleNode.NodeSettings.LevelsCapacity();
    auto take = [&](int position) {
        in.InternalNodeFinish =
            &settings.FinishNodes[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
        // This is the position in capacity order, not the index in `FinishNodes`; it ends up in
        // the finish node's NodeInTypeIndex.
        in.InternalNodeInTypeIndex = position;
    };
    if (s >= levels) return take(0);
    // CheckNodes has ruled out s = 0. With s = 4 and 10 levels, r is 6 % 4 = 2, and because
    // `order` ascends, the loop below finds the smallest finish node with at least 2 slots.
    int r = (levels - s) % s;
    if (r == 0) r = m;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (settings.FinishNodes[static_cast<std::size_t>(order[i])].NodeSettings.LevelsCapacity() >= r)
            return take(static_cast<int>(i));
    }
    // None is large enough: an earlier stage's choice stays; the first stage takes the largest.
    if (!in.InternalNodeFinish) take(static_cast<int>(order.size()) - 1);
}

// Compares the stage first and the level within it second. With current stage 1 and current level
// 2, all of stage 0 is done; in stage 1 levels 0 and 1 are done, level 2 takes the input's state
// and progress, and level 3 onwards is locked. Other levels get progress 0.
MapLevelStateType StateOf(const Internal& in, float& progress) {
    const auto& input = *in.Input;
    progress = 0;
    if (input.IsCompleted) return MapLevelStateType::Done;
    const auto stage = static_cast<std::uint32_t>(in.IndexerStage);
    if (stage < input.CurrentStageIndex) return MapLevelStateType::Done;
    if (stage > input.CurrentStageIndex) return MapLevelStateType::Locked;
    const auto local = static_cast<std::uint32_t>(in.IndexerLevelInStage);
    if (local < input.CurrentLevelIndex) return MapLevelStateType::Done;
    if (local > input.CurrentLevelIndex) return MapLevelStateType::Locked;
    progress = input.CurrentLevelProgress;
    return input.CurrentLevelState;
}

// The medal's place in the list picks the icon: with medals at levels {4, 9}, global level 9 gets
// icon 1. A level without a medal, or a medal beyond the icon list, gives null.
MapSprite BadgeOf(const MapBuilderPooledDataInput& input, std::uint32_t global) {
    const auto& icons = input.Settings->MedalsBadgeIcons;
    if (icons.empty()) return nullptr;
    const auto& medals = input.MedalsByLevels;
    const auto found = std::find(medals.begin(), medals.end(), global);
    if (found == medals.end()) return nullptr;
    const auto i = static_cast<std::size_t>(found - medals.begin());
    return i < icons.size() ? icons[i] : nullptr;
}

void CreateBackgrounds(Internal& in, const MapNodePooledSettings& node) {
    const auto& visual = in.Input->Settings->EventVisualSettings;
    if (visual.MapType != MapType::WithBackObjects) return;
    for (const auto& slot : node.Backgrounds) {
        MapSprite sprite;
        switch (slot.Positioning) {
            case MapBackgroundPositionType::Left: {
                // The counter steps for each left slot and is kept across nodes and stages, so the
                // sprites go on cycling instead of restarting at each node. With 3 sprites a
                // counter of 4 gives index 1.
                const int counter = in.BackgroundIndexerLeft++;
                if (visual.BackgroundObjectsLeft.empty()) continue;
                sprite =
                    visual
                        .BackgroundObjectsLeft[static_cast<std::size_t>(counter) % visual.BackgroundObjectsLeft.size()];
                break;
            }
            case MapBackgroundPositionType::Right: {
                const int counter = in.BackgroundIndexerRight++;
                if (visual.BackgroundObjectsRight.empty()) continue;
                sprite = visual.BackgroundObjectsRight[static_cast<std::size_t>(counter) %
                                                       visual.BackgroundObjectsRight.size()];
                break;
            }
            case MapBackgroundPositionType::Bottom:
                // This counter also lasts for the whole map, so later bottom slots are skipped
                // without a record.
                if (in.BackgroundIndexerBottom++ > 0) continue;
                sprite = visual.BackgroundBottomObject;
                break;
        }
        auto record = std::make_shared<MapBackgroundObjectPooledData>();
        record->Position = slot.Position + engine::Vector2{0, in.OffsetGlobal};
        record->Positioning = slot.Positioning;
        record->Height = slot.Height;
        record->UseDifferentOffsets = slot.UseDifferentOffsets;
        record->PointsPhone = slot.PointsPhone;
        record->PointsTablet = slot.PointsTablet;
        record->PointsTabletLandscape = slot.PointsTabletLandscape;
        record->Sprite = std::move(sprite);
        in.Output->Backgrounds.push_back(std::move(record));
    }
}

void CreateNodeData(Internal& in, MapNodeType type, int end) {
    const MapBuilderPooledNodePair* pair = type == MapNodeType::Start    ? in.InternalNodeStart
                                           : type == MapNodeType::Middle ? in.InternalNodeMiddle
                                                                         : in.InternalNodeFinish;
    const auto& settings = pair->NodeSettings;
    const int c = settings.LevelsCapacity();
    const int r = end - in.IndexerLevelGlobal;
    std::vector<MapLevelPooledSettings> slots;
    if (r < c) {
        slots = settings.DecreaseCapacity(r);
    } else if (type == MapNodeType::Start && c == r && r > 1) {
        // A stage of exactly the start node's size ends on a one-level finish node. A one-slot
        // start node keeps its slot: with none it would never move the stage on.
        slots = settings.DecreaseCapacity(r - 1);
    } else {
        slots = settings.Levels;
    }

    auto node = std::make_shared<MapNodePooledData>();
    // Added before it is filled; the list shares the object, so the values set below reach the
    // output.
    in.Output->Nodes.push_back(node);
    CreateBackgrounds(in, settings);
    for (const auto& slot : slots) {
        auto level = std::make_shared<MapLevelPooledData>();
        level->State = StateOf(in, level->Progress);
        level->IndexGlobal = static_cast<std::uint32_t>(in.IndexerLevelGlobal);
        level->IndexStage = static_cast<std::uint32_t>(in.IndexerStage);
        level->IndexLocal = static_cast<std::uint32_t>(in.IndexerLevelInStage);
        level->Position = slot.Position + engine::Vector2{0, in.OffsetGlobal};
        level->Positioning = slot.Positioning;
        level->ParentNode = node;
        level->OnClickCallback = in.Input->OnClickCallback;
        level->BadgeSprite = BadgeOf(*in.Input, level->IndexGlobal);
        in.Output->Levels.push_back(std::move(level));
        ++in.IndexerLevelGlobal;
        ++in.IndexerLevelInStage;
    }
    node->NodeType = type;
    node->NodeInTypeIndex = type == MapNodeType::Finish ? in.InternalNodeInTypeIndex : 0;
    node->Position = {0, in.OffsetGlobal};
    node->Height = settings.Height;
    // Moves last, because the backgrounds, levels and node above are all placed from the offset
    // where this node begins. The full height counts even when slots were dropped.
    in.OffsetGlobal += settings.Height;
}

// Middle nodes are added while more than f + 1 levels are left. With 10 levels, start and middle
// nodes of 4 slots and a finish node of 2, the start takes levels 0 to 3, the middle 4 to 7 (4 <
// 10 - 2 - 1) and the finish 8 and 9. Each pass places at least one level, so the loop ends. A
// stage without levels adds no nodes.
void CreateStageNodes(Internal& in, const std::vector<int>& order, int levels) {
    if (levels <= 0) return;
    ChooseNodes(in, order, levels);
    const int first = in.IndexerLevelGlobal;
    const int end = first + levels;
    const int f = in.InternalNodeFinish->NodeSettings.LevelsCapacity();
    while (in.IndexerLevelGlobal < end) {
        const int b = in.IndexerLevelGlobal;
        const MapNodeType type = b == first        ? MapNodeType::Start
                                 : b < end - f - 1 ? MapNodeType::Middle
                                                   : MapNodeType::Finish;
        CreateNodeData(in, type, end);
    }
}

// Build calls this before any node is chosen: ChooseNodes divides by the start node's capacity and
// needs at least one finish node to fall back on.
void CheckNodes(const MapBuilderPooledSettingsAsset& settings) {
    // A node without slots would never place a level.
    if (settings.StartNode.NodeSettings.LevelsCapacity() <= 0 ||
        settings.MiddleNode.NodeSettings.LevelsCapacity() <= 0 || settings.FinishNodes.empty())
        throw base::ArgumentException("map nodes without level slots");
    for (const auto& node : settings.FinishNodes)
        if (node.NodeSettings.LevelsCapacity() <= 0) throw base::ArgumentException("map nodes without level slots");
}

}  // namespace

MapBuilderPooledDataOutput MapBuilderPooled::Build(const MapBuilderPooledDataInput& input) {
    // Summed in 64 bits so that several large 32-bit counts cannot wrap round to zero and fail the
    // check below.
    std::uint64_t total = 0;
    for (const std::uint32_t levels : input.LevelsByStage) total += levels;
    if (input.LevelsByStage.empty() || total == 0) throw base::ArgumentException("total levels LevelsByStage <= 0");
    if (!input.Settings) throw base::ArgumentNullException("Settings");
    const auto& settings = *input.Settings;
    CheckNodes(settings);

    MapBuilderPooledDataOutput output;
    output.Levels.reserve(total);
    Internal in;
    in.Input = &input;
    in.Output = &output;
    const std::vector<int> order = FinishOrder(settings);

    auto before = std::make_shared<MapObjectBeforeStartPooledData>();
    before->Position = {0, 0};
    before->Height = settings.BeforeStartSettings.Height;
    const auto& visual = settings.EventVisualSettings;
    before->IsEnabled = visual.MapType == MapType::WithBackObjects;
    if (before->IsEnabled) {
        before->TopColor = visual.BottomObjectTop;
        before->BottomColor = visual.BottomObjectBottom;
    }
    output.BeforeStartData = before;
    // The first node begins where the piece before the start ends.
    in.OffsetGlobal = before->Height;

    const int stages = static_cast<int>(input.LevelsByStage.size());
    for (int s = 0; s < stages; ++s) {
        CreateStageNodes(in, order, static_cast<int>(input.LevelsByStage[static_cast<std::size_t>(s)]));
        if (s == stages - 1) {
            auto after = std::make_shared<MapObjectAfterFinishPooledData>();
            after->Position = {0, in.OffsetGlobal};
            after->Height = settings.AfterFinishSettings.Height;
            in.OffsetGlobal += after->Height;
            output.AfterFinishData = std::move(after);
        } else {
            auto bridge = std::make_shared<MapStageBridgePooledData>();
            bridge->Position = {0, in.OffsetGlobal};
            bridge->Height = settings.StageBridgeSettings.Height;
            // The bridge after stage index 0 leads to the second stage, so it shows 2. It is
            // unlocked once the current stage index has passed s.
            bridge->StageNum = s + 2;
            bridge->TotalStages = stages;
            bridge->StageLocalization = input.StageLocalization;
            bridge->IsUnlocked = input.IsCompleted || static_cast<std::uint32_t>(s) < input.CurrentStageIndex;
            in.OffsetGlobal += bridge->Height;
            output.StageBridges.push_back(std::move(bridge));
        }
        // The level number restarts in each stage, while IndexerLevelGlobal runs on through the
        // whole map.
        in.IndexerLevelInStage = 0;
        in.IndexerStage = s + 1;
    }
    output.TotalHeight = in.OffsetGlobal;
    return output;
}

}  // namespace events_map
