// The map event (type 108) as the loopback back-end serves it: its four packages (banner,
// resources, texts, levels) and the event templates the live-operations service dates at each
// answer. A second template serves the same event with a levels package whose balance breaks the
// map's rules, so the failed check can be seen end to end.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Asset(const Json& json) { return Text(json.dump(2) + "\n"); }

struct File {
    std::string relativePath;
    Bytes bytes;
};

// An asset archive: entries named by their path without the last extension, and the listing.
base::Result<Bytes> Archive(const std::string& name, const std::vector<File>& files) {
    qvr::QvrContentData listing;
    listing.package_name = name;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        const auto dot = file.relativePath.find_last_of('.');
        const std::string entry = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        listing.resources.push_back({entry, "/" + file.relativePath});
        resources.push_back({entry, file.bytes});
    }
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    return qvr::QvrPackageWriter::Write(resources, true);
}

constexpr const char* kMapLevelsFolder = SERVERCONTENT_LEVELS_FOLDER;
// Three stages of three, three and four levels.
constexpr std::array<std::uint32_t, 3> kStages = {3, 3, 4};
// The segment with a balance of its own; the others play the universal one.
constexpr std::uint8_t kOwnBalanceSegment = 3;
// The catalog's fourth trophy set (bronze, silver, gold), one per stage.
constexpr std::array<std::uint32_t, 3> kTrophies = {2009, 2010, 2011};

// Texts of the banner or of the whole event, in English and Arabic, with their file list.
std::vector<File> TextFiles(const std::string& listName, const std::string& folder,
                            const std::vector<std::array<const char*, 3>>& texts) {
    Json en = Json::object();
    Json ar = Json::object();
    for (const auto& [key, english, arabic] : texts) {
        en[key] = english;
        ar[key] = arabic;
    }
    return {{listName + ".asset.json",
             Asset({{"type", "LocalizationTextFiles"}, {"FilesList", {folder + "/en", folder + "/ar"}}})},
            {folder + "/en.json", Asset(en)},
            {folder + "/ar.json", Asset(ar)}};
}

File Themes(const std::string& name) {
    const Json light = {{"SettingName", "Map"}, {"Colors", {{"map_bg", "#D8EFD3"}, {"map_title", "#24472B"}}}};
    const Json dark = {{"SettingName", "Map"}, {"Colors", {{"map_bg", "#1B2A22"}, {"map_title", "#CDE8B5"}}}};
    return {name + ".asset.json", Asset({{"type", "CommonEventThemesProviderSimpleAssetStrings"},
                                         {"Themes",
                                          {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", light}},
                                           {{"Key", "Dark"}, {"IsDefault", false}, {"Theme", dark}}}}})};
}

base::Result<Bytes> BannerArchive() {
    std::vector<File> files =
        TextFiles("MapBannerTexts", "BannerLocalization",
                  {{"map_banner_title", "Forest trail", "درب الغابة"},
                   {"map_banner_text", "Walk the trail and win trophies!", "امشِ في الدرب واربح الكؤوس!"}});
    files.push_back(Themes("MapBannerThemes"));
    files.push_back({"MapBanner.prefab.json", Asset({{"type", "Template"}, {"builder", "events_map.banner"}})});
    files.push_back({"MapSimpleEventBannerData.asset.json", Asset({{"type", "MapSimpleEventBannerData"},
                                                                   {"BannerPhonePath", "MapBanner.prefab"},
                                                                   {"BannerTabletPath", ""},
                                                                   {"LocalizationsPath", "MapBannerTexts.asset"},
                                                                   {"ThemesPath", "MapBannerThemes.asset"}})});
    return Archive("map_banner", files);
}

base::Result<Bytes> ResourcesArchive() {
    std::vector<File> files;
    files.push_back(Themes("MapThemes"));
    files.push_back({"MapSceneSettings.asset.json", Asset({{"type", "UiSceneSettingsBase"}})});
    files.push_back(
        {"MapSounds.asset.json", Asset({{"type", "SoundEngineSettingsAsset"},
                                        {"Priority", 50},
                                        {"SoundModels",
                                         {{{"Id", "um_ev_map_click"},
                                           {"MaxCountSameTime", 1},
                                           {"AudioClipModels", {{{"AudioClip", "sounds/button_click.wav"}}}}}}}})});
    files.push_back({"MapTutorials.asset.json", Asset({{"type", "CommonTutorialSliderPagesAsset"}})});
    files.push_back({"MapRewards.asset.json", Asset({{"type", "MapEventRewardsSliderPagesAsset"}})});
    files.push_back({"MapScreenSettings.asset.json", Asset({{"type", "MapSimpleEventScreenSettingsAsset"}})});
    files.push_back({"MapFinishLose.asset.json", Asset({{"type", "CommonFinishPopupContent"}})});
    files.push_back({"MapSimpleEventBundleData.asset.json", Asset({{"type", "MapSimpleEventBundleData"},
                                                                   {"UiSceneSettingsPath", "MapSceneSettings.asset"},
                                                                   {"ThemesPath", "MapThemes.asset"},
                                                                   {"SoundsPath", "MapSounds.asset"},
                                                                   {"TutorialsPath", "MapTutorials.asset"},
                                                                   {"RewardsPath", "MapRewards.asset"},
                                                                   {"ScreenSettingsPath", "MapScreenSettings.asset"},
                                                                   {"FinishContentLosePath", "MapFinishLose.asset"},
                                                                   {"FinishContentWinPath", ""},
                                                                   {"UseCustomActionSheet", false}})});
    return Archive("map_resources", files);
}

