#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qvcs/Cache/QVCSCachedContentData.hpp"
#include "modules/qvcs/QVCSContentProvider.hpp"
#include "modules/qvcs/QVCSPaths.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "tools/devserver/DevServer.hpp"

namespace qvcs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes ReadFile(const fs::path& file) { return qvr::testing::ReadBytes(file); }

void WriteFile(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What one caller saw.
struct Outcome {
    std::vector<std::uint64_t> registered;
    std::vector<QVCSArchive> archives;
    int failures = 0;
    int cached = 0;
    std::vector<std::string> order;
    bool done() const { return !archives.empty() || failures > 0; }
};

class QVCSContentProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        profile = fs::temp_directory_path() / ("qvcs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(profile);
        fs::create_directories(profile);
        engine::Application::SetProfileDirectory(profile);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        ASSERT_TRUE(server.Start());
        queue = std::make_shared<network::QNetwork>(7);
        app = std::make_shared<wrappers::testing::FakeZellAppController>();
        archive = qvr::testing::SampleArchive();
        crc = core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(archive));
    }

    void TearDown() override {
        provider.reset();
        queue.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
        fs::remove_all(profile);
    }

    QVCSContentProvider& Provider() {
        if (!provider)
            provider = std::make_unique<QVCSContentProvider>(app, queue, core::FileDataType::OpsContent, "awards");
        return *provider;
    }

    std::string Cdn(const std::string& name) { return server.Url("/cdn/" + name + "/"); }

    void Serve(const std::string& cdn, const std::string& path, const Bytes& bytes, devserver::Knobs knobs = {}) {
        knobs.body = AsString(bytes);
        server.SetKnobs("/cdn/" + cdn + "/" + path, std::move(knobs));
    }

    void Request(const std::string& path, Outcome& outcome, std::uint32_t expectedCrc, std::vector<std::string> cdns,
                 bool cacheAvailable = true, bool wantArchive = true) {
        Provider().RequestContent(
            path,
            [&outcome](std::uint64_t id) {
                outcome.registered.push_back(id);
                outcome.order.push_back("register");
            },
            wantArchive ? std::function<void(const QVCSArchive&)>([&outcome](const QVCSArchive& a) {
                outcome.archives.push_back(a);
                outcome.order.push_back("success");
            })
                        : std::function<void(const QVCSArchive&)>(),
            [&outcome] {
                ++outcome.failures;
                outcome.order.push_back("failed");
            },
            expectedCrc, std::move(cdns),
            [&outcome] {
                ++outcome.cached;
                outcome.order.push_back("cached");
            },
            0, cacheAvailable, true, 0);
    }

    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Lets the cache's worker finish and its news reach the main thread.
    static void Settle() {
        for (int i = 0; i < 30; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<nlohmann::json> EventsNamed(const std::string& id) const {
        std::vector<nlohmann::json> events;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id) events.push_back(nlohmann::json::parse(event.json));
        return events;
    }

    std::vector<std::string> Reasons() const {
        std::vector<std::string> reasons;
        for (const auto& event : EventsNamed("game_handled_exception"))
            if (event.value("module", "") == "qvcs") reasons.push_back(event.value("reason", ""));
        return reasons;
    }

    fs::path Folder() { return Provider().Folder(); }
    fs::path IndexFile() { return Folder() / "qvcs_content.data"; }

    fs::path profile;
    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app;
    std::unique_ptr<QVCSContentProvider> provider;
    Bytes archive;
    std::uint32_t crc = 0;

private:
    engine::Debug::Sink previousSink_;
};

TEST_F(QVCSContentProviderTest, DownloadsIntoTheCacheAndServesTheNextRequestFromDisk) {
    Serve("a", "star/image.qvr", archive);
    Outcome first;
    Request("star/image.qvr", first, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return first.done(); }));
    ASSERT_EQ(first.archives.size(), 1u);
    EXPECT_EQ(first.registered, std::vector<std::uint64_t>{1});
    EXPECT_EQ(first.order, (std::vector<std::string>{"register", "cached", "success"}));
    ASSERT_NE(first.archives[0]->LoadSprite("icons/star"), nullptr);
    EXPECT_TRUE(fs::is_regular_file(Folder() / "star/image.qvr"));
    EXPECT_EQ(Folder(), core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs" / "awards");

    const auto sent = server.RequestsTo("/cdn/a/star/image.qvr");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("x-zell-qaid"), app->Qaid());
    EXPECT_EQ(sent[0].Header("user-agent"), app->Qaid() + "/" + engine::Application::Version());
    EXPECT_TRUE(sent[0].HasHeader("x-zell-quid"));

    // A new provider reads the index back: a hit completes inside the call, after the id.
    provider.reset();
    Outcome second;
    Request("star/image.qvr", second, crc, {Cdn("a")});
    EXPECT_EQ(second.order, (std::vector<std::string>{"register", "success"}));
    EXPECT_EQ(server.RequestsTo("/cdn/a/star/image.qvr").size(), 1u);
}

