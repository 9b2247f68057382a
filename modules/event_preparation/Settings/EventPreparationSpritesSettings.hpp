#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationSettingsBase.hpp"

namespace event_preparation {

struct EventPreparationSpriteSettings {
    std::optional<std::string> _id;
    std::shared_ptr<engine::Sprite> _sprite;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const;
};

// One sprite group's pictures, found under the group's name.
//   {"type": "EventPreparationSpritesSettings", "_sprites": [{"_id": "tree", "_sprite": "<sprite>"}]}
class EventPreparationSpritesSettings final : public EventPreparationSettingsBase {
public:
    static constexpr std::string_view AssetType = "EventPreparationSpritesSettings";

    std::optional<std::vector<std::optional<EventPreparationSpriteSettings>>> _sprites;

    // The picture of the first entry with the id; null when none has it.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& id) const;

    [[nodiscard]] bool IsDataValid(std::optional<std::string>& error) const override;
    // Every id has an entry; passes at once for no ids.
    [[nodiscard]] bool IsDataValid(const std::optional<std::vector<std::string>>& ids,
                                   std::optional<std::string>& error) const;

    static base::Result<std::shared_ptr<EventPreparationSpritesSettings>> Read(qvr::QvrAssetArchive& archive,
                                                                               const qvr::SettingsAsset& asset);
    static std::shared_ptr<EventPreparationSpritesSettings> FromArchive(qvr::QvrAssetArchive& archive,
                                                                        const qvr::SettingsAsset& asset);

private:
    void CheckEntries(ErrorList& errors) const;
};

}  // namespace event_preparation
