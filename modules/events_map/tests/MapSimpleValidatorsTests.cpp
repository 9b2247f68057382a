// The four validators of a map event's packages against packages written here, each missing one
// asset, and the levels check's choice of balance by segment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace events_map {
namespace {

using Bytes = std::vector<std::uint8_t>;
using events_core::EventPackageType;
using Json = nlohmann::ordered_json;

// Copies the characters only, with no terminating zero, so the entry's size equals the text's
// length.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An asset archive as the packer makes it: entries named by their path without the last
// extension, and the content listing.
Bytes Archive(const std::vector<std::pair<std::string, Json>>& files) {
    // The listing and the writer's resources are built side by side from one entry name, so each
    // listed asset has bytes under the same name in the archive.
    qvr::QvrContentData listing;
    listing.package_name = "map_test";
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& [path, json] : files) {
        // Only the last extension goes: "Banner.prefab.json" becomes "Banner.prefab", which is the
        // very text the banner data keeps in BannerPhonePath. A file added here therefore needs
        // ".json" after the name that the data refers to.
        const std::string entry = path.substr(0, path.find_last_of('.'));
        listing.resources.push_back({entry, "/" + path});
        resources.push_back({entry, Text(json.dump())});
    }
    // Added after the loop because the listing has to hold all the files before it is turned into
    // text. It goes in as an entry of its own and does not list itself.
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    return *qvr::QvrPackageWriter::Write(resources, true);
}

// One default theme with one colour. The extra braces around the single entry make "Themes" an
// array of one object; the doubled braces after "Colors" make an object with one key.
Json Themes() {
    return {{"type", "CommonEventThemesProviderSimpleAssetStrings"},
            {"Themes",
             {{{"Key", "Light"},
               {"IsDefault", true},
               {"Theme", {{"SettingName", "Map"}, {"Colors", {{"map_bg", "#102030"}}}}}}}}};
}

// An asset that has a type and nothing else, for the checks where being present is enough.
Json Settings(const char* type) { return {{"type", type}}; }

// Gives each test an emptied profile folder, a package controller of its own and a capture of the
// analytics sent. A test puts an archive on disk with Put, hands a validator the matching Package,
// then compares Errors with the messages it expects. GoogleTest builds a new fixture for each
// test, but the loops inside a test share one controller and one capture.
class MapValidators : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-map-validators");
        // A run that was stopped before TearDown can leave packages behind, and a leftover archive
        // could make a missing package look present.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        // The name must match the "builder" text in the banner test's view asset, otherwise that
        // asset has no object to be built from.
        engine::Resources::RegisterTemplate("events_map.test_banner", [] { return engine::GameObject::Create("B"); });
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that can't be deleted
        // doesn't turn a passed test into a failed one.
        std::error_code error;
        std::filesystem::remove_all(profile_, error);
    }
    // Writes the archive where the package of this type and id is looked up. The folders are
    // created first because SetUp wiped them, and binary mode keeps the bytes unchanged on
    // Windows. The stream is a temporary, so the file is closed, and its content flushed, before a
    // validator opens it.
    static void Put(EventPackageType type, std::uint32_t id, const Bytes& bytes) {
        const auto path = events_core::PackagesUtils::GetPackagePathSaveFull(static_cast<std::uint32_t>(type), id);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Sets just the type and the id. They must be the pair given to Put, or the validator looks
    // for a different file.
    static events_core::MasterConfigEventPackage Package(EventPackageType type, std::uint32_t id) {
        events_core::MasterConfigEventPackage package;
        package.PackageType = static_cast<std::uint32_t>(type);
        package.PackageId = id;
        return package;
    }
    // Returns the message of each validation error captured since the last clear, or an empty text
    // for an event without that parameter. Comparing the whole list also catches a message too
    // many.
    std::vector<std::string> Errors() const {
        std::vector<std::string> messages;
        for (const auto& sent : analytics.capture->Named("lo_validation_error"))
            messages.push_back(sent.params.value("message", ""));
        return messages;
    }

    std::shared_ptr<events_core::SubControllerPackages> packages =
        std::make_shared<events_core::SubControllerPackages>(nullptr);
    std::shared_ptr<events_core::AnalyticsEventMeta> meta =
        std::make_shared<events_core::AnalyticsEventMeta>("an42", 42, "map", "1.2.2");
    events_core::livetest::LiveScopedAnalytics analytics;

private:
    std::filesystem::path profile_;
};