TEST_F(QVCSContentProviderTest, ConcurrentRequestsShareOneDownloadAndOneArchive) {
    Serve("a", "shared.qvr", archive, {.delayMs = 100});
    Outcome first, second;
    Request("shared.qvr", first, crc, {Cdn("a")});
    Request("shared.qvr", second, 12345, {Cdn("nowhere")});
    ASSERT_TRUE(RunUntil([&] { return first.done() && second.done(); }));
    EXPECT_EQ(first.registered, std::vector<std::uint64_t>{1});
    EXPECT_EQ(second.registered, std::vector<std::uint64_t>{2});
    ASSERT_EQ(first.archives.size(), 1u);
    ASSERT_EQ(second.archives.size(), 1u);
    EXPECT_EQ(first.archives[0], second.archives[0]);
    EXPECT_EQ(server.RequestsTo("/cdn/a/shared.qvr").size(), 1u);
    // Once done, a request starts anew (from the cache now).
    Outcome third;
    Request("shared.qvr", third, crc, {Cdn("a")});
    EXPECT_EQ(third.registered, std::vector<std::uint64_t>{3});
    EXPECT_EQ(third.archives.size(), 1u);
}

TEST_F(QVCSContentProviderTest, CrcMismatchesInvalidateReportAndMoveToTheNextCdn) {
    struct Case {
        std::string name;
        bool secondGood;
    };
    for (const Case& c : {Case{"both bad", false}, Case{"second good", true}}) {
        SCOPED_TRACE(c.name);
        engine::android::DesktopAnalyticsHost::Clear();
        const std::string path = c.secondGood ? "good/x.qvr" : "bad/x.qvr";
        Serve("a", path, archive, {.alterBytes = true});
        Serve("b", path, archive, {.alterBytes = !c.secondGood});
        Outcome outcome;
        Request(path, outcome, crc, {Cdn("a"), Cdn("b")});
        ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
        Settle();
        EXPECT_EQ(server.RequestsTo("/cdn/a/" + path).size(), 1u);
        EXPECT_EQ(server.RequestsTo("/cdn/b/" + path).size(), 1u);
        const auto fails = EventsNamed("qvcs_crcfail");
        ASSERT_EQ(fails.size(), c.secondGood ? 1u : 2u);
        EXPECT_EQ(fails[0]["module"], "qvcs");
        EXPECT_EQ(fails[0]["version"], "1.3.0");
        EXPECT_EQ(fails[0]["path"], path);
        EXPECT_EQ(fails[0]["cdn"], Cdn("a"));
        EXPECT_EQ(fails[0]["exp_crc"].dump(), std::to_string(crc));
        EXPECT_NE(fails[0]["calc_crc"].dump(), std::to_string(crc));
        if (c.secondGood) {
            EXPECT_EQ(outcome.archives.size(), 1u);
            EXPECT_EQ(outcome.failures, 0);
            EXPECT_TRUE(fs::exists(Folder() / path));
        } else {
            EXPECT_EQ(fails[1]["cdn"], Cdn("b"));
            EXPECT_TRUE(outcome.archives.empty());
            EXPECT_EQ(outcome.failures, 1);
            // The bad file is gone, with the folder it was alone in: removed on the worker, which a
            // loaded machine may reach after the failure was reported.
            EXPECT_TRUE(RunUntil([&] { return !fs::exists(Folder() / "bad"); }));
        }
    }
}

