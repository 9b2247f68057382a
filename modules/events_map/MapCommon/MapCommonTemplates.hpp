#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "modules/events_map/MapCommon/MapBuilderPooled.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace events_map {

class MapScrollContentPooled;

// The map's views in our own look, as named templates: drawn shapes and generated sprites,
// theme colours for the parts the content does not colour, the level number in the shipped
// bold font. Settings assets name these templates and sprites.
struct MapCommonTemplates {
    static constexpr const char* MapView = "events_map.map_view";
    static constexpr const char* Level = "events_map.level";
    static constexpr const char* LevelNumber = "events_map.level_number";
    static constexpr const char* NodeStart = "events_map.node_start";
    static constexpr const char* NodeMiddle = "events_map.node_middle";
    static constexpr const char* NodeFinishSmall = "events_map.node_finish_2";
    static constexpr const char* NodeFinishLarge = "events_map.node_finish_4";
    static constexpr const char* StageBridge = "events_map.stage_bridge";
    static constexpr const char* BeforeStart = "events_map.before_start";
    static constexpr const char* AfterFinish = "events_map.after_finish";
    static constexpr const char* BackgroundObject = "events_map.background_object";

    // Registers every template above; registering again changes nothing.
    static void Register();

    // The generated sprites the settings name ("map_level", "map_medal_1", "map_tree", ...).
    static MapSprite Sprite(const std::string& name);
    static MapSpriteResolver Sprites();

    // The map's scroll settings ("ScrollSettings" of the screen settings asset) as the map's
    // content ships them: our templates, sprites and colours.
    static nlohmann::json DefaultScrollSettingsJson();

    // Builds the map view under `parent`, stretched over it; its root holds the content
    // (`MapScrollContentPooled`) and the scroll controller.
    static MapScrollContentPooled* CreateMapView(engine::GameObject* parent);
};

}  // namespace events_map