// The failing cases fix the order of the checks: data, view path, view, texts, themes. The "no
// view" archive lacks the texts and themes as well, yet only "Has no BannerView" is expected, so
// validation has to stop at its first failure.
TEST_F(MapValidators, BannerMessagesForEachMissingAsset) {
    const Json data = {{"type", "MapSimpleEventBannerData"},
                       {"BannerPhonePath", "Banner.prefab"},
                       {"LocalizationsPath", "BannerTexts.asset"},
                       {"ThemesPath", "BannerThemes.asset"}};
    const Json view = {{"type", "Template"}, {"builder", "events_map.test_banner"}};
    Json noPath = data;
    // The key stays but its value is empty, which has to be reported as a missing path and not as
    // a missing view.
    noPath["BannerPhonePath"] = "";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Json>> files;
        const char* message;  // empty: valid
    };
    const Case cases[] = {
        {"complete",
         {{"MapSimpleEventBannerData.asset.json", data},
          {"Banner.prefab.json", view},
          {"BannerTexts.asset.json", Settings("LocalizationTextFiles")},
          {"BannerThemes.asset.json", Themes()}},
         ""},
        {"no data", {{"Banner.prefab.json", view}}, "Has no BannerData"},
        {"no view path", {{"MapSimpleEventBannerData.asset.json", noPath}}, "Has no BannerView path"},
        {"no view", {{"MapSimpleEventBannerData.asset.json", data}}, "Has no BannerView"},
        {"no texts",
         {{"MapSimpleEventBannerData.asset.json", data}, {"Banner.prefab.json", view}},
         "Has no Localization"},
        {"no themes",
         {{"MapSimpleEventBannerData.asset.json", data},
          {"Banner.prefab.json", view},
          {"BannerTexts.asset.json", Settings("LocalizationTextFiles")}},
         "Has no Themes"},
    };
    // Raised before each use, so the six cases get packages 11 to 16 and none can read an archive
    // written for an earlier one.
    std::uint32_t id = 10;
    for (const Case& c : cases) {
        // Without this, messages of earlier cases would still be in the list that Errors returns.
        analytics.capture->sent.clear();
        Put(EventPackageType::Banner, ++id, Archive(c.files));
        // The callback adds 1 only if the view, texts and themes all arrive, so a call with one of
        // them null still leaves the count at 0.
        int registered = 0, failed = 0;
        MapSimpleValidatorBanner validator(
            Package(EventPackageType::Banner, id), packages, meta,
            [&](auto made, auto texts, auto themes) { registered += made && texts && themes; });
        // Connected before Validate, since the count is read as soon as that call returns. The
        // connection is declared last and so is released before the validator and the counter it
        // refers to.
        base::ScopedConnection onFail = validator.Fail.Connect([&] { ++failed; });
        validator.Validate();
        const bool valid = std::string(c.message).empty();
        // Expected for failing packages too: validated means that the check has finished, valid
        // tells how it ended.
        EXPECT_TRUE(validator.IsPackageValidated()) << c.name;
        EXPECT_EQ(validator.IsPackageValid(), valid) << c.name;
        EXPECT_EQ(registered, valid ? 1 : 0) << c.name;
        EXPECT_EQ(failed, valid ? 0 : 1) << c.name;
        EXPECT_EQ(Errors(), valid ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.name;
    }
}

