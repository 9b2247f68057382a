/*
 * Maps item ids to the names of the sprite groups that hold their pictures. Read builds the groups
 * from JSON and keeps null entries as empty ones, so the indexes in the check's messages match the
 * JSON. The checks then report bad groups or ids without a group, and the lookups search the
 * groups in list order. Lookups skip empty entries and cope with an absent list, so they also work
 * on data that was not checked.
 */
#include "modules/event_preparation/Settings/EventPreparationSpritesGroupsSettings.hpp"

#include <algorithm>

namespace event_preparation {

// An exact, case-sensitive match; empty entries match nothing.
bool EventPreparationSpritesGroupSettings::Contains(const std::string& spriteId) const {
    if (!_spritesIds) return false;
    return std::any_of(_spritesIds->begin(), _spritesIds->end(),
                       [&](const std::optional<std::string>& id) { return id && *id == spriteId; });
}

// Goes on after the first problem, so a missing name and bad ids can show up in one result.
bool EventPreparationSpritesGroupSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_name || _name->empty()) errors.Add("name_null");
    if (!_spritesIds || _spritesIds->empty()) {
        errors.Add("sprites_ids_null");
    } else {
        for (const auto& id : *_spritesIds)
            if (!id || id->empty()) errors.Add("sprite_id_null");
    }
    return errors.Finish(error);
}

std::optional<std::string> EventPreparationSpritesGroupsSettings::GetGroupName(const std::string& spriteId) const {
    if (!_spritesGroups) return std::nullopt;
    // The search ends at the first group that contains the id, so an id listed in two groups
    // belongs to the earlier one.
    for (const auto& group : *_spritesGroups)
        if (group && group->Contains(spriteId)) return group->_name;
    return std::nullopt;
}

// With tree and star in group A and moon in group B, the ids tree, moon, star give [A, B]. No ids
// give an empty list, which is not the same as none.
std::optional<std::vector<std::string>> EventPreparationSpritesGroupsSettings::GetGroupsNames(
    const std::vector<std::string>& spriteIds) const {
    std::vector<std::string> names;
    for (const auto& id : spriteIds) {
        auto name = GetGroupName(id);
        if (!name) return std::nullopt;
        if (std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(std::move(*name));
    }
    return names;
}

bool EventPreparationSpritesGroupsSettings::IsDataValid(std::optional<std::string>& error) const {
    ErrorList errors;
    if (!_spritesGroups) {
        errors.Add("sprites_groups_null");
        return errors.Finish(error);
    }
    // A list that is present but empty fails too, under its own key, so it can be told from a
    // missing one.
    if (_spritesGroups->empty()) {
        errors.Add("sprites_groups_empty");
        return errors.Finish(error);
    }
    const auto& groups = *_spritesGroups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto index = std::to_string(i);
        if (!groups[i]) {
            errors.Add(SettingsMessage("sprites_group_{0}_null", index));
            continue;
        }
        std::optional<std::string> own;
        if (!groups[i]->IsDataValid(own)) {
            // Group 1 without a name gives "sprites_group_1_name_null".
            errors.Add(SettingsMessage("sprites_group_{0}_{1}", index, own.value_or("")));
            continue;
        }
        // Group i has passed its own check, so its name is present and two absent names are not
        // taken for a match. Starting at i + 1 compares each pair once.
        for (std::size_t j = i + 1; j < groups.size(); ++j)
            if (groups[j] && groups[j]->_name == groups[i]->_name) errors.Add("sprites_groups_same_names");
    }
    return errors.Finish(error);
}

// Looks only at the ids, not at the groups' own validity. With no group list each id is reported;
// with no ids the check passes.
bool EventPreparationSpritesGroupsSettings::IsDataValid(const std::vector<std::string>& ids,
                                                        std::optional<std::string>& error) const {
    ErrorList errors;
    for (const auto& id : ids)
        if (!GetGroupName(id)) errors.Add("sprites_groups_no_id_" + id);
    return errors.Finish(error);
}

base::Result<std::shared_ptr<EventPreparationSpritesGroupsSettings>> EventPreparationSpritesGroupsSettings::Read(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    if (auto type = CheckAssetType(asset, AssetType); !type) return std::unexpected(type.error());
    SettingsAssetReader reader(archive, asset.name);
    auto result = std::make_shared<EventPreparationSpritesGroupsSettings>();
    // The field starts as an empty list. Clearing it makes a missing "_spritesGroups" report
    // "sprites_groups_null" instead of "sprites_groups_empty".
    result->_spritesGroups.reset();
    if (auto groups = reader.List(asset.data, "_spritesGroups")) {
        result->_spritesGroups.emplace();
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const auto& json = (*groups)[i];
            if (json.is_null()) {
                result->_spritesGroups->emplace_back();
                continue;
            }
            reader.SetEntry("_spritesGroups[" + std::to_string(i) + "]");
            // The empty field name makes the message point at the entry itself. The reads below
            // then find no fields, and the stored failure still fails the whole Read.
            if (!json.is_object()) reader.Fail("", "must be an object");
            EventPreparationSpritesGroupSettings group;
            group._name = reader.Text(json, "_name");
            if (auto ids = reader.List(json, "_spritesIds")) {
                group._spritesIds.emplace();
                for (const auto& id : *ids) {
                    if (id.is_null()) {
                        group._spritesIds->emplace_back();
                    } else if (id.is_string()) {
                        group._spritesIds->push_back(id.get<std::string>());
                    } else {
                        // Reported under the list, as in "_spritesGroups[0]._spritesIds", without
                        // the position of the bad id.
                        reader.Fail("_spritesIds", "entries must be texts");
                    }
                }
            }
            result->_spritesGroups->push_back(std::move(group));
        }
        reader.SetEntry({});
    }
    return FinishRead(reader, std::move(result));
}

std::shared_ptr<EventPreparationSpritesGroupsSettings> EventPreparationSpritesGroupsSettings::FromArchive(
    qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
    // The error text is dropped here; a caller that needs the reason has to use Read.
    auto result = Read(archive, asset);
    return result ? *result : nullptr;
}

}  // namespace event_preparation