TEST_F(QVCSContentProviderTest, ACrcOfZeroAcceptsAnyFile) {
    // Two different archives under one announced CRC of 0: neither is checked.
    Serve("a", "any1.qvr", archive);
    Serve("a", "any2.qvr", qvr::testing::ArchiveOf({{"only.json", qvr::testing::TextBytes(R"({"type":"T"})")}}));
    for (const std::string path : {"any1.qvr", "any2.qvr"}) {
        for (bool cacheAvailable : {true, false}) {
            SCOPED_TRACE(path + (cacheAvailable ? " into the cache" : " into memory"));
            provider.reset();
            Outcome outcome;
            Request(path, outcome, 0, {Cdn("a")}, cacheAvailable);
            ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
            EXPECT_EQ(outcome.archives.size(), 1u);
            Provider().InvalidateContent(path);
            Settle();
        }
    }
    EXPECT_TRUE(EventsNamed("qvcs_crcfail").empty());
}

TEST_F(QVCSContentProviderTest, NoUsableCdnFailsWithoutTouchingTheDisk) {
    struct Case {
        std::string name;
        std::optional<std::vector<std::string>> cdns;
        bool atOnce;
    };
    const std::vector<Case> cases = {
        {"none", std::nullopt, true},
        {"empty", std::vector<std::string>{}, true},
        {"plain http elsewhere", std::vector<std::string>{"http://cdn.example/"}, true},
        {"other scheme", std::vector<std::string>{"ftp://127.0.0.1/"}, true},
        {"credentials trick", std::vector<std::string>{"http://127.0.0.1@cdn.example/"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        Provider().RequestContent(
            "x.qvr", [&](std::uint64_t id) { outcome.registered.push_back(id); },
            [&](const QVCSArchive& a) { outcome.archives.push_back(a); }, [&] { ++outcome.failures; }, 0, c.cdns);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.registered.size(), 1u);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(fs::exists(Folder() / "x.qvr"));
}

TEST_F(QVCSContentProviderTest, ARefusedOrFailedCdnMovesToTheNext) {
    Serve("b", "next.qvr", archive);
    server.SetKnobs("/cdn/a/next.qvr", {.statuses = {404}, .body = "missing"});
    Outcome outcome;
    Request("next.qvr", outcome, crc, {"http://cdn.example/", Cdn("a"), Cdn("b")});
    ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.archives.size(), 1u);
    // The queue's own retries happen inside the failing CDN's attempt.
    EXPECT_GE(server.RequestsTo("/cdn/a/next.qvr").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/cdn/b/next.qvr").size(), 1u);
}

TEST_F(QVCSContentProviderTest, HostilePathsAreRefusedWithNothingWrittenOrDeleted) {
    const fs::path outside = Folder().parent_path() / "sentinel";
    WriteFile(outside, {1, 2, 3});
    const std::vector<std::string> paths = {
        "",    "/etc/passwd", "../sentinel", "a/../../sentinel",     "a\\b", "C:/x", "c:x", "a//b",
        "./a", "a/./b",       "a/",          std::string("a\0b", 3),
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        engine::android::DesktopAnalyticsHost::Clear();
        Outcome outcome;
        Request(path, outcome, 0, {Cdn("a")});
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_TRUE(outcome.registered.empty());
        EXPECT_EQ(Reasons(), std::vector<std::string>{"invalid_value"});
        Provider().InvalidateContent(path);
    }
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(IndexFile()));
}

TEST_F(QVCSContentProviderTest, InvalidatingRemovesTheFileTheEntryAndTheEmptiedSubfolder) {
    Serve("a", "cups/gold.qvr", archive);
    Serve("a", "cups/silver.qvr", archive);
    Serve("a", "deep/er/one.qvr", archive);
    for (const std::string path : {"cups/gold.qvr", "cups/silver.qvr", "deep/er/one.qvr"}) {
        Outcome outcome;
        Request(path, outcome, crc, {Cdn("a")});
        ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
    }
    Provider().InvalidateContent("cups/gold.qvr");
    Settle();
    EXPECT_FALSE(fs::exists(Folder() / "cups/gold.qvr"));
    EXPECT_TRUE(fs::exists(Folder() / "cups/silver.qvr"));
    Provider().InvalidateContent("cups/silver.qvr");
    Provider().InvalidateContent("deep/er/one.qvr");
    // The removals and the index's rewrite run on the cache's worker: a loaded machine takes longer
    // than a fixed number of frames.
    EXPECT_TRUE(RunUntil([&] { return !fs::exists(Folder() / "cups") && !fs::exists(Folder() / "deep"); }));
    EXPECT_TRUE(fs::is_directory(Folder()));

    std::optional<QVCSCachedContentData> index;
    std::optional<base::Error> error;
    ASSERT_TRUE(RunUntil([&] {
        index.reset();
        error.reset();
        return QVCSCachedContentDataGeneratedContainer::DeserializeContainerSafe(ReadFile(IndexFile()), index, error) &&
               !index->CachedData.has_value();
    })) << (error ? error->message : std::string("the index still lists the removed files"));
    // Gone from the index: the next request downloads again.
    Outcome again;
    Request("cups/gold.qvr", again, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return again.done(); }));
    EXPECT_EQ(server.RequestsTo("/cdn/a/cups/gold.qvr").size(), 2u);
}

