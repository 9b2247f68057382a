#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

namespace event_preparation {

// One sprite group: its name is also the asset name of the group's EventPreparationSpritesSettings.
struct EventPreparationSpritesGroupSettings {
    std::optional<std::string> _name;
    std::optional<std::vector<std::optional<std::string>>> _spritesIds;

    bool Contains(const std::string& spriteId) const;
    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const;
};

// Which sprite group holds the picture of each item id (asset "EventPreparationItemsSpritesGroupsSettings").
//   {"type": "EventPreparationSpritesGroupsSettings",
//    "_spritesGroups": [{"_name": "<EventPreparationSpritesSettings asset>", "_spritesIds": ["tree", "star"]}]}
class EventPreparationSpritesGroupsSettings final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationSpritesGroupsSettings";
    static constexpr std::string_view AssetName = "EventPreparationItemsSpritesGroupsSettings";

    std::optional<std::vector<std::optional<EventPreparationSpritesGroupSettings>>> _spritesGroups =
        std::vector<std::optional<EventPreparationSpritesGroupSettings>>{};

    // The name of the first group holding the id; none when no group does.
    std::optional<std::string> GetGroupName(const std::string& spriteId) const;
    // Each id's group name once, in the order first met; none as soon as one id has no group.
    std::optional<std::vector<std::string>> GetGroupsNames(const std::vector<std::string>& spriteIds) const;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override;
    // Every id has a group.
    [[nodiscard]] bool IsDataValid(const std::vector<std::string>& ids, std::optional<std::string>& error) const;

    static base::Result<std::shared_ptr<EventPreparationSpritesGroupsSettings>> Read(qvr::QvrAssetArchive& archive,
                                                                                     const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationSpritesGroupsSettings> FromArchive(qvr::QvrAssetArchive& archive,
                                                                              const qvr::SettingsAsset& asset);
};

}  // namespace event_preparation
