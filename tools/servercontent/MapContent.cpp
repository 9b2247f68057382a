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

#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"
#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "tools/levelgen/LevelMaker.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// A byte-for-byte copy with no terminator added, so the length of the text is the length of the
// resource. Empty text gives an empty vector.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Indented by two spaces and ended by a newline. The ordered JSON type keeps keys in the order
// they are written here, so the same asset gives the same bytes on each run.
Bytes Asset(const Json& json) { return Text(json.dump(2) + "\n"); }

// One input of Archive. The path keeps its full extension here; Archive derives the entry name
// from it.
struct File {
    std::string relativePath;
    Bytes bytes;
};

// An asset archive: entries named by their path without the last extension, and the listing.
base::Result<Bytes> Archive(const std::string& name, const std::vector<File>& files) {
    // The listing and the resources are filled side by side in one pass, so each listed entry has
    // its bytes in the package under the same name.
    qvr::QvrContentData listing;
    listing.package_name = name;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        // Only the last extension goes: "MapBanner.prefab.json" becomes the entry
        // "MapBanner.prefab", and "MapSounds.asset.json" becomes "MapSounds.asset". A path with no
        // dot is used whole.
        const auto dot = file.relativePath.find_last_of('.');
        const std::string entry = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        // The listing pairs the shortened entry name with the full path behind a leading slash,
        // such as "MapBanner.prefab" with "/MapBanner.prefab.json".
        listing.resources.push_back({entry, "/" + file.relativePath});
        resources.push_back({entry, file.bytes});
    }
    // Added after the loop, since the listing can be turned into text only once it names every
    // file. It does not list itself.
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    // A failed write goes back to the caller as it is; WriteMap checks it later and puts the
    // package's name in front of the message.
    return qvr::QvrPackageWriter::Write(resources, true);
}

// Three stages of four, five and six levels.
constexpr std::array<std::uint32_t, 3> kStages = {4, 5, 6};
// The segment with a balance of its own; the others play the universal one.
constexpr std::uint8_t kOwnBalanceSegment = 3;
// The catalog's fourth trophy set (bronze, silver, gold), one per stage.
constexpr std::array<std::uint32_t, 3> kTrophies = {2009, 2010, 2011};

// Language files with their texts inline, English first (the default).
File TextFiles(const std::string& name, const std::vector<std::array<const char*, 2>>& texts) {
    // Starting from an explicit object makes an empty list of texts come out as {} and not as
    // null.
    Json en = Json::object();
    // A key given twice keeps its first position and takes the later text.
    for (const auto& [key, english] : texts) en[key] = english;
    // The name is passed without extensions: "MapBannerTexts" becomes the file
    // "MapBannerTexts.asset.json" and, in the archive, the entry "MapBannerTexts.asset". The extra
    // braces around the language make "Files" an array holding one object.
    return {name + ".asset.json",
            Asset({{"type", "LocalizationTextFiles"},
                   {"UseHindu", false},
                   {"Files", {{{"LanguageCode", "en"}, {"IsDefault", true}, {"IsArabic", false}, {"Texts", en}}}}})};
}