TEST_F(QVCSContentProviderTest, TheIndexFileHasTheContainerLayout) {
    Serve("a", "a/b.qvr", archive);
    Outcome outcome;
    Request("a/b.qvr", outcome, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
    const Bytes expected = {
        1,                                // container version
        1,  0, 1, 0,                      // payload type and version
        19, 0, 0, 0,   5,   0,            // description pointer and length
        24, 0, 0, 0,   11,  0,   0,   0,  // content pointer and length
        1,  1, 1, 209, 208,               // class 1: field 1, an array of strings
        1,                                // content marker
        1,  0, 7, 0,   'a', '/', 'b', '.', 'q', 'v', 'r',
    };
    EXPECT_EQ(ReadFile(IndexFile()), expected);
}

TEST_F(QVCSContentProviderTest, ABrokenIndexIsAnEmptyCache) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::vector<std::string> reasons;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, {"no_data"}},
        {"garbage", {'n', 'o', 'p', 'e', 0, 1, 2}, {}},
        {"wrong version", {2, 1, 0, 1, 0, 19, 0, 0, 0, 0, 0, 19, 0, 0, 0, 0, 0, 0, 0, 1}, {}},
    };
    Serve("a", "x.qvr", archive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        provider.reset();
        fs::remove_all(core::ApplicationUtils::OpsResources());
        // The archive is on disk, but the index cannot say so.
        WriteFile(core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs/awards/x.qvr", archive);
        WriteFile(core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs/awards/qvcs_content.data", c.bytes);
        engine::android::DesktopAnalyticsHost::Clear();
        const auto before = server.RequestsTo("/cdn/a/x.qvr").size();
        Outcome outcome;
        Request("x.qvr", outcome, crc, {Cdn("a")});
        EXPECT_EQ(Reasons(), c.reasons);
        ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.archives.size(), 1u);
        EXPECT_EQ(server.RequestsTo("/cdn/a/x.qvr").size(), before + 1);
    }
}

TEST_F(QVCSContentProviderTest, IndexDiskErrorsAreReportedAndNeverReachTheCallers) {
    // A folder where the index file belongs can't be read: it is reported and moved aside with
    // what it holds, and the index is written again in its place.
    const fs::path index = core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs/awards/qvcs_content.data";
    fs::create_directories(index / "kept");
    Serve("a", "x.qvr", archive);
    Outcome outcome;
    Request("x.qvr", outcome, crc, {Cdn("a")});
    EXPECT_EQ(Reasons(), std::vector<std::string>{"read_exception"});
    ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.archives.size(), 1u);
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_TRUE(RunUntil([&] { return fs::is_regular_file(index); }));
    EXPECT_TRUE(fs::is_directory(index.string() + ".damaged/kept"));
    const auto reports = EventsNamed("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["object"], "CachedContentProvider");
    EXPECT_EQ(reports[0]["message"], "Issue with retrieving file");
    EXPECT_EQ(reports[0]["source"], "qvcs");
    EXPECT_EQ(reports[0]["version"], "1.3.0");
}

TEST_F(QVCSContentProviderTest, BrokenArchivesFailCleanly) {
    struct Case {
        std::string name;
        Bytes body;
        devserver::Knobs knobs;
    };
    const std::vector<Case> cases = {
        {"garbage", {'g', 'a', 'r', 'b', 'a', 'g', 'e'}, {}},
        {"half an archive", Bytes(archive.begin(), archive.begin() + static_cast<long>(archive.size() / 2)), {}},
        {"cut off on the wire", archive, {.truncateAfterBytes = 100}},
        {"empty body", {}, {}},
    };
    for (bool cacheAvailable : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (cacheAvailable ? " into the cache" : " into memory"));
            const std::string path = std::string(cacheAvailable ? "disk" : "mem") + "/broken.qvr";
            Serve("a", path, c.body, c.knobs);
            Outcome outcome;
            Request(path, outcome, 0, {Cdn("a")}, cacheAvailable);
            ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
            Settle();
            EXPECT_EQ(outcome.failures, 1);
            EXPECT_TRUE(outcome.archives.empty());
            EXPECT_FALSE(fs::exists(Folder() / path));
        }
    }
}

