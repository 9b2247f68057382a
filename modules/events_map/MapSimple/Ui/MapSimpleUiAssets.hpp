#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace events_map {

// The language files an event brings, each with its texts inline:
//   {"type": "LocalizationTextFiles", "UseHindu": false,
//    "Files": [{"LanguageCode": "en", "IsDefault": true, "IsArabic": false, "Texts": {"key": "text"}}]}
struct MapSimpleLocalizationFilesAsset {
    static constexpr const char* AssetType = "LocalizationTextFiles";
    // None for a malformed asset or one without a single file.
    static std::shared_ptr<localization::LocalizationTextFiles> FromAsset(const qvr::SettingsAsset& asset);
};

// The event's sounds: the sound engine's settings JSON.
struct MapSimpleSoundSettingsAsset {
    static std::shared_ptr<soundengine::SoundEngineSettingsAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// The window templates an event adds to the scene; the map's windows are registered by type in
// code, so the asset only has to be an object.
struct MapSimpleUiSceneSettingsAsset {
    static std::shared_ptr<ui::UiSceneSettings> FromAsset(const qvr::SettingsAsset& asset);
};

// The reward popup's page templates:
//   {"type": "MapEventRewardsSliderPagesAsset", "AwardPageSolo": "<builder>",
//    "AwardPageAdditional": "<builder>", "CommonRewardPages": [{"RewardType": 1, "RewardPage": "<builder>"}]}
struct MapEventRewardsSliderPagesAsset {
    static constexpr const char* AssetType = "MapEventRewardsSliderPagesAsset";
    std::string _awardPageSolo;
    std::string _awardPageAdditional;
    std::optional<std::vector<std::pair<std::uint32_t, std::string>>> _commonRewardPages;

    const std::string& AwardPageSolo() const { return _awardPageSolo; }
    const std::string& AwardPageAdditional() const { return _awardPageAdditional; }
    // The page of the first item of that type; none when there is no item or no list.
    std::optional<std::string> GetRewardPage(std::uint32_t rewardType) const;
    static std::shared_ptr<MapEventRewardsSliderPagesAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// The tutorial's page templates: {"type": "CommonTutorialSliderPagesAsset", "TutorialPages": ["<builder>"]}.
struct MapSimpleTutorialPagesAsset {
    static constexpr const char* AssetType = "CommonTutorialSliderPagesAsset";
    std::vector<std::string> TutorialPages;
    static std::shared_ptr<MapSimpleTutorialPagesAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// What the map screen reads from its settings asset:
//   {"type": "MapSimpleEventScreenSettingsAsset", "ScreenTemplate": "<builder>",
//    "TutorialDelay": 0.3, "ScrollSettings": {...}}
struct MapSimpleEventScreenSettingsAsset {
    static constexpr const char* AssetType = "MapSimpleEventScreenSettingsAsset";
    std::string ScreenTemplate;
    float TutorialDelay = 0.3f;
    // The map's scroll settings, read by the map when the screen shows; null when absent.
    nlohmann::json ScrollSettings;
    static std::shared_ptr<MapSimpleEventScreenSettingsAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// One package archive opened for a run of reads, let go when this goes.
class MapSimplePackageArchive {
public:
    // An archive that is not on disk or does not open reads as empty: every load answers none.
    MapSimplePackageArchive(const events_core::MasterConfigEventPackage& package, std::uint32_t eventId);
    ~MapSimplePackageArchive();
    MapSimplePackageArchive(const MapSimplePackageArchive&) = delete;
    MapSimplePackageArchive& operator=(const MapSimplePackageArchive&) = delete;

    std::shared_ptr<const qvr::SettingsAsset> Settings(const std::string& name) const;
    template <class T>
    auto Load(const std::string& name) const -> decltype(T::FromAsset(std::declval<const qvr::SettingsAsset&>())) {
        auto asset = Settings(name);
        if (!asset || asset->type != T::AssetType) return nullptr;
        return T::FromAsset(*asset);
    }
    std::shared_ptr<events_core::PackageTemplate> LoadTemplate(const std::string& name) const;

private:
    std::shared_ptr<qvr::QvrAssetArchive> archive_;
};

}  // namespace events_map
