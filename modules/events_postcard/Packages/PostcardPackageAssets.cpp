/*
 * Opens a package archive and turns its settings assets into typed data for the postcard event.
 * Reads start with a named asset from the archive, Load compares its type, and the FromAsset
 * functions build the object from its JSON. The banner and bundle data hold the names of further
 * assets, which are then read from the same archive. Missing or malformed input mostly ends in a
 * null pointer, so callers test the result of each load.
 */
#include "modules/events_postcard/Packages/PostcardPackageAssets.hpp"

#include "engine/core/JsonInteger.hpp"
#include "engine/core/Resources.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/AssetArchiveReader.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/EventSettingsAssets.hpp"

namespace events_postcard {

namespace {

using events_core::EventSettingsAssets::Flag;
using events_core::EventSettingsAssets::Text;

// Keeps an absent text apart from an empty one: "" gives an empty string, while a missing key, a
// null or a number gives nullopt.
std::optional<std::string> OptionalText(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// A tablet falls back to the phone path when its own is empty. The reference points into this
// object and is good only as long as it lives.
const std::string& PostcardEventBannerData::GetBannerPath(bool isTablet) const {
    return isTablet && !BannerTabletPath.empty() ? BannerTabletPath : BannerPhonePath;
}

std::shared_ptr<PostcardEventBannerData> PostcardEventBannerData::FromAsset(const qvr::SettingsAsset& asset) {
    // Only the shape is checked here; the asset's type is compared by PostcardPackageArchive::Load
    // before this is called.
    if (!asset.data.is_object()) return nullptr;
    auto data = std::make_shared<PostcardEventBannerData>();
    data->BannerPhonePath = Text(asset.data, "BannerPhonePath");
    data->BannerTabletPath = Text(asset.data, "BannerTabletPath");
    data->LocalizationsPath = Text(asset.data, "LocalizationsPath");
    data->ThemesPath = Text(asset.data, "ThemesPath");
    return data;
}

std::shared_ptr<PostcardEventBundleData> PostcardEventBundleData::FromAsset(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto data = std::make_shared<PostcardEventBundleData>();
    data->UiSceneSettingsPath = Text(asset.data, "UiSceneSettingsPath");
    data->EventScreenSettingsPath = Text(asset.data, "EventScreenSettingsPath");
    data->ThemesPath = Text(asset.data, "ThemesPath");
    data->SoundsPath = Text(asset.data, "SoundsPath");
    data->TutorialsPath = Text(asset.data, "TutorialsPath");
    data->RewardsPath = Text(asset.data, "RewardsPath");
    data->PostcardsPath = Text(asset.data, "PostcardsPath");
    data->FinishContentLosePath = Text(asset.data, "FinishContentLosePath");
    data->FinishContentWinPath = Text(asset.data, "FinishContentWinPath");
    data->UseCustomActionSheet = Flag(asset.data, "UseCustomActionSheet");
    return data;
}

// Builds the lookup map from Items, so it must run after they are filled and before TryGetValue;
// FromAsset does not call it. Items a=b, a=c, one without a key and d without a value give a=b and
// d="".
void PostcardLocalizationKeysSwapDictionary::InitDictionary() {
    map_.clear();
    if (!Items) return;
    for (const Item& item : *Items)
        if (item.Key) map_.emplace(*item.Key, item.Value.value_or(std::string()));
}

// On a miss `value` keeps what it held, so the caller can preset it with a fallback.
bool PostcardLocalizationKeysSwapDictionary::TryGetValue(const std::string& key, std::string& value) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return false;
    value = it->second;
    return true;
}

// Only a missing array is an error; an empty one passes, and `error` is cleared on success.
bool PostcardLocalizationKeysSwapDictionary::Validate(std::string& error) const {
    if (!Items) {
        error = "array is null";
        return false;
    }
    error.clear();
    return true;
}

std::shared_ptr<PostcardLocalizationKeysSwapDictionary> PostcardLocalizationKeysSwapDictionary::FromAsset(
    const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto dictionary = std::make_shared<PostcardLocalizationKeysSwapDictionary>();
    const auto items = asset.data.find("Items");
    // Returns a dictionary without Items rather than null, so Validate can tell a missing array
    // from an asset that did not load.
    if (items == asset.data.end() || !items->is_array()) return dictionary;
    dictionary->Items.emplace();
    for (const auto& entry : *items) {
        if (!entry.is_object()) continue;
        dictionary->Items->push_back({OptionalText(entry, "Key"), OptionalText(entry, "Value")});
    }
    return dictionary;
}

std::shared_ptr<localization::LocalizationTextFiles> PostcardLocalizationFilesAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::LocalizationFiles(asset);
}

std::shared_ptr<soundengine::SoundEngineSettingsAsset> PostcardSoundSettingsAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::SoundSettings(asset);
}