TEST_F(QVCSContentProviderTest, ADamagedCachedFileIsReportedAndDownloadedAgain) {
    Serve("a", "dmg.qvr", archive);
    Outcome first;
    Request("dmg.qvr", first, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return first.done(); }));
    WriteFile(Folder() / "dmg.qvr", {'x', 'y'});
    engine::android::DesktopAnalyticsHost::Clear();
    Outcome second;
    Request("dmg.qvr", second, crc, {Cdn("a")});
    EXPECT_EQ(Reasons(), std::vector<std::string>{"read_exception"});
    ASSERT_TRUE(RunUntil([&] { return second.done(); }));
    EXPECT_EQ(second.archives.size(), 1u);
    EXPECT_EQ(server.RequestsTo("/cdn/a/dmg.qvr").size(), 2u);
    Settle();
    EXPECT_EQ(ReadFile(Folder() / "dmg.qvr"), archive);
}

// Damage that the index still lists would be neither read nor replaced: at the next start the
// content is downloaded again, written in its place and listed again.
TEST_F(QVCSContentProviderTest, ADamagedEntryOrIndexIsDownloadedAgainAtTheNextStart) {
    struct Case {
        const char* name;
        std::vector<fs::path> entries;
    };
    const Case places[] = {{"archive", {"cups/12/thumbnail"}},
                           {"index", {"qvcs_content.data"}},
                           {"archive and index", {"cups/12/thumbnail", "qvcs_content.data"}}};
    Serve("a", "cups/12/thumbnail", archive);
    // Named without a provider: one made now would read the index before it is damaged.
    const fs::path folder = core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs" / "awards";
    for (const auto& place : places) {
        for (const auto damage : engine::testing::kCacheDamages) {
            SCOPED_TRACE(std::string(place.name) + ", " + std::string(engine::testing::NameOf(damage)));
            provider.reset();
            fs::remove_all(core::ApplicationUtils::OpsResources());
            Outcome first;
            Request("cups/12/thumbnail", first, crc, {Cdn("a")});
            ASSERT_TRUE(RunUntil([&] { return first.done(); }));
            Settle();
            provider.reset();
            for (const auto& entry : place.entries)
                ASSERT_TRUE(
                    engine::testing::MakeDamaged(folder / entry, damage, qvr::QvrAssetArchive::kMaxArchiveBytes));
            const auto before = server.RequestsTo("/cdn/a/cups/12/thumbnail").size();

            Outcome second;
            Request("cups/12/thumbnail", second, crc, {Cdn("a")});
            ASSERT_TRUE(RunUntil([&] { return second.done(); }));
            EXPECT_EQ(second.archives.size(), 1u);
            EXPECT_EQ(second.failures, 0);
            EXPECT_EQ(server.RequestsTo("/cdn/a/cups/12/thumbnail").size(), before + 1) << "downloaded again";
            Settle();
            EXPECT_EQ(ReadFile(folder / "cups/12/thumbnail"), archive);
            EXPECT_TRUE(fs::is_regular_file(folder / "qvcs_content.data"));

            // Listed again: the start after serves it from the disk.
            provider.reset();
            Outcome third;
            Request("cups/12/thumbnail", third, crc, {Cdn("a")});
            EXPECT_EQ(third.order, (std::vector<std::string>{"register", "success"}));
        }
    }
}

// A folder in a path's place that holds listed content is that content's: asking for the folder's
// path fails and leaves it, and its content is still served from the disk.
TEST_F(QVCSContentProviderTest, AFolderHoldingCachedContentIsNeverTakenAway) {
    Serve("a", "cups/12/thumbnail", archive);
    Outcome first;
    Request("cups/12/thumbnail", first, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return first.done(); }));
    Settle();
    Outcome folder;
    Request("cups/12", folder, 0, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return folder.done(); }));
    EXPECT_EQ(folder.failures, 1);
    Settle();
    EXPECT_TRUE(fs::is_regular_file(Folder() / "cups/12/thumbnail"));
    provider.reset();
    Outcome again;
    Request("cups/12/thumbnail", again, crc, {Cdn("a")});
    EXPECT_EQ(again.order, (std::vector<std::string>{"register", "success"}));
}

