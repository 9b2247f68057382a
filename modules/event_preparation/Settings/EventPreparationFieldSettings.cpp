/*
 * Reads the settings of the event field and, separately, the side pictures used on tablets. The
 * field refers to its items by asset, so its Read runs the items' Read on the same archive and its
 * IsDataValid passes on the items' messages. The tablet settings stand alone and have nothing
 * mandatory.
 */
#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"

namespace event_preparation {

bool EventPreparationFieldSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    // The message speaks of the centre sprite, but the field behind it is _background.
    // _landscapeSize is not checked here.
    if (!_background) errors.Add("sprite_center_null");
    if (!_items) {
        errors.Add("items_settings_null");
    } else {
        std::optional<std::string> nested;
        // The items write their messages into a string of their own, so they are appended to this
        // list and do not replace what was found before.
        if (!_items->IsDataValid(nested)) errors.Add(nested.value_or(""));
    }
    return errors.Finish(error);
}

base::Result<std::shared_ptr<EventPreparationFieldSettings>> EventPreparationFieldSettings::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationFieldSettings>();
    result->_background = reader.Sprite(asset.data, "_background");
    result->_landscapeSize = reader.Vector(asset.data, "_landscapeSize");
    // When no items asset is obtained, _items stays null, Lighting() returns null and IsDataValid
    // reports "items_settings_null".
    if (auto items = reader.Asset(asset.data, "_items", EventPreparationItemsSettings::AssetType)) {
        auto read = EventPreparationItemsSettings::Read(archive, *items);
        // A broken items asset fails the whole field; no field object without its items is
        // returned in that case.
        if (!read) return std::unexpected(read.error());
        result->_items = *read;
    }
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationFieldSettings> EventPreparationFieldSettings::FromArchive(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

base::Result<std::shared_ptr<EventPreparationFieldTabletSettings>> EventPreparationFieldTabletSettings::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationFieldTabletSettings>();
    // Either side may stay null, since IsDataValid of this type accepts any combination.
    result->_leftSide = reader.Sprite(asset.data, "_leftSide");
    result->_rightSide = reader.Sprite(asset.data, "_rightSide");
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationFieldTabletSettings> EventPreparationFieldTabletSettings::FromArchive(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