// The event's colours in the app's light and dark themes: the banner and the finish popup's
// art (the banner package's part) and the map screen, win screen and action sheet.
File Themes(const std::string& name) {
    // BannerArchive and ResourcesArchive both call this, so the full set of colours goes into both
    // packages under different file names. A colour changed here changes in both.
    const Json light = {{"SettingName", "Map"},
                        {"Colors",
                         {{"um_ev_map_simple_banner_bg_top", "#5FAE5B"},
                          {"um_ev_map_simple_banner_bg_bottom", "#2E6B3A"},
                          {"um_ev_map_simple_banner_title", "#FFFFFF"},
                          {"um_ev_map_simple_banner_timer_bg", "#1F4A28B0"},
                          {"um_ev_map_simple_banner_timer_text", "#FFFFFF"},
                          {"um_ev_map_simple_banner_trail", "#E4F3DC"},
                          {"um_ev_map_simple_banner_flag", "#F2A53A"},
                          {"um_ev_map_simple_banner_btn_bg_play", "#F2A53A"},
                          {"um_ev_map_simple_banner_btn_text_play", "#FFFFFF"},
                          {"um_ev_map_simple_banner_btn_text_completed", "#FFE9A8"},
                          {"um_ev_map_simple_finish_win_top", "#6DBA62"},
                          {"um_ev_map_simple_finish_win_bottom", "#2E6B3A"},
                          {"um_ev_map_simple_finish_lose_top", "#9AA3B0"},
                          {"um_ev_map_simple_finish_lose_bottom", "#5B6472"},
                          {"um_ev_map_simple_screen_bg", "#D8EFD3"},
                          {"um_ev_map_simple_screen_top", "#2E6B3A"},
                          {"um_ev_map_simple_screen_title", "#FFFFFF"},
                          {"um_ev_map_simple_screen_header_button", "#FFFFFF3C"},
                          {"um_ev_map_simple_screen_timer_bg", "#1F4A28B0"},
                          {"um_ev_map_simple_screen_timer_text", "#FFFFFF"},
                          {"um_ev_map_simple_screen_path", "#2E6B3A"},
                          {"um_ev_map_simple_screen_text", "#24472B"},
                          {"um_ev_map_simple_screen_button_bg", "#F2A53A"},
                          {"um_ev_map_simple_screen_button_text", "#FFFFFF"},
                          {"um_ev_map_simple_winscreen_gradient_top", "#6DBA62"},
                          {"um_ev_map_simple_winscreen_gradient_center", "#3F8A48"},
                          {"um_ev_map_simple_winscreen_gradient_bottom", "#2E6B3A"},
                          {"um_ev_map_simple_winscreen_overlay_top", "#FFFFFF33"},
                          {"um_ev_map_simple_winscreen_overlay_bottom", "#00000033"},
                          {"um_ev_map_simple_winscreen_shadow", "#1B3D2166"},
                          {"um_ev_map_simple_winscreen_button", "#F2A53A"},
                          {"um_ev_map_simple_action_sheet_text", "#24472B"},
                          {"um_ev_map_simple_action_sheet_text_disabled", "#8FA893"},
                          {"um_ev_map_simple_action_sheet_background", "#F4FBF1"},
                          {"um_ev_map_simple_action_sheet_pressed", "#DCEBD6"},
                          {"um_ev_map_simple_action_sheet_separator", "#C5DBC0"}}}};
    // Holds the same keys as the light theme, in the same order. A key added, renamed or removed
    // in one list needs the same change in the other, or the two themes no longer cover the same
    // colours.
    const Json dark = {{"SettingName", "Map"},
                       {"Colors",
                        {{"um_ev_map_simple_banner_bg_top", "#2F6B34"},
                         {"um_ev_map_simple_banner_bg_bottom", "#17331D"},
                         {"um_ev_map_simple_banner_title", "#E8F5E1"},
                         {"um_ev_map_simple_banner_timer_bg", "#00000080"},
                         {"um_ev_map_simple_banner_timer_text", "#E8F5E1"},
                         {"um_ev_map_simple_banner_trail", "#9CC79A"},
                         {"um_ev_map_simple_banner_flag", "#E0963A"},
                         {"um_ev_map_simple_banner_btn_bg_play", "#E0963A"},
                         {"um_ev_map_simple_banner_btn_text_play", "#1B1F1C"},
                         {"um_ev_map_simple_banner_btn_text_completed", "#FFD87A"},
                         {"um_ev_map_simple_finish_win_top", "#3F8A48"},
                         {"um_ev_map_simple_finish_win_bottom", "#17331D"},
                         {"um_ev_map_simple_finish_lose_top", "#5B6472"},
                         {"um_ev_map_simple_finish_lose_bottom", "#2D323A"},
                         {"um_ev_map_simple_screen_bg", "#1B2A22"},
                         {"um_ev_map_simple_screen_top", "#17331D"},
                         {"um_ev_map_simple_screen_title", "#E8F5E1"},
                         {"um_ev_map_simple_screen_header_button", "#FFFFFF26"},
                         {"um_ev_map_simple_screen_timer_bg", "#00000080"},
                         {"um_ev_map_simple_screen_timer_text", "#E8F5E1"},
                         {"um_ev_map_simple_screen_path", "#6FAE6A"},
                         {"um_ev_map_simple_screen_text", "#CDE8B5"},
                         {"um_ev_map_simple_screen_button_bg", "#E0963A"},
                         {"um_ev_map_simple_screen_button_text", "#1B1F1C"},
                         {"um_ev_map_simple_winscreen_gradient_top", "#3F8A48"},
                         {"um_ev_map_simple_winscreen_gradient_center", "#24552B"},
                         {"um_ev_map_simple_winscreen_gradient_bottom", "#17331D"},
                         {"um_ev_map_simple_winscreen_overlay_top", "#FFFFFF1A"},
                         {"um_ev_map_simple_winscreen_overlay_bottom", "#00000055"},
                         {"um_ev_map_simple_winscreen_shadow", "#00000080"},
                         {"um_ev_map_simple_winscreen_button", "#E0963A"},
                         {"um_ev_map_simple_action_sheet_text", "#E8F5E1"},
                         {"um_ev_map_simple_action_sheet_text_disabled", "#6F8572"},
                         {"um_ev_map_simple_action_sheet_background", "#1F2B24"},
                         {"um_ev_map_simple_action_sheet_pressed", "#2C3D32"},
                         {"um_ev_map_simple_action_sheet_separator", "#34473A"}}}};
    // Light is marked as the default and Dark is not; keep exactly one default when adding a
    // theme.
    return {name + ".asset.json", Asset({{"type", "CommonEventThemesProviderSimpleAssetStrings"},
                                         {"Themes",
                                          {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", light}},
                                           {{"Key", "Dark"}, {"IsDefault", false}, {"Theme", dark}}}}})};
}