TEST_F(QVCSContentProviderTest, MemoryDownloadsAndSilentRequests) {
    Serve("a", "mem.qvr", archive);
    Serve("a", "silent.qvr", archive);
    Outcome memory;
    Request("mem.qvr", memory, crc, {Cdn("a")}, false);
    ASSERT_TRUE(RunUntil([&] { return memory.done(); }));
    EXPECT_EQ(memory.archives.size(), 1u);
    EXPECT_EQ(memory.cached, 0);
    Settle();
    EXPECT_FALSE(fs::exists(Folder() / "mem.qvr"));

    // Nobody wants the archive: it is cached but never handed out.
    Outcome silent;
    Request("silent.qvr", silent, crc, {Cdn("a")}, true, false);
    ASSERT_TRUE(RunUntil([&] { return silent.cached > 0; }));
    EXPECT_TRUE(silent.archives.empty());
    EXPECT_EQ(silent.failures, 0);
    EXPECT_TRUE(fs::exists(Folder() / "silent.qvr"));
}

TEST_F(QVCSContentProviderTest, ACacheCallerJoiningAMemoryDownloadWritesItInTheBackground) {
    for (std::uint32_t expected : {crc, 0u}) {
        SCOPED_TRACE(expected);
        const std::string path = "joined" + std::to_string(expected) + ".qvr";
        Serve("a", path, archive, {.delayMs = 150});
        Outcome memory, cache;
        Request(path, memory, expected, {Cdn("a")}, false);
        Request(path, cache, expected, {Cdn("a")}, true);
        ASSERT_TRUE(RunUntil([&] { return memory.done() && cache.done(); }));
        EXPECT_EQ(cache.cached, 1);
        EXPECT_EQ(memory.archives.at(0), cache.archives.at(0));
        Settle();
        // Kept and indexed, even without an announced CRC.
        EXPECT_EQ(ReadFile(Folder() / path), archive);
        provider.reset();
        Outcome hit;
        Request(path, hit, expected, {Cdn("a")});
        EXPECT_EQ(hit.archives.size(), 1u);
        EXPECT_EQ(server.RequestsTo("/cdn/a/" + path).size(), 1u);
    }
}

TEST_F(QVCSContentProviderTest, ARequestAfterAnInvalidationWaitsForTheDeletion) {
    Serve("a", "seq/one.qvr", archive);
    Outcome first;
    Request("seq/one.qvr", first, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return first.done(); }));
    Provider().InvalidateContent("seq/one.qvr");
    Outcome second;
    Request("seq/one.qvr", second, crc, {Cdn("a")});
    ASSERT_TRUE(RunUntil([&] { return second.done(); }));
    Settle();
    EXPECT_EQ(second.archives.size(), 1u);
    // The new download landed after the deletion, so it stays.
    EXPECT_EQ(ReadFile(Folder() / "seq/one.qvr"), archive);
    provider.reset();
    Outcome hit;
    Request("seq/one.qvr", hit, crc, {Cdn("a")});
    EXPECT_EQ(hit.archives.size(), 1u);
}

TEST(QVCSPathsTest, SafeRelativePathsAndCdnBases) {
    const std::vector<std::pair<std::string, bool>> paths = {
        {"a", true},
        {"a/b/c.qvr", true},
        {"awards/cup_1/image", true},
        {"..a/b..", true},
        {"", false},
        {"/a", false},
        {"a/", false},
        {"a//b", false},
        {".", false},
        {"..", false},
        {"a/../b", false},
        {"a\\b", false},
        {"D:/a", false},
        {std::string("a\0", 2), false},
    };
    for (const auto& [path, safe] : paths) EXPECT_EQ(QVCSPaths::IsSafeRelativePath(path), safe) << path;
    const std::vector<std::pair<std::string, bool>> bases = {
        {"https://cdn.example/", true},
        {"HTTPS://cdn.example/x/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]:9/", true},
        {"http://cdn.example/", false},
        {"http://127.0.0.1.example/", false},
        {"http://127.0.0.1@cdn.example/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [base, allowed] : bases) EXPECT_EQ(QVCSPaths::IsAllowedCdnBase(base), allowed) << base;
}

}  // namespace
}  // namespace qvcs
