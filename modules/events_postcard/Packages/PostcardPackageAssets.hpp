#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace events_postcard {

// The asset names the packages are read by; exact and case-sensitive.
struct PostcardPackageAssetNames {
    static constexpr const char* BannerData = "PostcardEventBannerData.asset";
    static constexpr const char* BundleData = "PostcardEventBundleData.asset";
    static constexpr const char* LocalizationFull = "PostcardLocalizationFiles_Full.asset";
    static constexpr const char* SwapDictionary = "PostcardLocalizationSwapDictData.asset";
};

// The banner package's index of its other assets.
struct PostcardEventBannerData {
    static constexpr const char* AssetType = "PostcardEventBannerData";
    std::string BannerPhonePath;
    std::string BannerTabletPath;
    std::string LocalizationsPath;
    std::string ThemesPath;

    // The tablet's banner where one is given.
    const std::string& GetBannerPath(bool isTablet) const;
    static std::shared_ptr<PostcardEventBannerData> FromAsset(const qvr::SettingsAsset& asset);
};

// The resources package's index of its other assets.
struct PostcardEventBundleData : public virtual base::Object {
    static constexpr const char* AssetType = "PostcardEventBundleData";
    std::string UiSceneSettingsPath;
    std::string EventScreenSettingsPath;
    std::string ThemesPath;
    std::string SoundsPath;
    std::string TutorialsPath;
    std::string RewardsPath;
    std::string PostcardsPath;
    std::string FinishContentLosePath;
    std::string FinishContentWinPath;
    bool UseCustomActionSheet = false;

    static std::shared_ptr<PostcardEventBundleData> FromAsset(const qvr::SettingsAsset& asset);
};

// Key replacements of one event's texts: a key listed here is looked up under its value.
class PostcardLocalizationKeysSwapDictionary {
public:
    static constexpr const char* AssetType = "PostcardLocalizationKeysSwapDictionary";
    struct Item {
        std::optional<std::string> Key;
        std::optional<std::string> Value;
    };
    // Absent when the asset has no item array.
    std::optional<std::vector<Item>> Items;

    // A key listed twice keeps its first entry; items without a key are skipped.
    void InitDictionary();
    bool TryGetValue(const std::string& key, std::string& value) const;
    bool Validate(std::string& error) const;

    static std::shared_ptr<PostcardLocalizationKeysSwapDictionary> FromAsset(const qvr::SettingsAsset& asset);

private:
    std::map<std::string, std::string> map_;
};

// The language files an event brings, each with its texts inline:
//   {"type": "LocalizationTextFiles", "UseHindu": false,
//    "Files": [{"LanguageCode": "en", "IsDefault": true, "IsArabic": false, "Texts": {"key": "text"}}]}
struct PostcardLocalizationFilesAsset {
    static constexpr const char* AssetType = "LocalizationTextFiles";
    // None for a malformed asset or one without a single file.
    static std::shared_ptr<localization::LocalizationTextFiles> FromAsset(const qvr::SettingsAsset& asset);
};

// The sound settings of an event: the sound engine's settings JSON under "type" "SoundEngineSettings".
struct PostcardSoundSettingsAsset {
    static constexpr const char* AssetType = "SoundEngineSettings";
    static std::shared_ptr<soundengine::SoundEngineSettingsAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// The scene settings an event adds: window templates by the name of their registered builder.
//   {"type": "UiSceneSettings", "Phone": ["builder", ...], "Tablet": [...]}
struct PostcardUiSceneSettingsAsset {
    static constexpr const char* AssetType = "UiSceneSettings";
    static std::shared_ptr<ui::UiSceneSettings> FromAsset(const qvr::SettingsAsset& asset);
};

// The award image of each stage, in the resources package at the bundle data's postcards path:
//   {"type": "PostcardSpritesAsset", "Awards": [{"Quality": 0, "Sprite": "Postcards/award_0"}]}
struct PostcardSpritesAsset {
    static constexpr const char* AssetType = "PostcardSpritesAsset";
    struct Award {
        std::uint32_t Quality = 0;
        std::string Sprite;
    };
    std::vector<Award> Awards;
    static std::shared_ptr<PostcardSpritesAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// One package archive opened for a run of reads, let go when this goes.
class PostcardPackageArchive {
public:
    // An archive that is not on disk or does not open reads as empty: every load answers none.
    PostcardPackageArchive(const events_core::MasterConfigEventPackage& package, std::uint32_t eventId);
    ~PostcardPackageArchive();
    PostcardPackageArchive(const PostcardPackageArchive&) = delete;
    PostcardPackageArchive& operator=(const PostcardPackageArchive&) = delete;

    bool IsOpen() const { return archive_ != nullptr; }
    bool Contains(const std::string& name) const;

    std::shared_ptr<const qvr::SettingsAsset> Settings(const std::string& name) const;
    template <class T>
    auto Load(const std::string& name) const -> decltype(T::FromAsset(std::declval<const qvr::SettingsAsset&>())) {
        auto asset = Settings(name);
        if (!asset || asset->type != T::AssetType) return nullptr;
        return T::FromAsset(*asset);
    }
    std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> LoadThemes(const std::string& name) const;
    std::shared_ptr<events_core::PackageTemplate> LoadTemplate(const std::string& name) const;
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name) const;

private:
    std::shared_ptr<qvr::QvrAssetArchive> archive_;
};

}  // namespace events_postcard