// The prefab holds no layout of its own, only the id of a builder. That id has to match a builder
// known to the code that reads the package.
Json Template(const char* builder) { return {{"type", "Template"}, {"builder", builder}}; }

base::Result<Bytes> BannerArchive() {
    std::vector<File> files;
    // These seven texts are repeated with the same keys and wording in LocalizationArchive,
    // because the banner package carries its own texts. Change both places together.
    files.push_back(TextFiles("MapBannerTexts", {{"um_map_simple_title", "Forest trail"},
                                                 {"um_map_simple_banner_play", "Play"},
                                                 {"um_map_simple_banner_done", "Done"},
                                                 {"um_map_simple_timer_d", "d"},
                                                 {"um_map_simple_timer_h", "h"},
                                                 {"um_map_simple_timer_m", "m"},
                                                 {"um_map_simple_timer_s", "s"}}));
    files.push_back(Themes("MapBannerThemes"));
    files.push_back({"MapBanner.prefab.json", Asset(Template("events_map.banner"))});
    // The paths here are entry names as Archive makes them, without the final ".json":
    // "MapBannerTexts.asset" is the file "MapBannerTexts.asset.json" pushed above. Renaming a file
    // means changing its path here too, as nothing in this function compares them.
    files.push_back({"MapSimpleEventBannerData.asset.json", Asset({{"type", "MapSimpleEventBannerData"},
                                                                   {"BannerPhonePath", "MapBanner.prefab"},
                                                                   {"BannerTabletPath", ""},
                                                                   {"LocalizationsPath", "MapBannerTexts.asset"},
                                                                   {"ThemesPath", "MapBannerThemes.asset"}})});
    return Archive("map_banner", files);
}