TEST_F(MapValidators, ResourcesMessagesForEachMissingPathOrAssetAndNoWinContentNeeded) {
    // Both halves of a pair end up in messages. A missing path is reported by its field, "Has no
    // ThemesPath", and a missing asset by its name, "Has no Themes".
    const std::vector<std::pair<std::string, std::string>> fields = {{"UiSceneSettingsPath", "SceneSettings"},
                                                                     {"ThemesPath", "Themes"},
                                                                     {"SoundsPath", "Sounds"},
                                                                     {"TutorialsPath", "Tutorials"},
                                                                     {"RewardsPath", "Rewards"},
                                                                     {"ScreenSettingsPath", "ScreenSettings"},
                                                                     {"FinishContentLosePath", "FinishContentLose"}};
    // Both arguments take a field name, and an empty one matches no field, so full("", "") leaves
    // nothing out.
    const auto full = [&](const std::string& skipPath, const std::string& skipAsset) {
        Json data = {{"type", "MapSimpleEventBundleData"}};
        std::vector<std::pair<std::string, Json>> files;
        for (const auto& [field, asset] : fields) {
            // Leaving out the path still packs the asset, and leaving out the asset still writes
            // the path, so each archive has exactly one thing wrong.
            if (field != skipPath) data[field] = asset + ".asset";
            if (field == skipAsset) continue;
            files.push_back({asset + ".asset.json", field == "ThemesPath" ? Themes() : Settings(asset.c_str())});
        }
        // Goes in last because the loop above is still filling in its paths.
        files.push_back({"MapSimpleEventBundleData.asset.json", data});
        return files;
    };
    std::uint32_t id = 20;
    const auto run = [&](const std::vector<std::pair<std::string, Json>>& files) {
        analytics.capture->sent.clear();
        Put(EventPackageType::Resources, ++id, Archive(files));
        bool registered = false;
        MapSimpleValidatorResources validator(Package(EventPackageType::Resources, id), packages, meta,
                                              [&](const MapSimpleEventBundleData& bundle, auto, auto, auto) {
                                                  // True only if the callback ran and the bundle has
                                                  // no win path, so one flag covers both. After a
                                                  // failure it stays false, which is what the
                                                  // comparison with IsPackageValid relies on.
                                                  registered = bundle.FinishContentWinPath.empty();
                                              });
        validator.Validate();
        EXPECT_EQ(validator.IsPackageValid(), registered);
        return Errors();
    };
    EXPECT_EQ(run(full("", "")), std::vector<std::string>{}) << "no win content: still valid";
    // The archive holds nothing but its content listing.
    EXPECT_EQ(run({}), std::vector<std::string>{"Has no BundleData"});
    for (const auto& [field, asset] : fields) {
        EXPECT_EQ(run(full(field, "")), std::vector<std::string>{"Has no " + field});
        EXPECT_EQ(run(full("", field)), std::vector<std::string>{"Has no " + asset});
    }
}

// The asset is looked up by its fixed name: package 31 passes though its type is just "x", and
// package 32 fails because its only asset has another name.
TEST_F(MapValidators, LocalizationNeedsItsFullTexts) {
    Put(EventPackageType::Localization, 31, Archive({{"MapSimpleLocalizationFiles_Full.asset.json", Settings("x")}}));
    Put(EventPackageType::Localization, 32, Archive({{"Other.asset.json", Settings("x")}}));
    // The fourth argument, a callback in the other tests, is left empty, so a valid package has to
    // pass without one.
    MapSimpleValidatorLocalization good(Package(EventPackageType::Localization, 31), packages, meta, {});
    good.Validate();
    EXPECT_TRUE(good.IsPackageValid());
    MapSimpleValidatorLocalization bad(Package(EventPackageType::Localization, 32), packages, meta, {});
    bad.Validate();
    EXPECT_FALSE(bad.IsPackageValid());
    // The capture was not cleared between the two validators, so a single message also shows that
    // the good package sent none.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Has no Localization"});
}

// One stage with the given number of levels and one award on the last of them. Zero gives a
// balance that can be serialized but breaks two rules at once: the award's level is 0 and the
// stage has no levels.
MapSimpleEventBalanceData ValidBalance(std::uint32_t levels) {
    MapSimpleEventBalanceData balance;
    balance.Stages = std::vector<MapSimpleEventBalanceStage>(1);
    (*balance.Stages)[0].Levels = std::vector<MapSimpleEventBalanceLevel>(levels);
    balance.Awards = std::vector<MapSimpleEventBalanceAward>{{1, levels}};
    return balance;
}

