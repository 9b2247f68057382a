/*
 * Follows a tournament bundle from archive bytes to the loader's current bundle. Helpers build a
 * small valid archive from JSON, and tests spoil a part of it to see whether the reader, the
 * validity check or the loader refuses it. The loader tests run against a fake source that holds
 * requests until AnswerNext is called, so a download finishes at a chosen moment, while loading
 * needs engine frames to complete. Stored resource ids, invalidations and sent analytics events
 * are the visible traces of success and failure. The last test reads the bundle files served by
 * the development content directory instead of built ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "modules/tournaments/ResourceManager/TournamentsResourceLoader.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"

namespace tournaments {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// Just twelve bytes with no picture behind them. The good archive still reads with this entry, so
// a successful read does not show that an image can be decoded.
const Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};

// The bundle asset of a good tournament bundle; tests spoil one part.
json GoodBundleJson() {
    // The parts refer to each other by name. The sprite tutorial/page1 and the asset texts/en must
    // match entries that BundleArchive adds, without their extensions, and the template names
    // start with bundle_test_ because the loader built in MakeLoader accepts that prefix.
    return {{"type", "TournamentsBundleData"},
            {"UiScreenSettings", {{"Phone", {{"LeaderboardsScreen", "bundle_test_leaderboards"}}}}},
            {"TutorialPages", json::array({{{"Title", "t1"}, {"Description", "d1"}, {"Sprite", "tutorial/page1"}}})},
            {"AwardPageTemplate", "bundle_test_award_page"},
            {"AwardPageTemplateAvatar", "bundle_test_award_page"},
            {"Localization", {{"Files", json::array({{{"Language", "en"}, {"Asset", "texts/en"}}})}}},
            {"Banners", json::array({{{"BannerType", "default"}, {"BannerPath", "bundle_test_banner"}}})}};
}

// One file to be packed, before its extension is split off for the resource name.
struct Entry {
    std::string path;  // listed path with extension
    Bytes bytes;
};

// Packs entries the way a bundle is laid out: tutorial/page1.png becomes the resource
// tutorial/page1, while the listing keeps the full path as /tutorial/page1.png. The name is cut at
// the last dot, so a path needs its extension.
Bytes Archive(const std::vector<Entry>& entries) {
    qvr::QvrContentData listing;
    listing.package_name = "tournament";
    listing.compress = false;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const Entry& e : entries) {
        const std::string name = e.path.substr(0, e.path.rfind('.'));
        listing.resources.push_back({name, "/" + e.path});
        resources.push_back({name, e.bytes});
    }
    // The listing is turned into text only after the loop, because it has to name every entry. It
    // is then packed as one more resource and does not list itself.
    const std::string text = listing.ToJson();
    resources.push_back({std::string(qvr::Constants::QvrContentName), Bytes(text.begin(), text.end())});
    auto bytes = qvr::QvrPackageWriter::Write(resources, false);
    // A failed write marks the test as failed but still returns, with empty bytes, so callers
    // always get a value.
    EXPECT_TRUE(bytes.has_value());
    return bytes ? *bytes : Bytes{};
}

Bytes JsonBytes(const json& value) {
    const std::string text = value.dump();
    return {text.begin(), text.end()};
}

// Adds the two files that GoodBundleJson names next to the bundle asset. The extra entries are how
// a test slips in something the bundle should not contain.
Bytes BundleArchive(const json& bundle, std::vector<Entry> extra = {}) {
    std::vector<Entry> entries = {{"TournamentsBundleData.json", JsonBytes(bundle)},
                                  {"tutorial/page1.png", kPng},
                                  {"texts/en.bytes", Bytes{1, 2, 3}}};
    entries.insert(entries.end(), extra.begin(), extra.end());
    return Archive(entries);
}

TEST(TournamentsBundleReaderTest, OnlyWellFormedDataBundlesAreRead) {
    // Every copy starts from the good bundle and has one part changed, so a refusal can be traced
    // to that part.
    json noType = GoodBundleJson();
    noType["type"] = "SomethingElse";
    json badShape = GoodBundleJson();
    badShape["TutorialPages"] = "page";
    json missingImage = GoodBundleJson();
    missingImage["TutorialPages"][0]["Sprite"] = "tutorial/nope";
    json missingTexts = GoodBundleJson();
    missingTexts["Localization"]["Files"][0]["Asset"] = "texts/fr";
    const Bytes good = BundleArchive(GoodBundleJson());
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
    };
    // The cases go from broken bytes, through packages with an entry that is not allowed, to a
    // bundle asset whose shape or references are wrong. The size case is one byte over
    // kMaxBundleBytes. A file that the archive lists but cannot be placed is refused just like one
    // that is named but absent.
    const std::vector<Case> cases = {
        {"good", good, true},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), false},
        {"empty", {}, false},
        {"not a package", Bytes(64, 0x5A), false},
        {"a font entry", BundleArchive(GoodBundleJson(), {{"fonts/any.ttf", Bytes{1, 2}}}), false},
        {"an entry the texts do not name", BundleArchive(GoodBundleJson(), {{"run/me.so", Bytes{0x7F, 'E'}}}), false},
        {"no bundle asset", Archive({{"tutorial/page1.png", kPng}}), false},
        {"bundle asset of another type", BundleArchive(noType), false},
        {"pages not a list", BundleArchive(badShape), false},
        {"a page names a missing image", BundleArchive(missingImage), false},
        {"a language file is missing", BundleArchive(missingTexts), false},
        {"over 32 MiB", Bytes(TournamentsBundleReader::kMaxBundleBytes + 1, 0), false},
    };
    for (const Case& c : cases) {
        const auto read = TournamentsBundleReader::Read(c.bytes);
        EXPECT_EQ(read.has_value(), c.ok) << c.name << (read ? "" : ": " + read.error().message);
        // The second condition keeps the checks from touching a missing result when the good case
        // has already failed the expectation above.
        if (c.ok && read) {
            EXPECT_EQ(read->LanguageTexts.at("en"), (Bytes{1, 2, 3}));
            EXPECT_TRUE(read->Data.IsValid("default"));
        }
    }
}

// Parsing and completeness are separate steps. A bundle that lacks a part still parses here, and
// IsValid alone reports the gap; a part of the wrong type, such as pages given as text, is refused
// by the reader in the test above.
TEST(TournamentsBundleReaderTest, ValidityFollowsTheRequiredParts) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* bannerType;
        bool valid;
    };
    // An empty banner type means that no banner is required, so a bundle without banners is valid
    // with it and invalid with "default". Asking for a type makes the bundle depend on the banner
    // list, as the "round" case shows.
    const std::vector<Case> cases = {
        {"complete", [](json&) {}, "", true},
        {"complete with its banner", [](json&) {}, "default", true},
        {"no tutorial pages", [](json& j) { j["TutorialPages"] = json::array(); }, "", false},
        {"no screen settings", [](json& j) { j.erase("UiScreenSettings"); }, "", false},
        {"no avatar award page", [](json& j) { j.erase("AwardPageTemplateAvatar"); }, "", false},
        {"no language files", [](json& j) { j["Localization"]["Files"] = json::array(); }, "", false},
        {"banner type not found", [](json&) {}, "round", false},
        {"no banners but one required", [](json& j) { j.erase("Banners"); }, "default", false},
        {"an earlier banner without path",
         [](json& j) {
             // The wanted default banner is present and has a path, yet the bundle is invalid
             // because the entry before it has none. Finding the right banner later in the list
             // does not make up for it.
             j["Banners"] = json::array({{{"BannerType", "other"}, {"BannerPath", ""}},
                                         {{"BannerType", "default"}, {"BannerPath", "bundle_test_banner"}}});
         },
         "default", false},
        {"no banners, none required", [](json& j) { j.erase("Banners"); }, "", true},
    };
    for (const Case& c : cases) {
        json bundle = GoodBundleJson();
        c.spoil(bundle);
        auto data = TournamentsBundleData::FromJson(bundle);
        // Stops the test when parsing fails, since the validity check below needs the parsed data.
        ASSERT_TRUE(data.has_value()) << c.name;
        EXPECT_EQ(data->IsValid(c.bannerType), c.valid) << c.name;
    }
}

// A resource source that answers when the test says.
class FakeTournamentsResourcesSource final : public ITournamentsResourcesSource {
public:
    // Refuses an empty id and any id containing two dots in a row, which is what turns away the
    // path-like id in the retry test.
    bool IsValidResourceId(const std::string& id) override { return !id.empty() && id.find("..") == std::string::npos; }
    void GetResourceAsBytesArray(const std::string& id, std::function<void(const Bytes&)> ok,
                                 std::function<void()> failed) override {
        // The request is only noted and queued. No callback runs inside this call, so a test can
        // act while a download is still under way.
        asked.push_back(id);
        pending.push_back({id, std::move(ok), std::move(failed)});
    }
    void InvalidateResource(const std::string& id) override { invalidated.push_back(id); }

    // Answers the oldest request with the id's bytes, or a failure when it has none.
    void AnswerNext() {
        ASSERT_FALSE(pending.empty());
        // The request is moved out and erased before its callback runs, because the callback may
        // ask for another resource and change the queue. Bytes are looked up at this point, so a
        // test may still change them after the request was made.
        auto request = std::move(pending.front());
        pending.erase(pending.begin());
        const auto found = files.find(request.id);
        // An id without an entry fails, while an id with empty bytes succeeds and leaves the
        // loader to judge the content. The retry test relies on this difference.
        if (found == files.end()) request.failed();
        else request.ok(found->second);
    }

    struct Request {
        std::string id;
        std::function<void(const Bytes&)> ok;
        std::function<void()> failed;
    };
    std::map<std::string, Bytes> files;
    // These lists keep the whole history of calls, also across loaders, until a test clears them.
    // The pending list holds just the requests not yet answered.
    std::vector<std::string> asked, invalidated;
    std::vector<Request> pending;
};

class TournamentsBundleLoaderTest : public testing::TournamentModelStorage {
protected:
    // The base class sets up first because the manager made in MakeLoader needs its storage. The
    // engine is then reset, given a scene and run for one frame, so tests begin with a running
    // engine.
    void SetUp() override {
        testing::TournamentModelStorage::SetUp();
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        source = std::make_shared<FakeTournamentsResourcesSource>();
    }
    // The loader is released while the engine and the storage still exist, then pending writes are
    // flushed, and the base class goes last.
    void TearDown() override {
        loader.reset();
        Flush();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        testing::TournamentModelStorage::TearDown();
    }
    // Makes a new manager and loader on the current storage but keeps the same source. Calling it
    // again after OpenStorage therefore acts like a restart of the app, with the version deciding
    // whether it was also an update.
    void MakeLoader(const std::string& version = "1.0.0") {
        manager = std::make_shared<TournamentsResourceManager>(*storage, source, version);
        loader = std::make_unique<TournamentsResourceLoader>(
            manager, "tournaments_default", "",
            [](const std::string& name) { return name.starts_with("bundle_test_"); });
    }
    // The qgas text is what selects the bundle: the loader asks the source for it as a resource
    // id, or for the default id when it is empty.
    static TournamentsResponseData ResponseOf(const std::string& qgas) {
        auto t = testing::OpenTournament("t1", 0, 1);
        t.Info()->Qgas = qgas;
        return testing::ResponseWith(t);
    }
    // Downloads and loads the response's bundle; true when it became current.
    bool DownloadAndLoad(const TournamentsResponseData& response) {
        bool downloaded = false, loaded = false, failed = false;
        loader->DownloadTournamentResources(response, [&](const std::string&) { downloaded = true; });
        source->AnswerNext();
        if (!downloaded) return false;
        loader->LoadBundleData(
            "weekly-t1", [&] { loaded = true; }, [&] { failed = true; });
        // The archive is read on a worker: give it real time between frames.
        for (int i = 0; i < 4000 && !loaded && !failed; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return loaded;
    }

    std::shared_ptr<FakeTournamentsResourcesSource> source;
    std::shared_ptr<TournamentsResourceManager> manager;
    std::unique_ptr<TournamentsResourceLoader> loader;
};

TEST_F(TournamentsBundleLoaderTest, AnEmptyQgasUsesTheDefaultBundle) {
    MakeLoader();
    source->files["tournaments_default"] = BundleArchive(GoodBundleJson());
    ASSERT_TRUE(DownloadAndLoad(ResponseOf("")));
    EXPECT_EQ(source->asked, (std::vector<std::string>{"tournaments_default"}));
    EXPECT_EQ(loader->BundleData().ResourceId(), "tournaments_default");
    ASSERT_NE(loader->BundleData().CurrentBundleData(), nullptr);
    EXPECT_EQ(manager->CachedResources(), (std::vector<std::string>{"tournaments_default"}));
    EXPECT_EQ(loader->LoadBannerTemplate("default"), "bundle_test_banner");
    // The loaded bundle has only a default banner, so both of these lookups come back empty, but
    // together they send one report, not two.
    EXPECT_EQ(loader->LoadBannerTemplate("round"), std::nullopt);
    EXPECT_EQ(loader->LoadBannerTemplate("square"), std::nullopt);
    EXPECT_EQ(Sent("game_handled_exception").size(), 1u) << "one report per kind";
}

TEST_F(TournamentsBundleLoaderTest, ASecondResponseDuringADownloadStartsNone) {
    MakeLoader();
    source->files["week/b"] = BundleArchive(GoodBundleJson());
    int successes = 0;
    loader->DownloadTournamentResources(ResponseOf("week/b"), [&](const std::string&) { ++successes; });
    // The second call neither asks the source again nor queues its callback, which is why one
    // answer gives one success and not two.
    loader->DownloadTournamentResources(ResponseOf("week/b"), [&](const std::string&) { ++successes; });
    EXPECT_EQ(source->asked.size(), 1u);
    source->AnswerNext();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(loader->HasDownloadedData());
}

TEST_F(TournamentsBundleLoaderTest, AFailedOrRefusedDownloadCanBeTriedAgain) {
    MakeLoader();
    int successes = 0;
    int failures = 0;
    const auto failed = [&] { ++failures; };
    // The id has no entry in the fake source, so the answer is a failure. The failure callback
    // runs once and the loader leaves its downloading state, without which the later calls in this
    // test would be ignored.
    loader->DownloadTournamentResources(
        ResponseOf("week/missing"), [&](const std::string&) { ++successes; }, failed);
    source->AnswerNext();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1) << "the caller is told, so its next update can try again";
    EXPECT_FALSE(loader->IsDownloading());
    const auto errors = Sent("tournaments_download_error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["content"], "resources");
    // A hostile id fails at once and asks nothing of the network.
    loader->DownloadTournamentResources(ResponseOf("../../etc"), [&](const std::string&) { ++successes; });
    // Still the single request from the first download: the id was turned down before it reached
    // the source, so there is nothing to answer here.
    EXPECT_EQ(source->asked.size(), 1u);
    EXPECT_FALSE(loader->IsDownloading());
    // Empty bytes are content errors and are invalidated.
    source->files["week/empty"] = {};
    // This download arrives but has no content. It is reported as a content error instead of a
    // download error, and its id is invalidated so that the empty file is not served again.
    loader->DownloadTournamentResources(
        ResponseOf("week/empty"), [&](const std::string&) { ++successes; }, failed);
    source->AnswerNext();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(Sent("tournaments_content_error").size(), 1u);
    EXPECT_EQ(source->invalidated, (std::vector<std::string>{"week/empty"}));
}

TEST_F(TournamentsBundleLoaderTest, AnAppUpdateInvalidatesEveryCachedId) {
    MakeLoader("1.0.0");
    source->files["a"] = BundleArchive(GoodBundleJson());
    source->files["b"] = BundleArchive(GoodBundleJson());
    ASSERT_TRUE(DownloadAndLoad(ResponseOf("a")));
    // Drops the first bundle from the loader so that the second can be loaded, while the manager
    // goes on remembering the id of the first.
    loader->ClearAllData();
    ASSERT_TRUE(DownloadAndLoad(ResponseOf("b")));
    EXPECT_EQ(manager->CachedResources(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(source->invalidated.empty()) << "clearing keeps the cached files";
    // The loader goes first, then the writes are flushed, then the storage is opened again. The
    // list of cached ids has to survive this, or the new version below would have nothing to
    // invalidate.
    loader.reset();
    Flush();
    OpenStorage();
    MakeLoader("1.0.0");
    EXPECT_TRUE(source->invalidated.empty()) << "same version";
    loader.reset();
    Flush();
    OpenStorage();
    MakeLoader("1.1.0");
    // Making the loader with a new version is enough: both ids are invalidated without any
    // download, and the stored list is emptied so that this happens once per update.
    EXPECT_EQ(source->invalidated, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(manager->CachedResources().empty());
}

TEST_F(TournamentsBundleLoaderTest, ABadBundleIsRefusedInvalidatedAndTheNextDownloadLoads) {
    // The three bad bundles fail at different points. The first parses but is incomplete, the
    // second names a template without the accepted prefix, and the third cannot be opened as an
    // archive. The loader must end in the same state after each.
    json noPages = GoodBundleJson();
    noPages["TutorialPages"] = json::array();
    json unknownBuilder = GoodBundleJson();
    unknownBuilder["UiScreenSettings"]["Phone"]["LeaderboardsScreen"] = "some_plugin_view";
    const Bytes good = BundleArchive(GoodBundleJson());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"no tutorial pages", BundleArchive(noPages)},
        {"an unknown builder", BundleArchive(unknownBuilder)},
        {"a truncated archive", Bytes(good.begin(), good.begin() + 40)},
    };
    for (const Case& c : cases) {
        // Events and invalidations outlive a loader, so both are cleared to make the exact counts
        // below hold for each case alone.
        engine::android::DesktopAnalyticsHost::Clear();
        source->invalidated.clear();
        MakeLoader();
        source->files["week/x"] = c.bytes;
        // The bytes do arrive, so the download itself succeeds and the refusal comes from the
        // load. The error event therefore carries the id given to LoadBundleData, not the resource
        // id.
        EXPECT_FALSE(DownloadAndLoad(ResponseOf("week/x"))) << c.name;
        EXPECT_EQ(loader->BundleData().CurrentBundleData(), nullptr) << c.name;
        EXPECT_FALSE(loader->HasDownloadedData()) << c.name;
        EXPECT_FALSE(loader->IsLoading()) << c.name;
        const auto errors = Sent("tournaments_content_error");
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0]["id"], "weekly-t1");
        EXPECT_EQ(source->invalidated, (std::vector<std::string>{"week/x"})) << c.name;
        EXPECT_TRUE(manager->CachedResources().empty()) << c.name;
        // The content is mended on the service: the next response's download loads it.
        source->files["week/x"] = good;
        // The same loader is used without ClearAllData, so the failed load must have cleared its
        // own state. Leftover downloaded data or a loading flag would block this attempt.
        EXPECT_TRUE(DownloadAndLoad(ResponseOf("week/x"))) << c.name;
        loader.reset();
    }
}

TEST_F(TournamentsBundleLoaderTest, ClearingDuringALoadDropsIt) {
    MakeLoader();
    source->files["week/c"] = BundleArchive(GoodBundleJson());
    loader->DownloadTournamentResources(ResponseOf("week/c"), {});
    source->AnswerNext();
    bool loaded = false;
    loader->LoadBundleData("weekly-t1", [&] { loaded = true; });
    // Called with no frame in between, so the load has started but has not been delivered. The
    // frames that follow give a late result the chance to arrive, and neither the callback nor the
    // current bundle may show it.
    loader->ClearAllData();
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loader->BundleData().CurrentBundleData(), nullptr);
    EXPECT_FALSE(loader->IsLoading());
}

}  // namespace
}  // namespace tournaments

namespace tournaments {
namespace {

// Uses the real content files, so a change to a served bundle that the game could not read or
// display fails here. The content directory is a macro that the build has to define as a string.
TEST(TournamentsShippedBundlesTest, TheServedBundlesReadAndAreComplete) {
    for (const char* id : {"tournaments_default", "tournament_weekly"}) {
        const std::filesystem::path file =
            std::filesystem::path(TOURNAMENTS_SERVER_CONTENT_DIR) / "cdn/tournaments" / (std::string(id) + ".qvr");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // The extra parentheses around the first iterator are needed: without them the line would
        // be read as a function declaration. The file is opened as binary so that no byte is
        // changed on the way in.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto read = TournamentsBundleReader::Read(bytes);
        ASSERT_TRUE(read.has_value()) << id << ": " << read.error().message;
        // No banner view is built yet, so the bundles name none; every template they name is built.
        EXPECT_TRUE(read->Data.IsValid()) << id;
        // The builders have to be registered before the template names are looked up. This runs
        // for every bundle, so registering twice must do no harm.
        TournamentsWindowTemplates::RegisterBuilders();
        for (const auto& name : read->Data.TemplateNames())
            EXPECT_TRUE(engine::Resources::HasTemplate(name)) << id << ": " << name;
        EXPECT_EQ(read->Data.TutorialPages->size(), 3u) << id;
        EXPECT_NE(read->Archive->LoadSprite("tutorial/page1"), nullptr) << id;
        EXPECT_TRUE(read->LanguageTexts.contains("en")) << id;
    }
}

}  // namespace
}  // namespace tournaments
