/*
 * Reads the items of the event field and their lighting overlays, and checks both lists against
 * themselves and each other. Read keeps null JSON entries as empty slots, so an index in a message
 * is the same as the index in the asset. IsDataValid depends on that and tests a slot before
 * looking inside it. Missing sprites are a separate question, answered by HasSprites.
 */
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"

namespace event_preparation {

bool EventPreparationItemSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    // An absent id and an empty one count as the same error. The duplicate checks in
    // EventPreparationItemsSettings rely on this, as they compare only from entries whose id is
    // known to be filled.
    if (!_id || _id->empty()) errors.Add("id_null");
    if (_position.x < 0) errors.Add("pos_x_negative");
    if (_position.y < 0) errors.Add("pos_y_negative");
    return errors.Finish(error);
}

bool EventPreparationLightingSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_id || _id->empty()) errors.Add("id_");
    return errors.Finish(error);
}

bool EventPreparationItemsSettings::HasSprites() const {
    // With no list there is nothing lacking a sprite, so the answer is true, as it is for an empty
    // list. A null slot counts as a missing sprite.
    if (!_items) return true;
    for (const auto& item : *_items)
        if (!item || !item->_sprite) return false;
    return true;
}

bool EventPreparationItemsSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_items) {
        errors.Add("items_null");
        return errors.Finish(error);
    }
    if (_items->empty()) {
        errors.Add("items_empty");
        // Without items there is nothing to compare with, so validation stops here and the
        // lighting list is not examined either.
        return errors.Finish(error);
    }
    const auto& items = *_items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto index = std::to_string(i);
        if (!items[i]) {
            errors.Add(SettingsMessage("item_{0}_null", index));
            continue;
        }
        std::optional<std::string> own;
        if (!items[i]->IsDataValid(own)) {
            errors.Add(SettingsMessage("item_{0}_{1}", index, own.value_or("")));
            // An item that fails its own check is not used as the left side of the comparisons
            // below, though an earlier valid item may still be compared with it.
            continue;
        }
        // Starting at i + 1 reports a pair once, under its lower index, and never compares an item
        // with itself. If items 0 and 2 share an id, the message is "item_0_same_2_id" and no
        // mirrored one follows.
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[j] && items[j]->_id == items[i]->_id)
                errors.Add(SettingsMessage("item_{0}_same_{1}_id", index, std::to_string(j)));
        // Lighting is optional. When present, its ids share one namespace with the item ids, and
        // an overlay may not have the sorting index of an item. Two items, or two overlays, may
        // have equal sorting indexes without an error.
        if (!_lighting) continue;
        for (std::size_t j = 0; j < _lighting->size(); ++j) {
            const auto& lighting = (*_lighting)[j];
            // Empty slots are passed over here because the lighting loop below reports them once;
            // reporting them here would repeat the message for the items compared.
            if (!lighting) continue;
            if (lighting->_id == items[i]->_id)
                errors.Add(SettingsMessage("item_{0}_same_lighting_{1}_id", index, std::to_string(j)));
            if (lighting->_sortingIndex == items[i]->_sortingIndex)
                errors.Add(SettingsMessage("item_{0}_same_lighting_{1}_sort", index, std::to_string(j)));
        }
    }
    if (_lighting) {
        const auto& lighting = *_lighting;
        for (std::size_t j = 0; j < lighting.size(); ++j) {
            const auto index = std::to_string(j);
            if (!lighting[j]) {
                errors.Add(SettingsMessage("lighting_{0}_null", index));
                continue;
            }
            std::optional<std::string> own;
            if (!lighting[j]->IsDataValid(own)) {
                errors.Add(SettingsMessage("lighting_{0}_{1}", index, own.value_or("")));
                continue;
            }
            // Same pairing as for items: overlays 1 and 3 with one id give "lighting_1_same_3_id".
            for (std::size_t k = j + 1; k < lighting.size(); ++k)
                if (lighting[k] && lighting[k]->_id == lighting[j]->_id)
                    errors.Add(SettingsMessage("lighting_{0}_same_{1}_id", index, std::to_string(k)));
        }
    }
    return errors.Finish(error);
}

base::Result<std::shared_ptr<EventPreparationItemsSettings>> EventPreparationItemsSettings::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationItemsSettings>();
    if (auto items = reader.List(asset.data, "_items")) {
        result->_items.emplace();
        for (std::size_t i = 0; i < items->size(); ++i) {
            const auto& json = (*items)[i];
            if (json.is_null()) {
                // The empty slot keeps later indexes in step with the JSON and lets IsDataValid
                // report "item_{0}_null" for it.
                result->_items->emplace_back();
                continue;
            }
            // Set before the fields are read, since the keys below are relative to the entry and
            // do not tell which one they belong to.
            reader.SetEntry("_items[" + std::to_string(i) + "]");
            EventPreparationItemSettings item;
            item._id = reader.Text(json, "_id");
            item._sprite = reader.Sprite(json, "_sprite");
            item._color = reader.Color(json, "_color");
            item._position = reader.Vector(json, "_position");
            item._originalSize = reader.Vector(json, "_originalSize");
            item._sortingIndex = reader.Int(json, "_sortingIndex");
            // The bounds passed to Int belong to the enums cast to, here and for _sizeType. A new
            // enumerator above them needs the upper bound raised as well.
            item._animationType =
                static_cast<EventPreparationItemSettings::AnimationType>(reader.Int(json, "_animationType", 0, 1));
            item._sizeType = static_cast<EventPreparationItemSettings::SizeType>(reader.Int(json, "_sizeType", 0, 3));
            if (!json.is_object()) reader.Fail("", "must be an object");
            result->_items->push_back(std::move(item));
        }
        // Cleared after the loop so that the label of the last item does not stay on while the
        // lighting list is read.
        reader.SetEntry({});
    }
    if (auto lighting = reader.List(asset.data, "_lighting")) {
        // Created even for an empty list; only an asset without a list leaves _lighting unset, and
        // validation accepts both.
        result->_lighting.emplace();
        for (std::size_t i = 0; i < lighting->size(); ++i) {
            const auto& json = (*lighting)[i];
            if (json.is_null()) {
                result->_lighting->emplace_back();
                continue;
            }
            reader.SetEntry("_lighting[" + std::to_string(i) + "]");
            EventPreparationLightingSettings entry;
            entry._id = reader.Text(json, "_id");
            entry._type =
                static_cast<EventPreparationLightingSettings::LightingOverlayType>(reader.Int(json, "_type", 0, 1));
            entry._color = reader.Color(json, "_color");
            entry._sortingIndex = reader.Int(json, "_sortingIndex");
            if (!json.is_object()) reader.Fail("", "must be an object");
            result->_lighting->push_back(std::move(entry));
        }
        reader.SetEntry({});
    }
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationItemsSettings> EventPreparationItemsSettings::FromArchive(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