TEST_F(MapValidators, LevelsPickTheSegmentBalanceOrFallBackToTheUniversalOne) {
    // These archives carry no content listing; the balance entries are found by name alone.
    const auto write = [&](std::uint32_t id, std::vector<qvr::QvrPackageWriter::Resource> files) {
        Put(EventPackageType::Levels, id, *qvr::QvrPackageWriter::Write(files, true));
    };
    write(41, {{"map_simple_balance", MapSimpleBalanceSerializer::Serialize(ValidBalance(4))}});
    write(42, {{"map_simple_balance", MapSimpleBalanceSerializer::Serialize(ValidBalance(4))},
               {"map_simple_balance_3", MapSimpleBalanceSerializer::Serialize(ValidBalance(6))}});
    // Package 43 can't be parsed as a balance, while 44 parses and is then turned down by the
    // balance check. No package 45 is written.
    write(43, {{"map_simple_balance", Text("not a balance")}});
    write(44, {{"map_simple_balance", MapSimpleBalanceSerializer::Serialize(ValidBalance(0))}});
    struct Case {
        std::uint32_t package;
        std::uint8_t segment;
        bool valid;
        std::size_t levels;
        bool changed;
        std::uint8_t stored;
        std::vector<std::string> errors;
        std::size_t exceptions;
    };
    // Segment 3 on package 41 finds no "map_simple_balance_3", reports that, and falls back to the
    // universal balance: 4 levels, changed is true and segment 0 is stored. Package 42 has the
    // entry, so 6 levels and segment 3 are kept. Segment 0 reads the universal entry directly,
    // without a message or a change. Unreadable bytes are reported as a handled exception and not
    // as a validation error.
    const Case cases[] = {
        {41, 3, true, 4, true, 0, {"balance bytes are null. path: map_simple_balance_3"}, 0},
        {42, 3, true, 6, false, 3, {}, 0},
        {42, 0, true, 4, false, 0, {}, 0},
        {43, 0, false, 0, false, 0, {}, 1},
        {44,
         0,
         false,
         0,
         false,
         0,
         {"path: map_simple_balance. error: award[0]-level-is-zero,stage[0]-list-is-null"},
         0},
        {45,
         2,
         false,
         0,
         false,
         0,
         {"balance bytes are null. path: map_simple_balance_2", "balance bytes are null. path: map_simple_balance"},
         0},
    };
    for (const Case& c : cases) {
        analytics.capture->sent.clear();
        std::size_t levels = 0;
        bool changed = false;
        // A value that no case expects, so a callback that never ran can't pass for one that
        // stored segment 0.
        std::uint8_t stored = 99;
        int failed = 0;
        MapSimpleValidatorLevels validator(
            Package(EventPackageType::Levels, c.package), packages, meta,
            [&](auto balance, bool isChanged, std::uint8_t segment) {
                levels = (*balance->Stages)[0].Levels->size();
                changed = isChanged;
                stored = segment;
            },
            [&] { return c.segment; });
        base::ScopedConnection onFail = validator.Fail.Connect([&] { ++failed; });
        validator.Validate();
        const std::string name = std::to_string(c.package) + "/" + std::to_string(c.segment);
        EXPECT_EQ(validator.IsPackageValid(), c.valid) << name;
        EXPECT_EQ(failed, c.valid ? 0 : 1) << name;
        EXPECT_EQ(Errors(), c.errors) << name;
        EXPECT_EQ(analytics.capture->Named("game_handled_exception").size(), c.exceptions) << name;
        // The callback's results mean nothing for an invalid package; the zeros in those rows only
        // fill the fields and are not compared.
        if (!c.valid) continue;
        EXPECT_EQ(levels, c.levels) << name;
        EXPECT_EQ(changed, c.changed) << name;
        EXPECT_EQ(stored, c.stored) << name;
    }
}

}  // namespace
}  // namespace events_map