base::Result<Bytes> ResourcesArchive() {
    std::vector<File> files;
    // The same colours as in the banner package, under the name that "ThemesPath" below refers to.
    files.push_back(Themes("MapThemes"));
    files.push_back({"MapSceneSettings.asset.json", Asset({{"type", "UiSceneSettings"}})});
    // Builds one sound model with a single clip. The nested braces after "AudioClipModels" give an
    // array with one object, [{"AudioClip": clip}], so the clip stays inside a list even though
    // there is just one.
    const auto sound = [](const char* id, const char* clip) {
        return Json{{"Id", id}, {"MaxCountSameTime", 1}, {"AudioClipModels", {{{"AudioClip", clip}}}}};
    };
    files.push_back({"MapSounds.asset.json",
                     Asset({{"type", "SoundEngineSettingsAsset"},
                            {"Priority", 50},
                            {"SoundModels",
                             {sound("lo_win", "sounds/win.wav"), sound("ButtonClick", "sounds/button_click.wav")}}})});
    // Three plain strings in braces become a JSON array, and their order is the order of the pages
    // in the file. The localization package has one text for each, "um_map_simple_tutorial_page_1"
    // to "_3".
    files.push_back(
        {"MapTutorials.asset.json",
         Asset({{"type", "CommonTutorialSliderPagesAsset"},
                {"TutorialPages",
                 {"events_map.tutorial_page_1", "events_map.tutorial_page_2", "events_map.tutorial_page_3"}}})});
    // Reward type 1 is tied to the hints page. The rewards that Balance creates start with the
    // same 1, so a new kind of reward there needs an entry in "CommonRewardPages" here.
    files.push_back(
        {"MapRewards.asset.json",
         Asset({{"type", "MapEventRewardsSliderPagesAsset"},
                {"AwardPageSolo", "events_map.award_page_solo"},
                {"AwardPageAdditional", "events_map.award_page_additional"},
                {"CommonRewardPages", {{{"RewardType", 1}, {"RewardPage", "events_map.reward_page_hints"}}}}})});
    // The scroll settings are taken from the map module's own defaults and not copied as numbers,
    // so a change of those defaults reaches the package the next time it is built.
    files.push_back({"MapScreenSettings.asset.json",
                     Asset({{"type", "MapSimpleEventScreenSettingsAsset"},
                            {"TutorialDelay", 0.3},
                            {"ScrollSettings", events_map::MapCommonTemplates::DefaultScrollSettingsJson()}})});
    files.push_back({"MapFinishWin.prefab.json", Asset(Template("events_map.finish_content_win"))});
    files.push_back({"MapFinishLose.prefab.json", Asset(Template("events_map.finish_content_lose"))});
    // The index of this archive: each of its eight paths names an entry pushed above, again
    // without the final ".json". "FinishContentWinPath", for example, is "MapFinishWin.prefab",
    // from "MapFinishWin.prefab.json". A file that is renamed or dropped above must be changed
    // here as well.
    files.push_back({"MapSimpleEventBundleData.asset.json", Asset({{"type", "MapSimpleEventBundleData"},
                                                                   {"UiSceneSettingsPath", "MapSceneSettings.asset"},
                                                                   {"ThemesPath", "MapThemes.asset"},
                                                                   {"SoundsPath", "MapSounds.asset"},
                                                                   {"TutorialsPath", "MapTutorials.asset"},
                                                                   {"RewardsPath", "MapRewards.asset"},
                                                                   {"ScreenSettingsPath", "MapScreenSettings.asset"},
                                                                   {"FinishContentLosePath", "MapFinishLose.prefab"},
                                                                   {"FinishContentWinPath", "MapFinishWin.prefab"},
                                                                   {"UseCustomActionSheet", true}})});
    return Archive("map_resources", files);
}

