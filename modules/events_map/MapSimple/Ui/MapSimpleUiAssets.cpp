/*
 * Turns the settings assets of an event package into the map event's own typed objects, and
 * fetches those assets by name from the package's archive. Localization, sound and window settings
 * are handed to the shared framework readers; the other types read their JSON here. Data that is
 * not an object gives null, while a single unusable entry is skipped or leaves its default, so one
 * bad value does not cost the whole asset.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleUiAssets.hpp"

#include <cmath>

#include "modules/events_core/Core/_SubControllers/Packages/AssetArchiveReader.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/EventSettingsAssets.hpp"

namespace events_map {

namespace {

using events_core::EventSettingsAssets::Flag;
using events_core::EventSettingsAssets::Text;

}  // namespace

std::shared_ptr<localization::LocalizationTextFiles> MapSimpleLocalizationFilesAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::LocalizationFiles(asset);
}

std::shared_ptr<soundengine::SoundEngineSettingsAsset> MapSimpleSoundSettingsAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::SoundSettings(asset);
}

std::shared_ptr<ui::UiSceneSettings> MapSimpleUiSceneSettingsAsset::FromAsset(const qvr::SettingsAsset& asset) {
    return events_core::EventSettingsAssets::UiSceneSettings(asset);
}

std::optional<std::string> MapEventRewardsSliderPagesAsset::GetRewardPage(std::uint32_t rewardType) const {
    if (!_commonRewardPages) return std::nullopt;
    // The list is searched in the order of the asset, so if a reward type occurs twice the first
    // page wins.
    for (const auto& [type, page] : *_commonRewardPages)
        if (type == rewardType) return page;
    return std::nullopt;
}

std::shared_ptr<MapEventRewardsSliderPagesAsset> MapEventRewardsSliderPagesAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto result = std::make_shared<MapEventRewardsSliderPagesAsset>();
    result->_awardPageSolo = Text(asset.data, "AwardPageSolo");
    result->_awardPageAdditional = Text(asset.data, "AwardPageAdditional");
    const auto pages = asset.data.find("CommonRewardPages");
    if (pages != asset.data.end() && pages->is_array()) {
        // Set as soon as the array exists, even if it is empty or holds nothing usable; without an
        // array the optional stays unset. GetRewardPage answers both with nullopt.
        result->_commonRewardPages.emplace();
        for (const auto& item : *pages) {
            if (!item.is_object()) continue;
            const auto type = item.find("RewardType");
            // Negative and fractional numbers are not unsigned and drop out here, as do texts.
            if (type == item.end() || !type->is_number_unsigned()) continue;
            const auto value = type->get<std::uint64_t>();
            // Checked before the cast, which would wrap: 4294967296 would turn into reward type 0.
            if (value > 0xFFFFFFFFu) continue;
            result->_commonRewardPages->emplace_back(static_cast<std::uint32_t>(value), Text(item, "RewardPage"));
        }
    }
    return result;
}

std::shared_ptr<MapSimpleTutorialPagesAsset> MapSimpleTutorialPagesAsset::FromAsset(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    const auto pages = asset.data.find("TutorialPages");
    // Without an array there is no asset at all, but an array with no usable names still gives an
    // object, with an empty list. Names keep their order, which is the order of the pages.
    if (pages == asset.data.end() || !pages->is_array()) return nullptr;
    auto result = std::make_shared<MapSimpleTutorialPagesAsset>();
    for (const auto& page : *pages)
        if (page.is_string() && !page.get<std::string>().empty())
            result->TutorialPages.push_back(page.get<std::string>());
    return result;
}

std::shared_ptr<MapSimpleEventScreenSettingsAsset> MapSimpleEventScreenSettingsAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto result = std::make_shared<MapSimpleEventScreenSettingsAsset>();
    result->ScreenTemplate = Text(asset.data, "ScreenTemplate");
    const auto delay = asset.data.find("TutorialDelay");
    if (delay != asset.data.end() && delay->is_number()) {
        // A value out of range is ignored, not clamped: 10 is taken, while 10.5 leaves the default
        // delay.
        const double value = delay->get<double>();
        // A hostile delay would hold the tutorial back for ever.
        if (std::isfinite(value) && value >= 0.0 && value <= 10.0) result->TutorialDelay = static_cast<float>(value);
    }
    if (const auto scroll = asset.data.find("ScrollSettings"); scroll != asset.data.end())
        result->ScrollSettings = *scroll;
    return result;
}

// A failed load is not reported here: the archive stays null and each later request answers null.
MapSimplePackageArchive::MapSimplePackageArchive(const events_core::MasterConfigEventPackage& package,
                                                 std::uint32_t eventId) {
    events_core::AssetArchiveReader reader;
    archive_ = reader.LoadArchive(package.PackageType, package.PackageId, eventId);
}

MapSimplePackageArchive::~MapSimplePackageArchive() {
    // This object owns the opened archive, so settings have to be fetched while it still lives.
    if (archive_) archive_->Unload(false);
}

std::shared_ptr<const qvr::SettingsAsset> MapSimplePackageArchive::Settings(const std::string& name) const {
    if (!archive_ || name.empty()) return nullptr;
    return archive_->LoadSettings(name);
}

// Null if the archive is not open, the name is empty or no settings are found under it.
std::shared_ptr<events_core::PackageTemplate> MapSimplePackageArchive::LoadTemplate(const std::string& name) const {
    auto asset = Settings(name);
    if (!asset) return nullptr;
    return events_core::PackageTemplate::FromAsset(*asset);
}

}  // namespace events_map
