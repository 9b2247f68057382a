#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

namespace event_preparation {

// One item that can appear on the event field.
struct EventPreparationItemSettings {
    enum class AnimationType : std::int32_t { Object = 0, Lighting = 1 };
    enum class SizeType : std::int32_t { Original = 0, FullField = 1, FullFieldLandscape = 2, FullScreen = 3 };

    std::optional<std::string> _id;
    // Absent when the picture comes from a sprite group under the item's id.
    std::shared_ptr<engine::Sprite> _sprite;
    EventPreparationColor _color;
    // Lower-left corner from the field's lower-left corner, in background picture units.
    engine::Vector2 _position;
    // A zero vector means the picture's own size.
    engine::Vector2 _originalSize;
    std::int32_t _sortingIndex = 0;
    AnimationType _animationType = AnimationType::Object;
    SizeType _sizeType = SizeType::Original;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const;
};

// One lighting overlay of the field.
struct EventPreparationLightingSettings {
    enum class LightingOverlayType : std::int32_t { Multiply = 0, Overlay = 1 };

    std::optional<std::string> _id;
    LightingOverlayType _type = LightingOverlayType::Multiply;
    EventPreparationColor _color;
    std::int32_t _sortingIndex = 0;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const;
};

// The field's items and lighting overlays. An entry of a list that is null reads as absent.
//   {"type": "EventPreparationItemsSettings",
//    "_items": [{"_id": "tree", "_sprite": "<sprite>", "_color": [1, 1, 1, 1], "_position": [0, 0],
//                "_originalSize": [0, 0], "_sortingIndex": 0, "_animationType": 0, "_sizeType": 0}],
//    "_lighting": [{"_id": "glow", "_type": 0, "_color": [1, 1, 1, 1], "_sortingIndex": 5}]}
class EventPreparationItemsSettings final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationItemsSettings";

    std::optional<std::vector<std::optional<EventPreparationItemSettings>>> _items;
    std::optional<std::vector<std::optional<EventPreparationLightingSettings>>> _lighting;

    // True when every item entry has its own picture (also for no items).
    bool HasSprites() const;
    const std::optional<std::vector<std::optional<EventPreparationLightingSettings>>>& Lighting() const {
        return _lighting;
    }
    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override;

    // Fails, naming the asset and field, on a value of the wrong kind.
    static base::Result<std::shared_ptr<EventPreparationItemsSettings>> Read(qvr::QvrAssetArchive& archive,
                                                                             const qvr::SettingsAsset& asset);
    // The loader's entry: null when the asset does not read.
    static std::shared_ptr<EventPreparationItemsSettings> FromArchive(qvr::QvrAssetArchive& archive,
                                                                      const qvr::SettingsAsset& asset);
};

}  // namespace event_preparation