base::Result<Bytes> LocalizationArchive() {
    // One file holds all the texts, so the archive has two entries:
    // "MapSimpleLocalizationFiles_Full.asset" and the listing. The first seven texts are those of
    // the banner package.
    return Archive(
        "map_localization",
        {TextFiles("MapSimpleLocalizationFiles_Full",
                   {{"um_map_simple_title", "Forest trail"},
                    {"um_map_simple_banner_play", "Play"},
                    {"um_map_simple_banner_done", "Done"},
                    {"um_map_simple_timer_d", "d"},
                    {"um_map_simple_timer_h", "h"},
                    {"um_map_simple_timer_m", "m"},
                    {"um_map_simple_timer_s", "s"},
                    {"um_map_simple_tutorial_title", "Forest trail"},
                    {"um_map_simple_tutorial_button_next", "Next"},
                    {"um_map_simple_tutorial_button_ok", "Let's go!"},
                    {"um_map_simple_tutorial_page_1", "Win puzzles to walk the trail, one stone at a time."},
                    {"um_map_simple_tutorial_page_2", "Every stage ends at a bridge with a trophy to win."},
                    {"um_map_simple_tutorial_page_3", "Reach the end of the trail before the time runs out!"},
                    {"um_map_simple_rewards_title", "Well walked!"},
                    {"um_map_simple_rewards_button_next", "Next"},
                    {"um_map_simple_rewards_button_ok", "Collect"},
                    {"um_map_simple_rewards_hints", "Hints for your next puzzles"},
                    {"um_map_simple_rewards_hints_in_process", "Hints to help you along the trail"},
                    {"um_map_simple_rewards_award", "A new trophy for your shelf"},
                    {"um_map_simple_rewards_award_in_process", "A trophy for this stage of the trail"},
                    {"um_map_simple_rewards_award_with_more", "A trophy, and more:"},
                    {"um_map_simple_rewards_award_with_more_in_process", "A trophy for this stage, and more:"},
                    {"um_map_simple_finish_win_title", "Trail complete!"},
                    {"um_map_simple_finish_win_text", "You walked the whole forest trail. See you on the next one!"},
                    {"um_map_simple_finish_win_button_ok", "Great"},
                    {"um_map_simple_finish_lose_title", "The trail is closed"},
                    {"um_map_simple_finish_lose_timer", "Time is up"},
                    {"um_map_simple_finish_lose_text", "The forest trail has ended. A new one opens soon."},
                    {"um_map_simple_finish_lose_button_ok", "OK"},
                    {"um_map_simple_counter_mask", "{0}{1}{2}"},
                    {"um_map_simple_counter_k", "K"},
                    {"um_map_simple_counter_m", "M"},
                    {"um_map_simple_notiffication_start_title", "A new trail is open"},
                    {"um_map_simple_notiffication_start_body", "Win trophies on the forest trail."},
                    {"um_map_simple_notiffication_day_2_title", "The trail awaits"},
                    {"um_map_simple_notiffication_day_2_body", "Take the next step on the forest trail."},
                    {"um_map_simple_notiffication_5daysleft_title", "5 days left"},
                    {"um_map_simple_notiffication_5daysleft_body", "The forest trail is open for 5 more days."},
                    {"um_map_simple_notiffication_3daysleft_title", "3 days left"},
                    {"um_map_simple_notiffication_3daysleft_body", "Only 3 days left on the forest trail."},
                    {"um_map_simple_notiffication_1dayleft_title", "Last day"},
                    {"um_map_simple_notiffication_1dayleft_body", "The forest trail closes tomorrow!"}})});
}

