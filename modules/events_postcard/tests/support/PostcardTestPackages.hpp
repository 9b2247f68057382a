/*
 * Makes the four kinds of postcard package in memory and writes them to the path the package code
 * computes for a type and id. Banner, Resources and Localization return maps from asset name to
 * JSON, which ArchiveOf packs. The levels package takes another route: Balance builds the data,
 * BalanceBytes serializes it and LevelsOf wraps the bytes as a named resource. Place is the last
 * step for both routes. The paths inside a manifest entry are the names of other entries in the
 * same map, so the two have to be renamed together.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/events_postcard/Balance/PostcardBalance.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// Postcard packages laid out as the validators read them, each file editable before it is
// written, so a test breaks exactly the part it is about.
namespace events_postcard::testpackages {

using Files = std::map<std::string, nlohmann::json>;
using Bytes = std::vector<std::uint8_t>;

// Registered at each call: an engine reset forgets the templates.
inline const char* BannerBuilder() {
    engine::Resources::RegisterTemplate("events_postcard.test_banner",
                                        [] { return engine::GameObject::Create("PostcardTestBanner"); });
    // This key is what the assets carry in their "builder" field, so it has to match the name
    // registered just above.
    return "events_postcard.test_banner";
}

// Gives one theme that is also the default, with a single colour in it. The additional pair of
// braces around the theme makes "Themes" an array of one object; without it the JSON library would
// build a plain object.
inline nlohmann::json Themes() {
    const nlohmann::json theme = {{"SettingName", "Postcard"},
                                  {"Colors", {{"um_ev_postcard_winscreen_gradient_top", "#F2E6C8"}}}};
    return {{"type", "CommonEventThemesProviderSimpleAssetStrings"},
            {"Themes", {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", theme}}}}};
}

inline nlohmann::json Texts(const std::map<std::string, std::string>& en) {
    // Starts as an explicit object so that an empty map yields {}; a default-constructed JSON
    // value would stay null when no key is added.
    nlohmann::json texts = nlohmann::json::object();
    for (const auto& [key, value] : en) texts[key] = value;
    return {{"type", "LocalizationTextFiles"},
            {"Files", {{{"LanguageCode", "en"}, {"IsDefault", true}, {"IsArabic", false}, {"Texts", texts}}}}};
}

// The manifest is the ".asset" entry, and its path fields lead to the template, texts and themes
// below it. To break one link, a test can erase the target entry or alter the path and leave the
// rest whole.
inline Files Banner() {
    return {{"PostcardEventBannerData.asset",
             {{"type", "PostcardEventBannerData"},
              {"BannerPhonePath", "Banner/Phone"},
              {"BannerTabletPath", ""},
              {"LocalizationsPath", "Banner/Texts"},
              {"ThemesPath", "Banner/Themes"}}},
            {"Banner/Phone", {{"type", "Template"}, {"builder", BannerBuilder()}}},
            {"Banner/Texts", Texts({{"um_postcard_title", "Postcards"}})},
            {"Banner/Themes", Themes()}};
}

// One template serves wherever a prefab is expected, because these packages need something that
// can be built, not a particular look.
inline nlohmann::json Template() { return {{"type", "Template"}, {"builder", BannerBuilder()}}; }

// Follows the pattern of Banner with more parts: each "Res/..." path in the manifest has an entry
// of that name. The six screen, tutorial, reward, postcard, lose and win entries share the same
// template.
inline Files Resources() {
    return {{"PostcardEventBundleData.asset",
             {{"type", "PostcardEventBundleData"},
              {"UiSceneSettingsPath", "Res/Scene"},
              {"EventScreenSettingsPath", "Res/Screen"},
              {"ThemesPath", "Res/Themes"},
              {"SoundsPath", "Res/Sounds"},
              {"TutorialsPath", "Res/Tutorial"},
              {"RewardsPath", "Res/Rewards"},
              {"PostcardsPath", "Res/Postcards"},
              {"FinishContentLosePath", "Res/Lose"},
              {"FinishContentWinPath", "Res/Win"},
              {"UseCustomActionSheet", false}}},
            {"Res/Scene", {{"type", "UiSceneSettings"}}},
            {"Res/Screen", Template()},
            {"Res/Themes", Themes()},
            {"Res/Sounds", {{"type", "SoundEngineSettings"}, {"SoundModels", nlohmann::json::array()}}},
            {"Res/Tutorial", Template()},
            {"Res/Rewards", Template()},
            {"Res/Postcards", Template()},
            {"Res/Lose", Template()},
            {"Res/Win", Template()}};
}

// The swap dictionary pairs um_postcard_title with other_title, and both keys exist in the text
// file with different values. The text therefore tells which key was used: "Postcards" for the
// plain one, "Swapped title" for the replacement.
inline Files Localization() {
    return {{"PostcardLocalizationFiles_Full.asset", Texts({{"um_postcard_title", "Postcards"},
                                                            {"other_title", "Swapped title"},
                                                            {"um_postcard_counter_mask", "{0}{1}{2}"}})},
            {"PostcardLocalizationSwapDictData.asset",
             {{"type", "PostcardLocalizationKeysSwapDictionary"},
              {"Items", {{{"Key", "um_postcard_title"}, {"Value", "other_title"}}}}}}};
}

inline Bytes ArchiveOf(const Files& files) {
    std::vector<qvr::testing::ArchiveFile> list;
    // Each name gets ".json" appended, also when it has an extension: "Banner/Texts" is stored as
    // "Banner/Texts.json" and the manifest as "PostcardEventBannerData.asset.json". The map is
    // sorted, so equal input is packed in the same order.
    for (const auto& [name, json] : files) list.push_back({name + ".json", qvr::testing::TextBytes(json.dump())});
    return qvr::testing::ArchiveOf(list, "postcard");
}

// Stages of the given sizes, each ending with its award (value = the stage index), ids
// "s<stage>_l<level>".
inline PostcardEventBalanceData Balance(const std::vector<std::uint32_t>& sizes) {
    PostcardEventBalanceData balance;
    // Both lists are created up front, so empty `sizes` give lists that are present but empty, not
    // absent ones.
    balance.Stages.emplace();
    balance.Awards.emplace();
    std::uint32_t total = 0;
    for (std::uint32_t s = 0; s < sizes.size(); ++s) {
        PostcardEventBalanceStage stage;
        stage.Levels.emplace();
        for (std::uint32_t l = 0; l < sizes[s]; ++l) {
            PostcardEventBalanceLevel level;
            level.LevelId = "s" + std::to_string(s) + "_l" + std::to_string(l);
            // Cycles through 1, 2, 3 within a stage, so the fourth level is back at 1.
            level.Difficulty = 1 + l % 3;
            level.BackgroundId = s;
            stage.Levels->push_back(level);
        }
        balance.Stages->push_back(std::move(stage));
        total += sizes[s];
        // The second number is the running count of levels up to the end of this stage. Sizes {2,
        // 3} give awards {0, 2} and {1, 5}; a stage of size 0 repeats the total before it.
        balance.Awards->push_back({s, total});
    }
    return balance;
}

inline Bytes BalanceBytes(const PostcardEventBalanceData& balance) {
    Bytes bytes;
    std::optional<base::Error> error;
    // EXPECT marks the test as failed but lets it run on, so the caller still receives whatever is
    // in `bytes`.
    EXPECT_TRUE(
        serializer::GeneratedContainerV2<PostcardEventBalanceData>::SerializeContainerSafe(balance, bytes, error));
    return bytes;
}

// A levels package: a resource package of named files.
inline Bytes LevelsOf(const std::map<std::string, Bytes>& files) {
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& [name, bytes] : files) resources.push_back({name, bytes});
    auto written = qvr::QvrPackageWriter::Write(resources, true);
    EXPECT_TRUE(written.has_value());
    // After a failed write the test is already marked as failed, and the empty result avoids
    // dereferencing a missing value.
    return written ? *written : Bytes{};
}

// Puts a package where the downloads leave it.
inline void Place(std::uint32_t type, std::uint32_t id, const Bytes& bytes) {
    const auto path = events_core::PackagesUtils::GetPackagePathSaveFull(type, id);
    std::filesystem::create_directories(path.parent_path());
    // Truncating means a second Place with the same type and id replaces the earlier package
    // instead of adding to it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace events_postcard::testpackages
