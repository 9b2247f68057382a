/*
 * Describes a scrolling event map as plain data that flows one way. Settings hold templates, sizes
 * and tuning values, the builder's input adds the player's progress, and the output lists one
 * record for each item to be shown. Pooled views then take these records on activation and read
 * positions, sprites and states from them. Records are shared pointers, so a view can hold on to
 * its own while showing it. The working record at the end ties input and output together with
 * running counters.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {
// Only pointers to this class appear below, so the declaration is enough and the header needs no
// UI include.
class RectTransform;
}  // namespace engine

namespace events_map {

class MapBackgroundController;

using MapSprite = std::shared_ptr<engine::Sprite>;

// The map's building blocks, its layout records and the builder's working state. Content
// coordinates: y grows upward from 0 at the bottom of the map; every item stores the y of its
// bottom edge and its height.

enum class MapType : std::int32_t { WithBackObjects = 0, WithBackImage = 1, WithBackApplications = 2 };
// Hidden switches the whole view off. Current is the one state whose button can take taps, and
// Done also hides the badge.
enum class MapLevelStateType : std::int32_t { Hidden = 0, Locked = 1, Current = 2, Done = 3 };
enum class MapNodeType : std::int32_t { Start = 0, Middle = 1, Finish = 2 };
// The view turns these into 0, 0.5 and 1 and uses the number for both anchor and pivot.
enum class MapLevelAnchor : std::int32_t { Left = 0, Middle = 1, Right = 2 };
// Left and Right hold the object to that side; Bottom centres it.
enum class MapBackgroundPositionType : std::int32_t { Left = 0, Right = 1, Bottom = 2 };

// A level was tapped: its global, stage and in-stage indexes and its rectangle.
using MapLevelClickDelegate = std::function<void(std::uint32_t globalIndex, std::uint32_t stageIndex,
                                                 std::uint32_t localIndex, engine::RectTransform* button)>;
// The text on a stage bridge's lock.
using StageLockerLocalizationDelegate = std::function<std::string(int stageNum, int totalStages)>;

// ---- view settings ---------------------------------------------------------------------------

struct MapLevelPooledStateConfiguratorSettings {
    MapSprite ContentSprite;
    // Read together with ContentIsFitInParent: the image's own size when centred, or an amount
    // added to the parent's size when stretched.
    engine::Vector2 ContentSize{};
    engine::Color ContentColor = engine::Color::White();
    bool ContentIsFitInParent = false;
    // When false, the inner image is switched off and the three Inner values below are not read.
    // HasInnerSub works the same way.
    bool HasInner = false;
    MapSprite InnerSprite;
    engine::Vector2 InnerSize{};
    engine::Color InnerColor = engine::Color::White();
    bool HasInnerSub = false;
    MapSprite InnerSubSprite;
    engine::Vector2 InnerSubSize{};
    engine::Color InnerSubColor = engine::Color::White();
    bool HasText = false;
};

struct MapLevelPooledBadgeSettings {
    // Applied once, when a view first builds its badge images, and not with each record.
    MapSprite MedalsBadgeShadow;
    engine::Color MedalsBadgeShadowColor = engine::Color::White();
    float UpDuration = 0.3f;
    // Also the resting height: the badge returns here after it is hidden. The defaults lift it by
    // 10, from -33 to -23.
    float UpPositionStart = -33;
    float UpPositionFinish = -23;
    engine::Ease UpEase = engine::Ease::InOutQuad;
    float ScaleDuration = 0.3f;
    engine::Ease ScaleEase = engine::Ease::InOutQuad;
};

struct MapLevelPooledSettingsCommon {
    MapLevelPooledStateConfiguratorSettings StateLocked, StateCurrent, StateDone;
    MapLevelPooledBadgeSettings BadgeSettings;
    // The peak of the current level's pulse, as a scale: at the default, a width of 120 grows to
    // 140.
    float AnimationScaleValue = 1.1666666f;
    float AnimationScaleDuration = 0.6f;
    engine::Ease AnimationScaleEase = engine::Ease::InOutQuad;
    // The template of the level number text.
    std::string TextTemplate;
};

struct MapStageBridgePooledLockerSettings {
    // Start values are the closed lock and Finish values the open one, so locking runs from Finish
    // back to Start.
    float ArcStartPosY = 24, ArcFinishPosY = 34, ArcDurationY = 0.3f;
    float ArcStartPosX = 0, ArcFinishPosX = 30, ArcDurationX = 0.5f;
    float DurationAlpha = 0.3f;
    engine::Ease EaseMove = engine::Ease::InOutBack;
    engine::Ease EaseAlpha = engine::Ease::InOutQuart;
};

struct MapStageBridgePooledCloudsSettings {
    engine::Color SolidColor = engine::Color::White();
    engine::Color TransparentColor{1, 1, 1, 0.6f};
    // The x of the left half; the right half takes the negative, so 140 puts them at 140 and -140.
    float LockedPos = 140;
    // The two percent values are fractions of the view's height, measured down from its top: 0.06
    // is just under the top edge and 1 is the bottom edge.
    float UnlockedPosPhone = -72.5f, PercentScreenTopPhone = 0.06f, PercentScreenBottomPhone = 1;
    float UnlockedPosTablet = -100, PercentScreenTopTablet = 0.04f, PercentScreenBottomTablet = 1;
    float UnlockedPosTablet_Landscape = -163, PercentScreenTopTabletLandscape = 0.04f,
          PercentScreenBottomTabletLandscape = 1;
};

struct MapStageBridgePooledSettings {
    float Height = 0;
    MapStageBridgePooledCloudsSettings CloudsSettings;
    MapStageBridgePooledLockerSettings LockerSettings;
};

struct MapObjectBeforeStartPooledSettings {
    float Height = 0;
};
struct MapObjectAfterFinishPooledSettings {
    float Height = 0;
};

// ---- layout settings -------------------------------------------------------------------------

struct MapLevelPooledSettings {
    engine::Vector2 Position{};
    MapLevelAnchor Positioning = MapLevelAnchor::Middle;
};

struct MapBackgroundObjectPooledSettings {
    engine::Vector2 Position{};
    float Height = 0;
    MapBackgroundPositionType Positioning = MapBackgroundPositionType::Left;
    // When false, rotation does not move the object; the offset chosen at activation stays.
    bool UseDifferentOffsets = true;
    // Horizontal offsets from the chosen side. The view uses these for x and takes just y from
    // Position.
    std::int32_t PointsPhone = 0, PointsTablet = 0, PointsTabletLandscape = 0;
};

struct MapNodePooledSettings {
    float Height = 0;
    std::vector<MapLevelPooledSettings> Levels;
    std::vector<std::int32_t> RemoveIndexesOrder;
    std::vector<MapBackgroundObjectPooledSettings> Backgrounds;

    // Capacity is simply the number of slots listed, so there is no second value to keep in step.
    int LevelsCapacity() const noexcept { return static_cast<int>(Levels.size()); }
    // The slots left when the node holds only `capacity` levels.
    std::vector<MapLevelPooledSettings> DecreaseCapacity(int capacity) const;
};

struct MapBuilderPooledNodePair {
    std::string NodeTemplate;
    MapNodePooledSettings NodeSettings;
};

struct MapEventVisualSettingsAsset {
    // Decides which fields below the backdrop reads: the gradient pair, the single image with its
    // aspect, or the application template. The type is written with its namespace because the
    // member has the same name.
    events_map::MapType MapType = events_map::MapType::WithBackObjects;
    engine::Color PathColor = engine::Color::White();
    MapSprite BackgroundBottomObject;
    std::vector<MapSprite> BackgroundObjectsLeft, BackgroundObjectsRight;
    engine::Color GradientTop = engine::Color::White(), GradientBottom = engine::Color::White(),
                  BottomObjectTop = engine::Color::White(), BottomObjectBottom = engine::Color::White(),
                  SingleBackColor = engine::Color::White();
    MapSprite SingleBack;
    float SingleBackAspect = 1;
    // With no template of this name, the backdrop is just SingleBackColor.
    std::string SingleBackApplication;
};

struct MapBuilderPooledSettingsAsset {
    MapEventVisualSettingsAsset EventVisualSettings;
    std::string BeforeStartTemplate;
    MapObjectBeforeStartPooledSettings BeforeStartSettings;
    std::string AfterFinishTemplate;
    MapObjectAfterFinishPooledSettings AfterFinishSettings;
    MapBuilderPooledNodePair StartNode, MiddleNode;
    // Listed in ascending order of level capacity: the layout counts a finish node's index in
    // that order and the pool builds it from this list by the same index.
    std::vector<MapBuilderPooledNodePair> FinishNodes;
    std::string BackgroundTemplate;
    std::string StageBridgeTemplate;
    MapStageBridgePooledSettings StageBridgeSettings;
    std::string LevelTemplate;
    MapLevelPooledSettingsCommon LevelSettings;
    std::vector<MapSprite> MedalsBadgeIcons;
    float PathMinIndent = 16;
    float PathMaxWidth = 324;
};

struct MapScrollContentPooledSettings {
    MapBuilderPooledSettingsAsset BuilderSettings;
    float BridgeVerticalOffset = 30;
};

// ---- layout records --------------------------------------------------------------------------

struct MapNodePooledData {
    using NodeTypes = MapNodeType;
    NodeTypes NodeType = NodeTypes::Start;
    int NodeInTypeIndex = 0;
    engine::Vector2 Position{};
    float Height = 0;
};

struct MapLevelPooledData {
    using MapLevelAnchor = events_map::MapLevelAnchor;
    // Counted from 0; the view adds 1 to IndexGlobal for the number it shows.
    std::uint32_t IndexGlobal = 0, IndexStage = 0, IndexLocal = 0;
    engine::Vector2 Position{};
    // Left 0 by the builder: a level counts as a point at its anchor.
    float Height = 0;
    MapLevelAnchor Positioning = MapLevelAnchor::Middle;
    // Shared, so a node's record lives at least as long as any of its levels' records.
    std::shared_ptr<MapNodePooledData> ParentNode;
    MapLevelClickDelegate OnClickCallback;
    // Null means no medal, and the badge stays hidden.
    MapSprite BadgeSprite;
    MapLevelStateType State = MapLevelStateType::Locked;
    // A fraction, where 1 is a full ring. Exactly 0 hides the ring.
    float Progress = 0;

    bool HasClick() const { return static_cast<bool>(OnClickCallback); }
};

struct MapStageBridgePooledData {
    engine::Vector2 Position{};
    float Height = 0;
    int StageNum = 0, TotalStages = 0;
    StageLockerLocalizationDelegate StageLocalization;
    bool IsUnlocked = false;

    // Calling an empty std::function throws, so a bridge without a text source gets an empty
    // string here.
    std::string GetLocalization() const { return StageLocalization ? StageLocalization(StageNum, TotalStages) : ""; }
};

struct MapBackgroundObjectPooledData {
    using PositionType = MapBackgroundPositionType;
    engine::Vector2 Position{};
    float Height = 0;
    MapSprite Sprite;
    PositionType Positioning = PositionType::Left;
    bool UseDifferentOffsets = true;
    std::int32_t PointsPhone = 0, PointsTablet = 0, PointsTabletLandscape = 0;
};

struct MapObjectBeforeStartPooledData {
    engine::Vector2 Position{};
    float Height = 0;
    // When false, both images are disabled and the two colours are not applied.
    bool IsEnabled = false;
    engine::Color TopColor = engine::Color::White(), BottomColor = engine::Color::White();
};

struct MapObjectAfterFinishPooledData {
    engine::Vector2 Position{};
    float Height = 0;
};

// ---- builder records -------------------------------------------------------------------------

struct MapBuilderPooledDataInput {
    bool IsCompleted = false;
    std::vector<std::uint32_t> MedalsByLevels;
    std::vector<std::uint32_t> LevelsByStage;
    std::uint32_t CurrentStageIndex = 0, CurrentLevelIndex = 0;
    MapLevelStateType CurrentLevelState = MapLevelStateType::Current;
    float CurrentLevelProgress = 0;
    // Shared with the caller; the builder only reads it.
    std::shared_ptr<const MapBuilderPooledSettingsAsset> Settings;
    // This pointer and Holder are borrowed: the record does not own them, so they must outlive its
    // use.
    MapBackgroundController* BackgroundController = nullptr;
    engine::RectTransform* Holder = nullptr;
    bool IsTablet = false, IsLandscape = false;
    MapLevelClickDelegate OnClickCallback;
    StageLockerLocalizationDelegate StageLocalization;
};

struct MapBuilderPooledDataOutput {
    std::vector<std::shared_ptr<MapLevelPooledData>> Levels;
    std::vector<std::shared_ptr<MapNodePooledData>> Nodes;
    std::vector<std::shared_ptr<MapStageBridgePooledData>> StageBridges;
    std::vector<std::shared_ptr<MapBackgroundObjectPooledData>> Backgrounds;
    std::shared_ptr<MapObjectBeforeStartPooledData> BeforeStartData;
    std::shared_ptr<MapObjectAfterFinishPooledData> AfterFinishData;
    float TotalHeight = 0;
};

struct MapBuilderPooledDataInternal {
    // Input and Output are borrowed too, and both must stay alive while this working record is in
    // use.
    const MapBuilderPooledDataInput* Input = nullptr;
    MapBuilderPooledDataOutput* Output = nullptr;
    float OffsetGlobal = 0;
    int IndexerStage = 0, IndexerLevelGlobal = 0, IndexerLevelInStage = 0;
    // The three node pointers refer to pairs kept elsewhere; changing the list that holds a pair
    // would leave its pointer dangling.
    const MapBuilderPooledNodePair* InternalNodeStart = nullptr;
    const MapBuilderPooledNodePair* InternalNodeMiddle = nullptr;
    const MapBuilderPooledNodePair* InternalNodeFinish = nullptr;
    int InternalNodeInTypeIndex = 0;
    int BackgroundIndexerLeft = 0, BackgroundIndexerRight = 0, BackgroundIndexerBottom = 0;
};

}  // namespace events_map