std::shared_ptr<ui::UiSceneSettings> PostcardUiSceneSettingsAsset::FromAsset(const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::UiSceneSettings(asset);
}

// Without an Awards array the result is null, while an empty array gives an object with no awards.
// Broken entries are skipped one by one, and entries sharing a quality are all kept in their
// order.
std::shared_ptr<PostcardSpritesAsset> PostcardSpritesAsset::FromAsset(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    const auto awards = asset.data.find("Awards");
    if (awards == asset.data.end() || !awards->is_array()) return nullptr;
    auto result = std::make_shared<PostcardSpritesAsset>();
    for (const auto& entry : *awards) {
        if (!entry.is_object()) continue;
        const auto quality = entry.find("Quality");
        if (quality == entry.end()) continue;
        // A quality past 32 bits names no award: cut to 32 bits it would name another.
        const auto number = engine::JsonInteger<std::uint32_t>(*quality, "Quality");
        if (!number) continue;
        result->Awards.push_back({*number, Text(entry, "Sprite")});
    }
    return result;
}

PostcardPackageArchive::PostcardPackageArchive(const events_core::MasterConfigEventPackage& package,
                                               std::uint32_t eventId) {
    // The reader lives only for this constructor; the archive stays open through the shared
    // pointer.
    events_core::AssetArchiveReader reader;
    archive_ = reader.LoadArchive(package.PackageType, package.PackageId, eventId);
}

PostcardPackageArchive::~PostcardPackageArchive() {
    // What was loaded stays alive with its holders.
    if (archive_) archive_->Unload(false);
}

bool PostcardPackageArchive::Contains(const std::string& name) const { return archive_ && archive_->Contains(name); }

std::shared_ptr<const qvr::SettingsAsset> PostcardPackageArchive::Settings(const std::string& name) const {
    // An index field left empty thus reads as "no such asset" without asking the archive.
    if (!archive_ || name.empty()) return nullptr;
    return archive_->LoadSettings(name);
}

// Does by hand what Load does, because building the themes needs the archive as well as the asset.
std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> PostcardPackageArchive::LoadThemes(
    const std::string& name) const {
    auto asset = Settings(name);
    if (!asset || asset->type != events_core::CommonEventThemesProviderSimpleAssetStrings::AssetType) return nullptr;
    // Dereferencing the archive is fine here: Settings returns an asset only when one is open.
    auto provider = events_core::CommonEventThemesProviderSimpleAssetStrings::FromArchive(*archive_, *asset);
    if (!provider) return nullptr;
    return *provider;
}

std::shared_ptr<engine::Sprite> PostcardPackageArchive::LoadSprite(const std::string& name) const {
    // The name is looked up first, so a sprite that the package lacks gives null without a load
    // attempt.
    if (!archive_ || name.empty() || !archive_->Contains(name)) return nullptr;
    return archive_->LoadSprite(name);
}

// Unlike Load, this compares no asset type and leaves the outcome to PackageTemplate::FromAsset.
std::shared_ptr<events_core::PackageTemplate> PostcardPackageArchive::LoadTemplate(const std::string& name) const {
    auto asset = Settings(name);
    if (!asset) return nullptr;
    return events_core::PackageTemplate::FromAsset(*asset);
}

}  // namespace events_postcard
