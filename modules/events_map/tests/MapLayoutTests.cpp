/*
 * Checks how level counts per stage become one vertical stack of map items, and how the map's JSON
 * settings are read. Layout tests make settings from Node and Settings, wrap them with Input and
 * pass them to MapBuilderPooled::Build, then compare node splits, positions, states and sprites
 * with values worked out by hand. Slot coordinates and item heights differ from one another, so a
 * wrong slot or item shows as a wrong number. The last test gives MapSettingsReader a full JSON
 * tree, then breaks one field at a time and compares the error text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "modules/events_map/MapCommon/MapBuilderPooled.hpp"

namespace {

using namespace events_map;

// Nodes whose slots sit at x = 10 × slot index, so a test can tell which slots a node kept.
MapBuilderPooledNodePair Node(int capacity, float height, std::vector<std::int32_t> removeOrder = {}) {
    MapBuilderPooledNodePair pair;
    pair.NodeTemplate = "node";
    pair.NodeSettings.Height = height;
    // y grows by 5 per slot as x grows by 10, so slot 2 sits at (20, 10) relative to the node's
    // bottom.
    for (int i = 0; i < capacity; ++i)
        pair.NodeSettings.Levels.push_back(
            {{10.0f * static_cast<float>(i), 5.0f * static_cast<float>(i)}, MapLevelAnchor::Middle});
    pair.NodeSettings.RemoveIndexesOrder = std::move(removeOrder);
    return pair;
}

// Finish height depends on capacity, 120 for 2 slots and 140 for 4, so the y of whatever sits
// above a finish node reveals which one was picked. Tests that add up heights rely on these
// numbers.
std::shared_ptr<MapBuilderPooledSettingsAsset> Settings(std::vector<int> finishCapacities) {
    auto s = std::make_shared<MapBuilderPooledSettingsAsset>();
    s->BeforeStartSettings.Height = 50;
    s->AfterFinishSettings.Height = 70;
    s->StageBridgeSettings.Height = 90;
    // Only the start node gets a removal order; the middle and finish nodes keep an empty one. A
    // start node with two levels drops slots 1 and 3 and keeps 0 and 2.
    s->StartNode = Node(4, 100, {1, 3, 0, 2});
    s->MiddleNode = Node(4, 200);
    for (int capacity : finishCapacities)
        s->FinishNodes.push_back(Node(capacity, 100.0f + 10.0f * static_cast<float>(capacity)));
    return s;
}

// Current stage, current level, completion and medals stay at their defaults, so a test sets just
// the fields it is about. The settings stay shared with the caller, which can change them between
// two builds.
MapBuilderPooledDataInput Input(std::shared_ptr<MapBuilderPooledSettingsAsset> settings,
                                std::vector<std::uint32_t> stages) {
    MapBuilderPooledDataInput input;
    input.Settings = std::move(settings);
    input.LevelsByStage = std::move(stages);
    input.StageLocalization = [](int stage, int total) { return std::to_string(stage) + "/" + std::to_string(total); };
    return input;
}

// Reduces a built node to what the split rules decide. The defaulted equality lets EXPECT_EQ
// compare whole vectors of shapes.
struct NodeShape {
    MapNodeType type;
    int levels;
    int inTypeIndex;
    friend bool operator==(const NodeShape&, const NodeShape&) = default;
};

// GoogleTest finds this operator when a comparison fails and prints the shape as type, level count
// and index instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NodeShape& n) {
    return out << "{" << static_cast<int>(n.type) << "," << n.levels << "," << n.inTypeIndex << "}";
}

std::vector<NodeShape> Shapes(const MapBuilderPooledDataOutput& out) {
    std::vector<NodeShape> shapes;
    for (const auto& node : out.Nodes) {
        int levels = 0;
        // A node's level count is taken from the levels that name it as parent, each match adding
        // 1, so a level attached to the wrong node changes two shapes at once.
        for (const auto& level : out.Levels) levels += level->ParentNode == node;
        shapes.push_back({node->NodeType, levels, node->NodeInTypeIndex});
    }
    return shapes;
}

constexpr auto S = MapNodeType::Start;
constexpr auto M = MapNodeType::Middle;
constexpr auto F = MapNodeType::Finish;

// Start and middle nodes hold 4 levels; the finish nodes' capacities vary by row.
TEST(MapLayout, AStageIsSplitIntoStartMiddleAndFinishNodesByItsLevelCount) {
    // Each expected shape reads as type, levels held, index among nodes of that type. With
    // finishes {2, 4}, 11 levels leave 3 after a start and a middle node; capacity 2 is too small,
    // so the finish at index 1 takes them. With 8 levels the 4 left after the start divide evenly,
    // and they go to a finish node rather than a middle one.
    struct Row {
        const char* name;
        std::vector<int> finish;
        std::uint32_t levels;
        std::vector<NodeShape> nodes;
    } rows[] = {
        {"fewer than a start node: start only", {2, 4}, 3, {{S, 3, 0}}},
        {"exactly a start node: start less one, finish of one", {2, 4}, 4, {{S, 3, 0}, {F, 1, 0}}},
        {"start, middle, finish of the remainder", {2, 4}, 10, {{S, 4, 0}, {M, 4, 0}, {F, 2, 0}}},
        {"remainder 3 takes the smallest finish that fits", {2, 4}, 11, {{S, 4, 0}, {M, 4, 0}, {F, 3, 1}}},
        {"no remainder counts as a middle node's worth", {2, 4}, 8, {{S, 4, 0}, {F, 4, 1}}},
        {"finish reached with one level over: a second finish", {4}, 9, {{S, 4, 0}, {F, 4, 0}, {F, 1, 0}}},
        {"capacity order, not listed order", {4, 2}, 10, {{S, 4, 0}, {M, 4, 0}, {F, 2, 0}}},
        {"one level", {2, 4}, 1, {{S, 1, 0}}},
    };
    for (const Row& row : rows) {
        const auto out = MapBuilderPooled::Build(Input(Settings(row.finish), {row.levels}));
        EXPECT_EQ(Shapes(out), row.nodes) << row.name;
        // Must stop the test on a mismatch, because the loop below indexes Levels up to the row's
        // count.
        ASSERT_EQ(out.Levels.size(), row.levels) << row.name;
        for (std::uint32_t i = 0; i < row.levels; ++i) {
            // With a single stage the index over the whole map and the index inside the stage
            // coincide.
            EXPECT_EQ(out.Levels[i]->IndexGlobal, i) << row.name;
            EXPECT_EQ(out.Levels[i]->IndexLocal, i) << row.name;
        }
    }
}

TEST(MapLayout, ARemovalOrderPicksTheSlotsAShortNodeDrops) {
    // The start node's order drops slot 1 first, then 3.
    auto out = MapBuilderPooled::Build(Input(Settings({2, 4}), {2}));
    ASSERT_EQ(out.Levels.size(), 2u);
    // Two levels in a four-slot start node drop slots 1 and 3, leaving slot 0 at x = 0 and slot 2
    // at x = 20, still in ascending slot order.
    EXPECT_EQ(out.Levels[0]->Position.x, 0);
    EXPECT_EQ(out.Levels[1]->Position.x, 20);
    // Levels sit at their slot plus the node's bottom (the before-start object is 50 high).
    EXPECT_EQ(out.Levels[1]->Position.y, 50 + 10);
    EXPECT_EQ(out.Nodes[0]->Position.y, 50);

    // From here DecreaseCapacity is called directly, with the number of slots to keep as its
    // argument; the node's height plays no part.
    MapNodePooledSettings node = Node(4, 1).NodeSettings;
    // Without a long enough order the first slots go.
    node.RemoveIndexesOrder = {2};
    // Two slots must go but the order names one, so the order is ignored as a whole: slots 0 and 1
    // go, 2 and 3 stay. Had slot 2 been honoured, x = 20 could not be among the kept.
    const auto kept = node.DecreaseCapacity(2);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Position.x, 20);
    EXPECT_EQ(kept[1].Position.x, 30);
    // An order naming one slot twice still leaves no more slots than asked for.
    node.RemoveIndexesOrder = {1, 1, 0};
    EXPECT_EQ(node.DecreaseCapacity(2).size(), 2u);
    // Asking for more slots than the node has returns all four.
    EXPECT_EQ(node.DecreaseCapacity(9).size(), 4u);
}

TEST(MapLayout, ThreeStagesGetTwoBridgesThenTheAfterFinishObject) {
    auto input = Input(Settings({2, 4}), {5, 5, 5});
    // Both indexes count from zero, and the level index is local to its stage: stage 1, level 2 is
    // global level 5 + 2 = 7.
    input.CurrentStageIndex = 1;
    input.CurrentLevelIndex = 2;
    input.CurrentLevelProgress = 0.5f;
    const auto out = MapBuilderPooled::Build(input);
    ASSERT_EQ(out.StageBridges.size(), 2u);
    // StageNum counts from one and names the stage above the bridge, so the first bridge carries
    // 2. It is open because the current stage is that one, while stage 3 is not reached yet.
    EXPECT_EQ(out.StageBridges[0]->StageNum, 2);
    EXPECT_EQ(out.StageBridges[1]->StageNum, 3);
    EXPECT_EQ(out.StageBridges[0]->TotalStages, 3);
    EXPECT_EQ(out.StageBridges[0]->GetLocalization(), "2/3");
    EXPECT_EQ(out.StageBridges[1]->GetLocalization(), "3/3");
    EXPECT_TRUE(out.StageBridges[0]->IsUnlocked);
    EXPECT_FALSE(out.StageBridges[1]->IsUnlocked);

    // Items follow one another upward without gaps: 5 levels are start (4) + finish (1).
    float y = 50;
    // Each stage has two nodes, hence the index 2 * stage. Traced upward: nodes start at 50,
    // bridge at 270, nodes at 360, bridge at 580, nodes at 670, after-finish object at 890, total
    // height 960.
    for (int stage = 0; stage < 3; ++stage) {
        EXPECT_EQ(out.Nodes[2 * stage]->Position.y, y);
        // The one level left over goes to the capacity-2 finish, 120 high, on top of the start
        // node's 100.
        y += 100 + 120;
        // A bridge joins two stages, so none follows the last.
        if (stage < 2) {
            EXPECT_EQ(out.StageBridges[stage]->Position.y, y);
            y += 90;
        }
    }
    ASSERT_TRUE(out.AfterFinishData);
    EXPECT_EQ(out.AfterFinishData->Position.y, y);
    EXPECT_EQ(out.TotalHeight, y + 70);

    std::vector<MapLevelStateType> states;
    for (const auto& level : out.Levels) states.push_back(level->State);
    using St = MapLevelStateType;
    // Everything below global level 7 is done, across the stage border too, and everything above
    // it is locked. Progress belongs to the current level alone; done level 6 reports 0.
    const std::vector<St> expected{St::Done,   St::Done,   St::Done,    St::Done,   St::Done,
                                   St::Done,   St::Done,   St::Current, St::Locked, St::Locked,
                                   St::Locked, St::Locked, St::Locked,  St::Locked, St::Locked};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(out.Levels[7]->Progress, 0.5f);
    EXPECT_EQ(out.Levels[7]->IndexStage, 1u);
    EXPECT_EQ(out.Levels[7]->IndexLocal, 2u);
    EXPECT_EQ(out.Levels[6]->Progress, 0);
}

// No current stage or level is set here, so IsCompleted alone has to mark the levels done and open
// the bridges.
TEST(MapLayout, ACompletedEventShowsEveryLevelDoneAndEveryBridgeOpen) {
    auto input = Input(Settings({2, 4}), {5, 5, 5});
    input.IsCompleted = true;
    const auto out = MapBuilderPooled::Build(input);
    for (const auto& level : out.Levels) EXPECT_EQ(level->State, MapLevelStateType::Done);
    for (const auto& bridge : out.StageBridges) EXPECT_TRUE(bridge->IsUnlocked);
}

TEST(MapLayout, BackgroundObjectsFollowTheMapTypeAndCycleTheirSprites) {
    auto settings = Settings({2, 4});
    MapBackgroundObjectPooledSettings left;
    left.Positioning = MapBackgroundPositionType::Left;
    left.Position = {3, 7};
    MapBackgroundObjectPooledSettings bottom;
    bottom.Positioning = MapBackgroundPositionType::Bottom;
    MapBackgroundObjectPooledSettings right;
    right.Positioning = MapBackgroundPositionType::Right;
    // Every node has a left and a bottom slot, the middle one a right slot too.
    for (auto* node :
         {&settings->StartNode, &settings->MiddleNode, &settings->FinishNodes[0], &settings->FinishNodes[1]})
        node->NodeSettings.Backgrounds = {left, bottom};
    settings->MiddleNode.NodeSettings.Backgrounds.push_back(right);
    // Both sprites look the same; the order check below distinguishes them as separate objects.
    auto a = engine::SpriteFactory::Circle(4, engine::Color::White());
    auto b = engine::SpriteFactory::Circle(4, engine::Color::White());
    settings->EventVisualSettings.BackgroundObjectsLeft = {a, b};
    settings->EventVisualSettings.BottomObjectTop = engine::Color::Black();

    // Start, middle and finish; then two stages of a start node alone: five left slots.
    auto out = MapBuilderPooled::Build(Input(settings, {10, 3, 2}));
    std::vector<MapSprite> lefts;
    int bottoms = 0;
    for (const auto& back : out.Backgrounds) {
        if (back->Positioning == MapBackgroundPositionType::Left) lefts.push_back(back->Sprite);
        bottoms += back->Positioning == MapBackgroundPositionType::Bottom;
        // With no right sprites the right slot is skipped.
        EXPECT_NE(back->Positioning, MapBackgroundPositionType::Right);
    }
    // The cycle runs on across nodes and stages instead of restarting: three nodes in the first
    // stage take a, b, a and the two later start nodes take b, a.
    EXPECT_EQ(lefts, (std::vector<MapSprite>{a, b, a, b, a}));
    // All five placed nodes have a bottom slot, yet the whole map gets a single bottom object.
    EXPECT_EQ(bottoms, 1);
    // A background's y is its node's bottom, 50, plus the slot's own offset, 7.
    EXPECT_EQ(out.Backgrounds[0]->Position.y, 50 + 7);
    EXPECT_TRUE(out.BeforeStartData->IsEnabled);
    EXPECT_EQ(out.BeforeStartData->TopColor, engine::Color::Black());

    // The same settings object is built again with just the map type changed, so the empty
    // backgrounds and the disabled before-start object come from the type.
    settings->EventVisualSettings.MapType = MapType::WithBackImage;
    out = MapBuilderPooled::Build(Input(settings, {10, 3, 2}));
    EXPECT_TRUE(out.Backgrounds.empty());
    EXPECT_FALSE(out.BeforeStartData->IsEnabled);
}

TEST(MapLayout, MedalsGiveBadgesByTheirPositionInTheMedalList) {
    auto settings = Settings({2, 4});
    auto gold = engine::SpriteFactory::Circle(4, engine::Color::White());
    auto silver = engine::SpriteFactory::Circle(4, engine::Color::White());
    settings->MedalsBadgeIcons = {gold, silver};
    auto input = Input(settings, {10});
    // Level 9 is third in the list, past the icons: no badge.
    input.MedalsByLevels = {4, 1, 9};
    const auto out = MapBuilderPooled::Build(input);
    for (const auto& level : out.Levels) {
        // The place in MedalsByLevels picks the icon, not the level's number: level 4 is listed
        // first and gets gold, level 1 second and gets silver.
        const MapSprite expected = level->IndexGlobal == 4 ? gold : level->IndexGlobal == 1 ? silver : nullptr;
        EXPECT_EQ(level->BadgeSprite, expected) << level->IndexGlobal;
    }
}

TEST(MapLayout, AMapWithoutLevelsOrUsableNodesIsRefused) {
    for (const auto& stages : {std::vector<std::uint32_t>{}, std::vector<std::uint32_t>{0, 0}}) {
        // The exception's text is compared as well as its type, which is why this is a try block;
        // returning normally is recorded as a failure.
        try {
            MapBuilderPooled::Build(Input(Settings({2, 4}), stages));
            ADD_FAILURE() << "built a map without levels";
        } catch (const base::ArgumentException& e) { EXPECT_STREQ(e.what(), "total levels LevelsByStage <= 0"); }
    }
    // Empty stages between others simply get no nodes.
    EXPECT_EQ(MapBuilderPooled::Build(Input(Settings({2, 4}), {3, 0, 3})).Levels.size(), 6u);
    // Three levels would fit in the start node alone, but settings with no finish node are refused
    // all the same.
    EXPECT_THROW(MapBuilderPooled::Build(Input(Settings({}), {3})), base::ArgumentException);
    auto slotless = Settings({2});
    slotless->StartNode.NodeSettings.Levels.clear();
    EXPECT_THROW(MapBuilderPooled::Build(Input(slotless, {3})), base::ArgumentException);
}

// A stage that exactly fills its start node normally gives one level up to a finish node. With one
// slot that would leave the start node empty, so it keeps its level. The two-level stage splits
// into one and one.
TEST(MapLayout, AOneSlotStartNodeStillPlacesAOneLevelStage) {
    auto settings = Settings({1});
    settings->StartNode = Node(1, 100);
    settings->MiddleNode = Node(1, 100);
    const auto out = MapBuilderPooled::Build(Input(settings, {1, 2}));
    EXPECT_EQ(Shapes(out), (std::vector<NodeShape>{{S, 1, 0}, {S, 1, 0}, {F, 1, 0}}));
}

TEST(MapSettings, TheJsonFormReadsEveryBlockAndRefusesBadFieldsByPath) {
    const auto sprite = engine::SpriteFactory::Circle(4, engine::Color::White());
    // Returns null for names other than "dot", which the reader must turn into an error naming the
    // sprite.
    const MapSpriteResolver sprites = [&](const std::string& name) { return name == "dot" ? sprite : nullptr; };
    nlohmann::json node = {{"NodeTemplate", "n"},
                           {"NodeSettings",
                            {{"Height", 120},
                             {"Levels", {{{"Position", {0, 10}}, {"Positioning", "Left"}}, {{"Position", {0, 60}}}}},
                             {"RemoveIndexesOrder", {1, 0}},
                             {"Backgrounds", {{{"Positioning", "Right"}, {"PointsTablet", 40}}}}}}};
    // The two sprite names need an explicit json::array: nlohmann::json reads a braced pair of
    // strings inside such a list as a key and its value, not as two elements.
    nlohmann::json json = {
        {"BuilderSettings",
         {{"EventVisualSettings",
           {{"MapType", "WithBackImage"},
            {"PathColor", "#102030"},
            {"BackgroundObjectsLeft", nlohmann::json::array({"dot", "dot"})}}},
          {"StartNode", node},
          {"MiddleNode", node},
          {"FinishNodes", {node}},
          {"StageBridgeSettings", {{"Height", 80}, {"LockerSettings", {{"EaseMove", "OutBack"}}}}},
          {"LevelSettings", {{"StateCurrent", {{"ContentSprite", "dot"}, {"ContentColor", "#FF000080"}}}}},
          {"PathMaxWidth", 300}}},
        {"BridgeVerticalOffset", 25}};
    auto read = MapSettingsReader::ReadScrollSettings(json, sprites);
    ASSERT_TRUE(read) << read.error().message;
    const auto& b = read->BuilderSettings;
    EXPECT_EQ(read->BridgeVerticalOffset, 25);
    EXPECT_EQ(b.EventVisualSettings.MapType, MapType::WithBackImage);
    EXPECT_EQ(b.EventVisualSettings.PathColor, engine::Color::Rgba(0x10, 0x20, 0x30));
    EXPECT_EQ(b.EventVisualSettings.BackgroundObjectsLeft.size(), 2u);
    EXPECT_EQ(b.StartNode.NodeSettings.Levels.size(), 2u);
    EXPECT_EQ(b.StartNode.NodeSettings.Levels[0].Positioning, MapLevelAnchor::Left);
    EXPECT_EQ(b.StartNode.NodeSettings.Levels[1].Position.y, 60);
    EXPECT_EQ(b.StartNode.NodeSettings.Backgrounds[0].PointsTablet, 40);
    EXPECT_EQ(b.StageBridgeSettings.LockerSettings.EaseMove, engine::Ease::OutBack);
    // Untouched fields keep their defaults.
    EXPECT_EQ(b.StageBridgeSettings.LockerSettings.ArcFinishPosX, 30);
    EXPECT_EQ(b.StageBridgeSettings.CloudsSettings.UnlockedPosPhone, -72.5f);
    EXPECT_EQ(b.LevelSettings.StateCurrent.ContentSprite, sprite);
    // Eight hex digits carry alpha last: 0x80 is 128, stored as 128/255.
    EXPECT_EQ(b.LevelSettings.StateCurrent.ContentColor.a, 128.0f / 255.0f);
    EXPECT_EQ(b.PathMinIndent, 16);
    EXPECT_EQ(b.PathMaxWidth, 300);

    // The pointer locates the field with slashes, while the expected message spells the same path
    // with dots and [0]. Range limits count as wrong types: 1e39 exceeds the largest float,
    // 2147483648 is one past the largest 32-bit signed integer, and slot index 5 does not exist in
    // a two-slot node.
    struct Bad {
        nlohmann::json::json_pointer at;
        nlohmann::json value;
        const char* message;
    } bad[] = {
        {"/BuilderSettings/PathMaxWidth"_json_pointer, "wide", "BuilderSettings.PathMaxWidth is not a number"},
        {"/BuilderSettings/PathMaxWidth"_json_pointer, 1e39, "BuilderSettings.PathMaxWidth is not a number"},
        {"/BuilderSettings/StartNode/NodeSettings/Backgrounds/0/PointsTablet"_json_pointer,
         std::numeric_limits<std::uint64_t>::max(),
         "BuilderSettings.StartNode.NodeSettings.Backgrounds[0].PointsTablet is not a 32-bit integer"},
        {"/BuilderSettings/StartNode/NodeSettings/Backgrounds/0/PointsTablet"_json_pointer, 2147483648,
         "BuilderSettings.StartNode.NodeSettings.Backgrounds[0].PointsTablet is not a 32-bit integer"},
        {"/BuilderSettings/EventVisualSettings/PathColor"_json_pointer, "#12345G",
         "BuilderSettings.EventVisualSettings.PathColor is not a colour"},
        {"/BuilderSettings/EventVisualSettings/MapType"_json_pointer, 7,
         "BuilderSettings.EventVisualSettings.MapType is not a known value"},
        {"/BuilderSettings/LevelSettings/StateCurrent/ContentSprite"_json_pointer, "gone",
         "BuilderSettings.LevelSettings.StateCurrent.ContentSprite names an unknown sprite: gone"},
        {"/BuilderSettings/StartNode/NodeSettings/RemoveIndexesOrder"_json_pointer, nlohmann::json::array({5}),
         "BuilderSettings.StartNode.NodeSettings.RemoveIndexesOrder is not a list of slot indexes"},
        {"/BuilderSettings/MiddleNode/NodeSettings"_json_pointer,
         {{"Height", 10}},
         "BuilderSettings.MiddleNode has no level slots"},
        {"/BuilderSettings/FinishNodes"_json_pointer, nlohmann::json::array(), "BuilderSettings.FinishNodes is empty"},
        {"/BuilderSettings/StageBridgeSettings/LockerSettings/EaseMove"_json_pointer, "Wobbly",
         "BuilderSettings.StageBridgeSettings.LockerSettings.EaseMove is not a known value"},
        {"/BuilderSettings"_json_pointer, "x", "BuilderSettings is not an object"},
    };
    for (const Bad& row : bad) {
        // Each row breaks a fresh copy, so the reported error can come from that row's field
        // alone.
        auto broken = json;
        broken[row.at] = row.value;
        auto result = MapSettingsReader::ReadScrollSettings(broken, sprites);
        ASSERT_FALSE(result) << row.message;
        EXPECT_EQ(result.error().message, row.message);
    }
    // The root must be an object, and an empty object is refused too.
    EXPECT_FALSE(MapSettingsReader::ReadScrollSettings(nlohmann::json::array(), sprites));
    EXPECT_FALSE(MapSettingsReader::ReadScrollSettings(nlohmann::json::object(), sprites));
}

}  // namespace