// The stages above, level ids "map_level_<n>"; a segment's own balance plays its levels one step
// harder. Each stage's end gives its trophy; hints at the middle of the first two stages.
events_map::MapSimpleEventBalanceData Balance(std::uint8_t segment) {
    using namespace events_map;
    // Level numbers run on across stages: the first stage has levels 1 to 4, the second 5 to 9,
    // the third 10 to 15. The segment changes only the difficulties, so two segments share level
    // ids, trophies and hints.
    MapSimpleEventBalanceData balance;
    // Every balance plays the levels of its own package, never the game's catalogue.
    balance.Meta.IsUniversal = false;
    // These three lists are optional fields and have to exist before the loop adds to them through
    // -> ; reaching into an unset one would be undefined behaviour.
    balance.Stages.emplace();
    balance.Awards.emplace();
    balance.Rewards.emplace();
    // Counts the levels of the stages already finished. Within the loop it is first the offset of
    // the current stage and, once raised, the number of that stage's last level.
    std::uint32_t total = 0;
    for (std::size_t s = 0; s < kStages.size(); ++s) {
        MapSimpleEventBalanceStage stage;
        // Levels is optional in the same way, and each stage starts with a fresh list.
        stage.Levels.emplace();
        for (std::uint32_t l = 1; l <= kStages[s]; ++l) {
            const std::uint32_t number = total + l;
            // The segment is divided as a whole number, so segments 0 to 2 add nothing and segment
            // 3 adds one step. Segment 0 gives the stages difficulties 1, 2 and 3; segment 3 gives
            // 2, 3 and 4. The cap of 4 would first matter for segment 6, whose last stage would
            // otherwise reach 5.
            const std::uint32_t difficulty =
                std::min<std::uint32_t>(1 + static_cast<std::uint32_t>(s) + static_cast<std::uint32_t>(segment / 3), 4);
            // LevelsPackage names its level resources by the same pattern and numbering; the two
            // must stay equal for a balance to point at levels in its package.
            stage.Levels->push_back({"map_level_" + std::to_string(number), difficulty});
        }
        // Must run before the total is raised, as it counts from the start of the stage. The first
        // stage has its hints at level 0 + 2 = 2 with amount 1, the second at 4 + 2 = 6 with
        // amount 2. The last stage is left out by the condition.
        if (s + 1 < kStages.size()) balance.Rewards->push_back({1, total + 2, 1 + static_cast<std::uint32_t>(s)});
        // From here on the total includes the current stage, which the trophy below relies on.
        total += kStages[s];
        // The stage is moved, not copied, so it must not be used after this line.
        balance.Stages->push_back(std::move(stage));
        // The trophy sits on the stage's last level: {1, 4}, {2, 9} and {3, 15}. The first number
        // counts from 1 and matches the "Value" of the awards that WriteMap puts in the event.
        balance.Awards->push_back({static_cast<std::uint32_t>(s + 1), total});
    }
    return balance;
}

// 4 + 5 + 6 = 15, the same count that Balance reaches at its last stage, since both add up
// kStages.
std::uint32_t LevelsTotal() {
    std::uint32_t total = 0;
    for (const std::uint32_t count : kStages) total += count;
    return total;
}

// The levels package: the universal balance, the segment's own one (or, for the broken package,
// a universal balance whose first trophy sits before any level), and the event's own levels.
base::Result<Bytes> LevelsPackage(bool broken) {
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    // Segment 0 stands for the universal balance, in the resource's name as well as in the
    // difficulties.
    auto universal = Balance(0);
    // Moves the first trophy from level 4 to level 0 and leaves the rest of the balance as it was,
    // so this is the one rule-breaking value. Indexing is valid because Balance adds one trophy
    // per stage and there are three stages.
    if (broken) (*universal.Awards)[0].Level = 0;
    // The name comes from the map module's validator and is not spelled out here, so the package
    // and the check use the same naming.
    resources.push_back({events_map::MapSimpleValidatorLevels::BalanceName(0),
                         events_map::MapSimpleBalanceSerializer::Serialize(universal)});
    // The broken package leaves out the segment's own balance, so the altered universal one is the
    // only balance in it and no segment finds a good one.
    if (!broken)
        resources.push_back({events_map::MapSimpleValidatorLevels::BalanceName(kOwnBalanceSegment),
                             events_map::MapSimpleBalanceSerializer::Serialize(Balance(kOwnBalanceSegment))});
    // Asks for 15 levels, each Medium. The difficulty numbers in the balances do not affect this
    // request, and both packages ask with the same seed, so the broken one differs by its balances
    // and not by its request for levels.
    auto levels = EventLevels(levelgen::seeds::MapEvent,
                              std::vector<game::LevelDifficulty>(LevelsTotal(), game::LevelDifficulty::Medium));
    // Index 0 becomes "map_level_1" and index 14 "map_level_15", the ids Balance hands out. The
    // levels are moved into the resources, so the source list is spent after the loop.
    for (std::size_t i = 0; i < levels.size(); ++i)
        resources.push_back({"map_level_" + std::to_string(i + 1), std::move(levels[i])});
    // Written directly and not through Archive, so this package has no "qvr_content" listing; its
    // resources are found by their names.
    return qvr::QvrPackageWriter::Write(resources, true);
}

}  // namespace

