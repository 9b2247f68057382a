/*
 * Holds the pictures of one sprite group and finds them by id. Read builds the entries from JSON
 * and resolves each picture through the archive, leaving null where the name is not listed. The
 * two checks share CheckEntries: one judges the asset alone, the other also asks for an entry for
 * each given id. Both gather their messages in an ErrorList and do not stop at the first problem.
 */
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"

namespace event_preparation {

bool EventPreparationSpriteSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_id || _id->empty()) errors.Add("id_null");
    // A picture name that the archive does not list was read as null, so it comes to light here
    // and not in Read.
    if (!_sprite) errors.Add("sprite_null");
    return errors.Finish(error);
}

// An entry without an id matches nothing. Null also comes back when the matching entry has no
// picture.
std::shared_ptr<engine::Sprite> EventPreparationSpritesSettings::GetSprite(const std::string& id) const {
    if (!_sprites) return nullptr;
    for (const auto& entry : *_sprites)
        if (entry && entry->_id == id) return entry->_sprite;
    return nullptr;
}

void EventPreparationSpritesSettings::CheckEntries(ErrorList& errors) const {
    // An absent list adds nothing here, because each caller reports it in its own way.
    if (!_sprites) return;
    const auto& sprites = *_sprites;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto index = std::to_string(i);
        if (!sprites[i]) {
            errors.Add(SettingsMessage("sprite_{0}_null", index));
            continue;
        }
        std::optional<std::string> own;
        if (!sprites[i]->IsDataValid(own)) {
            errors.Add(SettingsMessage("sprite_{0}_{1}", index, own.value_or("")));
            continue;
        }
        // Runs only for an entry that passed its own check, so the ids compared are not both
        // absent. Entries 0 and 2 with one id give "sprite_0_same_2_id".
        for (std::size_t j = i + 1; j < sprites.size(); ++j)
            if (sprites[j] && sprites[j]->_id == sprites[i]->_id)
                errors.Add(SettingsMessage("sprite_{0}_same_{1}_id", index, std::to_string(j)));
    }
}

bool EventPreparationSpritesSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_sprites) {
        errors.Add("sprites_null");
    } else if (_sprites->empty()) {
        errors.Add("sprites_empty");
    } else {
        CheckEntries(errors);
    }
    return errors.Finish(error);
}

bool EventPreparationSpritesSettings::IsDataValid(const std::optional<std::vector<std::string>>& ids,
                                                  std::optional<std::string>& error) const {
    ErrorList errors;
    if (!ids || ids->empty()) return errors.Finish(error);
    for (std::size_t i = 0; i < ids->size(); ++i) {
        bool found = false;
        if (_sprites)
            for (const auto& entry : *_sprites)
                if (entry && entry->_id == (*ids)[i]) {
                    found = true;
                    break;
                }
        // The message carries the position in `ids`, not the id: for tree and star with star
        // missing it is "need_sprite_id_1".
        if (!found) errors.Add(SettingsMessage("need_sprite_id_{0}", std::to_string(i)));
    }
    // The asset's own entries count as well, so the check can fail even when each id was found.
    CheckEntries(errors);
    return errors.Finish(error);
}

base::Result<std::shared_ptr<EventPreparationSpritesSettings>> EventPreparationSpritesSettings::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationSpritesSettings>();
    // A missing list leaves _sprites absent and an empty one leaves it empty, which the check
    // reports as "sprites_null" and "sprites_empty".
    if (auto sprites = reader.List(asset.data, "_sprites")) {
        result->_sprites.emplace();
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            const auto& json = (*sprites)[i];
            if (json.is_null()) {
                // Keeps the place of a null entry, so later indexes still match the JSON.
                result->_sprites->emplace_back();
                continue;
            }
            reader.SetEntry("_sprites[" + std::to_string(i) + "]");
            if (!json.is_object()) reader.Fail("", "must be an object");
            EventPreparationSpriteSettings entry;
            entry._id = reader.Text(json, "_id");
            entry._sprite = reader.Sprite(json, "_sprite");
            result->_sprites->push_back(std::move(entry));
        }
        reader.SetEntry({});
    }
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationSpritesSettings> EventPreparationSpritesSettings::FromArchive(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    // Turns any read failure into null and loses its text.
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