base::Result<Bytes> LocalizationArchive() {
    return Archive("map_localization",
                   TextFiles("MapSimpleLocalizationFiles_Full", "Localization",
                             {{"map_title", "Forest trail", "درب الغابة"},
                              {"map_stage", "Stage {0}", "المرحلة {0}"},
                              {"map_level", "Level {0}", "المستوى {0}"},
                              {"map_play", "Play", "العب"},
                              {"map_win_title", "You reached the end of the trail!", "وصلت إلى نهاية الدرب!"},
                              {"map_lose_title", "The trail is closed", "الدرب مغلق"},
                              {"map_notification_start_title", "A new trail is open", "درب جديد مفتوح"},
                              {"map_notification_start_body", "Win trophies on the forest trail.",
                               "اربح الكؤوس في درب الغابة."}}));
}

// The stages above, level ids "map_level_<n>"; a segment's own balance plays its levels one step
// harder. Each stage's end gives its trophy; hints at the middle of the first two stages.
events_map::MapSimpleEventBalanceData Balance(std::uint8_t segment) {
    using namespace events_map;
    MapSimpleEventBalanceData balance;
    balance.Meta.IsUniversal = segment == 0;
    balance.Stages.emplace();
    balance.Awards.emplace();
    balance.Rewards.emplace();
    std::uint32_t total = 0;
    for (std::size_t s = 0; s < kStages.size(); ++s) {
        MapSimpleEventBalanceStage stage;
        stage.Levels.emplace();
        for (std::uint32_t l = 1; l <= kStages[s]; ++l) {
            const std::uint32_t number = total + l;
            const std::uint32_t difficulty =
                std::min<std::uint32_t>(1 + static_cast<std::uint32_t>(s) + static_cast<std::uint32_t>(segment / 3), 4);
            stage.Levels->push_back({"map_level_" + std::to_string(number), difficulty});
        }
        if (s + 1 < kStages.size()) balance.Rewards->push_back({1, total + 2, 1 + static_cast<std::uint32_t>(s)});
        total += kStages[s];
        balance.Stages->push_back(std::move(stage));
        balance.Awards->push_back({static_cast<std::uint32_t>(s + 1), total});
    }
    return balance;
}

std::uint32_t LevelsTotal() {
    std::uint32_t total = 0;
    for (const std::uint32_t count : kStages) total += count;
    return total;
}

// The levels package: the universal balance, the segment's own one (or, for the broken package,
// a universal balance whose first trophy sits before any level), and the level files taken from
// the game's generated levels.
base::Result<Bytes> LevelsPackage(bool broken, const std::filesystem::path& levelsFolder) {
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    auto universal = Balance(0);
    if (broken) (*universal.Awards)[0].Level = 0;
    resources.push_back({events_map::MapSimpleValidatorLevels::BalanceName(0),
                         events_map::MapSimpleBalanceSerializer::Serialize(universal)});
    if (!broken)
        resources.push_back({events_map::MapSimpleValidatorLevels::BalanceName(kOwnBalanceSegment),
                             events_map::MapSimpleBalanceSerializer::Serialize(Balance(kOwnBalanceSegment))});
    qvr::QVRPackageParser parser;
    if (!parser.Initialize(levelsFolder / "medium_00.bytes"))
        return base::Fail("cannot read the generated levels in " + levelsFolder.string());
    for (std::uint32_t i = 1; i <= LevelsTotal(); ++i) {
        auto level = parser.ResourceBytes(std::to_string(i));
        if (!level) return base::Fail("the generated levels lack level " + std::to_string(i));
        resources.push_back({"map_level_" + std::to_string(i), std::move(*level)});
    }
    return qvr::QvrPackageWriter::Write(resources, true);
}

}  // namespace

base::Status WriteMap(const std::filesystem::path& root) {
    auto banner = BannerArchive();
    auto resources = ResourcesArchive();
    auto localization = LocalizationArchive();
    auto levels = LevelsPackage(false, kMapLevelsFolder);
    auto brokenLevels = LevelsPackage(true, kMapLevelsFolder);
    const std::tuple<const char*, std::uint32_t, base::Result<Bytes>*> packages[] = {
        {"banner", 1, &banner},
        {"resources", 2, &resources},
        {"localization", 3, &localization},
        {"levels", 4, &levels},
        {"levels_bad_balance", 4, &brokenLevels}};
    Json written = Json::object();
    for (const auto& [name, type, bytes] : packages) {
        if (!*bytes) return base::Fail(std::string("map ") + name + ": " + bytes->error().message);
        const std::string url = std::string("liveops/map_event/") + name + ".qvr";
        if (auto status = WriteFile(root, "cdn/" + url, std::span<const std::uint8_t>(**bytes)); !status) return status;
        written[name] = {{"PackageType", type}, {"PackageId", type}, {"Url", url}};
    }
    Json awards = Json::array();
    for (std::size_t i = 0; i < kTrophies.size(); ++i) awards.push_back({{"AwardId", kTrophies[i]}, {"Value", i + 1}});
    const auto event = [&](std::uint32_t idBase, const char* analyticsId, const char* levelsName) {
        return Json{
            {"EventType", 108},
            {"IdBase", idBase},
            {"AnalyticsId", analyticsId},
            {"DurationDays", 7},
            {"Awards", awards},
            {"Packages", {written["banner"], written["resources"], written["localization"], written[levelsName]}}};
    };
    const Json events = {{"events", {event(108100, "map_trail_loopback", "levels")}}};
    const Json broken = {{"events", {event(108200, "map_trail_loopback_bad", "levels_bad_balance")}}};
    const std::string eventsText = events.dump(2) + "\n";
    const std::string brokenText = broken.dump(2) + "\n";
    if (auto status = WriteFile(root, "liveops/map_event/events.json", std::string_view(eventsText)); !status)
        return status;
    return WriteFile(root, "liveops/map_event/events_bad_balance.json", std::string_view(brokenText));
}

}  // namespace servercontent