// Builds the five packages in memory, writes them one by one while noting how a template refers to
// each, then writes the two templates. The templates come last, so they are written only when each
// package they name is on disk.
base::Status WriteMap(const std::filesystem::path& root) {
    auto banner = BannerArchive();
    auto resources = ResourcesArchive();
    auto localization = LocalizationArchive();
    auto levels = LevelsPackage(false);
    auto brokenLevels = LevelsPackage(true);
    // The table points at the results above to avoid copying the packages. Type 4 appears twice
    // because the two levels packages are alternatives for the same slot; an event takes one of
    // them.
    const std::tuple<const char*, std::uint32_t, base::Result<Bytes>*> packages[] = {
        {"banner", 1, &banner},
        {"resources", 2, &resources},
        {"localization", 3, &localization},
        {"levels", 4, &levels},
        {"levels_bad_balance", 4, &brokenLevels}};
    // Template entries by package name, filled in the loop and read by the event lambda further
    // down.
    Json written = Json::object();
    for (const auto& [name, type, bytes] : packages) {
        // One star reaches the result and two reach its bytes, so the result has to be tested
        // before the bytes are used. Building errors surface here, one package at a time: if
        // "levels" failed, the three packages before it would already be written.
        if (!*bytes) return base::Fail(std::string("map ") + name + ": " + bytes->error().message);
        const std::string url = std::string("liveops/map_event/") + name + ".qvr";
        // The file goes under "cdn/", while the template's url leaves that folder out:
        // "liveops/map_event/banner.qvr" is stored as "cdn/liveops/map_event/banner.qvr".
        if (auto status = WriteFile(root, "cdn/" + url, std::span<const std::uint8_t>(**bytes)); !status) return status;
        // The package id repeats the type, so both levels packages have id 4 and differ only in
        // their url.
        written[name] = {{"PackageType", type}, {"PackageId", type}, {"Url", url}};
    }
    Json awards = Json::array();
    // Gives trophy 2009 the value 1, 2010 the value 2 and 2011 the value 3, in stage order. These
    // values are the trophy numbers used in the balances, so kTrophies and kStages must keep the
    // same length and order.
    for (std::size_t i = 0; i < kTrophies.size(); ++i) awards.push_back({{"AwardId", kTrophies[i]}, {"Value", i + 1}});
    // Both templates come from here and differ only in id base, analytics id and levels package.
    // The levels name must be one from the table above: looking up an unknown name in this JSON
    // object would add a null entry instead of failing. No dates are set, only a length of seven
    // days.
    const auto event = [&](std::uint32_t idBase, const char* analyticsId, const char* levelsName) {
        return Json{
            {"EventType", 108},
            {"IdBase", idBase},
            {"AnalyticsId", analyticsId},
            {"DurationDays", 7},
            {"Awards", awards},
            {"Packages", {written["banner"], written["resources"], written["localization"], written[levelsName]}}};
    };
    // The id bases 108100 and 108200 keep these two templates apart from each other and from the
    // 108000 of the placeholder map event, which has the same event type.
    const Json events = {{"events", {event(108100, "map_trail_loopback", "levels")}}};
    const Json broken = {{"events", {event(108200, "map_trail_loopback_bad", "levels_bad_balance")}}};
    // WriteFile is given a view that does not own its text, so the text is kept in a named string
    // that outlives the call.
    const std::string eventsText = events.dump(2) + "\n";
    const std::string brokenText = broken.dump(2) + "\n";
    if (auto status = WriteFile(root, "liveops/map_event/events.json", std::string_view(eventsText)); !status)
        return status;
    // The broken event has a file of its own, so the normal template never lists it. Its status is
    // the result of the whole function, as everything before it has succeeded by now.
    return WriteFile(root, "liveops/map_event/events_bad_balance.json", std::string_view(brokenText));
}

}  // namespace servercontent
