#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "base/Result.hpp"
#include "modules/events_map/MapCommon/MapPooledData.hpp"

namespace events_map {

// Lays the map out as plain records from the level counts of its stages; it creates no view.
class MapBuilderPooled {
public:
    // An empty `LevelsByStage`, or one whose levels sum to 0, is an argument error
    // ("total levels LevelsByStage <= 0"); so is a missing settings asset.
    static MapBuilderPooledDataOutput Build(const MapBuilderPooledDataInput& input);
};

// Finds a sprite named in a settings asset; none for an unknown name.
using MapSpriteResolver = std::function<MapSprite(const std::string& name)>;

// Reads the map's settings from their JSON form (the screen settings asset's "ScrollSettings",
// or the builder asset alone). Absent fields keep their defaults; a field of the wrong kind, a
// bad colour, an unknown ease or enumeration value, or a list too long to be a real map fails
// with the field's path.
struct MapSettingsReader {
    [[nodiscard]] static base::Result<MapBuilderPooledSettingsAsset> ReadBuilderSettings(
        const nlohmann::json& json, const MapSpriteResolver& sprites);
    [[nodiscard]] static base::Result<MapScrollContentPooledSettings> ReadScrollSettings(
        const nlohmann::json& json, const MapSpriteResolver& sprites);
    // The map event's screen settings asset ("MapSimpleEventScreenSettingsAsset"): its one field,
    // "ScrollSettings".
    [[nodiscard]] static base::Result<MapScrollContentPooledSettings> ReadScreenSettings(
        const nlohmann::json& json, const MapSpriteResolver& sprites);
};

}  // namespace events_map
