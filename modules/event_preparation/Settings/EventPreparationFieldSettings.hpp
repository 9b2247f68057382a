#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

namespace event_preparation {

// The event field: its centre picture, landscape area and items.
//   {"type": "EventPreparationFieldSettings", "_background": "<sprite>", "_landscapeSize": [w, h],
//    "_items": "<EventPreparationItemsSettings asset>"}
class EventPreparationFieldSettings final {
public:
    static constexpr std::string_view AssetType = "EventPreparationFieldSettings";

    std::shared_ptr<engine::Sprite> _background;
    engine::Vector2 _landscapeSize;
    std::shared_ptr<EventPreparationItemsSettings> _items;

    // The items' lighting overlays; none without items.
    const std::optional<std::vector<std::optional<EventPreparationLightingSettings>>>* Lighting() const {
        return _items ? &_items->Lighting() : nullptr;
    }
    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const;

    static base::Result<std::shared_ptr<EventPreparationFieldSettings>> Read(qvr::QvrAssetArchive& archive,
                                                                             const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationFieldSettings> FromArchive(qvr::QvrAssetArchive& archive,
                                                                      const qvr::SettingsAsset& asset);
};

// The side pictures of the field on tablets; either may be missing.
//   {"type": "EventPreparationFieldTabletSettings", "_leftSide": "<sprite>", "_rightSide": "<sprite>"}
class EventPreparationFieldTabletSettings final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationFieldTabletSettings";

    std::shared_ptr<engine::Sprite> _leftSide;
    std::shared_ptr<engine::Sprite> _rightSide;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override {
        error.reset();
        return true;
    }

    static base::Result<std::shared_ptr<EventPreparationFieldTabletSettings>> Read(qvr::QvrAssetArchive& archive,
                                                                                   const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationFieldTabletSettings> FromArchive(qvr::QvrAssetArchive& archive,
                                                                            const qvr::SettingsAsset& asset);
};

}  // namespace event_preparation
