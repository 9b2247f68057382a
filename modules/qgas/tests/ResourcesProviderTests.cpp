/*
 * Drives a whole ResourcesProvider, with its cache and coordinator, against a local server that
 * runs the content service. Serve writes a file and its manifest entry, Make builds the provider,
 * and a test then asks for bytes or paths and steps frames until a callback or a stored file shows
 * up. Serving an id again with another ETag plays a new version on the service. Resetting the
 * provider and calling Make again plays a restart, because the cache folder stays. Callbacks write
 * into objects of the test by reference, so those must outlive the pending answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/File.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qgas/ResourcesProvider.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/QgasService.hpp"

namespace qgas {
namespace {

using testing::Bytes;
using testing::BytesOf;
namespace fs = std::filesystem;

// What one caller of the provider saw, and whether anything came inside the call itself.
struct Seen {
    // One map per call, so a request that is answered in two steps shows as two entries.
    std::vector<ResourceBytes> successes;
    std::vector<std::vector<std::string>> failures;
    std::vector<std::string> paths;
    std::vector<std::string> retryPaths;
    // Counts calls of the failure callback for a single resource, which carries no ids.
    int failed = 0;
    // Set by either callback of AskBytes when it runs before the provider's method has returned.
    bool answeredInCall = false;
};

// The provider against the loopback asset/config service, over a manifest the test writes.
class QGASResourcesProviderTest : public testing::EngineTest {
protected:
    static constexpr const char* kContent = "/qgas/api/v2/content";

    void SetUp() override {
        EngineTest::SetUp();
        content = profile / "server";
        // The CDN files the service lists are served from the same folder.
        server = std::make_unique<devserver::DevServer>(content);
        ASSERT_TRUE(server->Start());
        queue = std::make_shared<network::QNetwork>(7);
        headers = std::make_shared<testing::FakeHeadersProvider>();
    }
    // The provider goes first, while the queue and the server it uses are still there. The server
    // follows the queue, and the engine is torn down last.
    void TearDown() override {
        provider.reset();
        queue.reset();
        server.reset();
        EngineTest::TearDown();
    }

    // Makes a resource available, or replaces it, for the next request. The id also gives the file
    // name: fonts/latin is served at /cdn/qgas/fonts/latin.bytes.
    void Serve(const std::string& id, const std::string& text, const std::string& etag, std::int32_t expiration = 600) {
        const std::string file = "qgas/" + id + ".bytes";
        testing::WriteText(content / "cdn" / file, text);
        // An id is listed once. Without this a second Serve("a", ...) would leave the entry with
        // the old ETag in the manifest beside the new one.
        std::erase_if(manifest, [&](const auto& resource) { return resource.id == id; });
        manifest.push_back({id, file, etag, expiration});
        InstallService();
    }
    // Puts a new service over the current manifest. The default argument means good behaviour, so
    // a later Serve also ends a misbehaviour; a test that wants one has to install it after its
    // last Serve.
    void InstallService(devserver::QgasService::Misbehaviour misbehaviour = {}) {
        service = std::make_shared<devserver::QgasService>(content, manifest);
        service->SetMisbehaviour(std::move(misbehaviour));
        service->Install(*server);
    }

    // Starts a provider over whatever the cache folder holds. The delays are JSON text and are
    // parsed as a server link would be: "[1]" with a time-out of 0 gives {"_timeOut": 0,
    // "_requestDelays": [1]}.
    ResourcesProvider& Make(const std::string& delays = "[30, 60, 120, 240, 300]", int timeout = 0,
                            bool waitForHosts = true) {
        auto parsed = QGASServerLink::Parse(R"({"_timeOut": )" + std::to_string(timeout) + R"(, "_requestDelays": )" +
                                            delays + "}");
        // The message is built only if the check fails, so error() is not called on a good result.
        EXPECT_TRUE(parsed) << parsed.error().message;
        link = std::make_shared<QGASServerLink>(*parsed);
        // The address is set after parsing, because the JSON made here does not hold it.
        link->SetLink(server->Url("/qgas/api/v2/"));
        provider = std::make_unique<ResourcesProvider>(nullptr, link, std::make_shared<core::EngineJsonProvider>(),
                                                       headers, queue, 4);
        // Tests that start offline or with no host pass false, as the wait could not end well for
        // them.
        if (waitForHosts) {
            EXPECT_TRUE(RunUntil([&] { return provider->Coord()->HasCDNs(); }));
        }
        return *provider;
    }

    // Written and no longer being written.
    bool Stored(const std::string& id) const {
        // Three checks, since the download and its meta record are separate files: the resource
        // counts as cached, no write of it is running, and its record can be read.
        return provider->IsResourceCached(id) && !provider->Cache()->IsCachingResource(id) &&
               provider->Cache()->GetCachedResourceMeta(id).has_value();
    }

    // Asks for bytes and notes every callback in `seen`, which has to outlive the request. The
    // shared flag tells a callback inside the call from one on a later frame.
    std::shared_ptr<QGASRequest> AskBytes(Seen& seen, const std::vector<std::string>& ids) {
        auto returned = std::make_shared<bool>(false);
        auto handle = provider->GetResourcesAsBytesArrays(
            ids,
            [&seen, returned](const ResourceBytes& bytes) {
                seen.successes.push_back(bytes);
                if (!*returned) seen.answeredInCall = true;
            },
            [&seen, returned](const std::vector<std::string>& failed) {
                seen.failures.push_back(failed);
                if (!*returned) seen.answeredInCall = true;
            });
        *returned = true;
        return handle;
    }

    // Downloads the ids through the provider and waits until they are in the cache.
    void Fetch(const std::vector<std::string>& ids) {
        Seen seen;
        AskBytes(seen, ids);
        // Waits for the files and not for the success callback, which comes before they are
        // written. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(RunUntil(
            [&] { return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return Stored(id); }); }));
    }

    ResourcesRequest SentBody(const devserver::LoggedRequest& request) const {
        std::optional<ResourcesRequest> body;
        std::optional<base::Error> error;
        // Decoding lets a test compare ids and ETags in place of raw bytes. A body that does not
        // decode is noted as a failure and gives a default request.
        EXPECT_TRUE(QGASFacade().TryDeserialize(BytesOf(request.body), body, error));
        return body.value_or(ResourcesRequest{});
    }

    // Steps frames of `delta` seconds while `seconds` of frame time pass.
    static void Pass(float seconds, float delta = 1.0f / 60.0f) {
        // The sum is frame time, while the sleep gives the server real time to answer. Pass(0.5f)
        // takes about 30 frames of 1/60 s, so at least some 30 ms on the clock.
        for (float passed = 0; passed < seconds; passed += delta) {
            Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path content;
    // Grows over a test's Serve calls. A change reaches clients once InstallService has built a
    // service from it.
    std::vector<devserver::QgasService::Resource> manifest;
    std::shared_ptr<devserver::QgasService> service;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<testing::FakeHeadersProvider> headers;
    // Made anew by each Make, so a time-out or delay list lasts for one provider.
    std::shared_ptr<QGASServerLink> link;
    std::unique_ptr<ResourcesProvider> provider;
};

TEST_F(QGASResourcesProviderTest, AnUncachedResourceIsAskedForDownloadedHandedOverAndCached) {
    headers->locale.clear();
    headers->ram = 0;
    Serve("fonts/latin", "font bytes", "etag-1");
    Make();
    Seen seen;
    std::vector<Bytes> bytes;
    auto handle = provider->GetResourceAsBytesArray(
        "fonts/latin", [&](const Bytes& got) { bytes.push_back(got); }, [&] { ++seen.failed; });
    // The first handle of a provider has the id 1; the last check of this test gets 2 from the
    // same provider.
    EXPECT_EQ(handle->Id(), 1u);
    // The bytes are handed over before they are on the disk, so both are waited for before the
    // files are read.
    ASSERT_TRUE(RunUntil([&] { return !bytes.empty() && Stored("fonts/latin"); }));

    const auto posts = server->RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_FALSE(posts[0].HasHeader("x-zell-locale")) << "no header for an empty language code";
    EXPECT_FALSE(posts[0].HasHeader("x-zell-ram")) << "no header at 0 MB";
    EXPECT_EQ(SentBody(posts[0]).Resources, (std::map<std::string, std::string>{{"fonts/latin", ""}}));
    EXPECT_EQ(server->RequestsTo("/cdn/qgas/fonts/latin.bytes").size(), 1u);
    EXPECT_EQ(bytes, std::vector<Bytes>{BytesOf("font bytes")});
    EXPECT_EQ(seen.failed, 0);
    EXPECT_TRUE(handle->IsFinished());
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "fonts" / "latin"), BytesOf("font bytes"));
    // The meta record lies beside the download, under the same name with .qvm added.
    EXPECT_TRUE(fs::exists(CacheFolder() / "fonts" / "latin.qvm"));
    const auto meta = provider->Cache()->GetCachedResourceMeta("fonts/latin");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->ETag, "etag-1");
    // The value depends on the clock, so only its form is checked. A missing time becomes an empty
    // string, which the pattern does not match.
    EXPECT_TRUE(std::regex_match(meta->LastAccessTimeUtc.value_or(""), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
        << meta->LastAccessTimeUtc.value_or("(none)");
    EXPECT_EQ(provider->GetResourceAsBytesArray("fonts/latin", {}, {})->Id(), 2u) << "handles count up";
}

TEST_F(QGASResourcesProviderTest, CacheHitsAnswerOnALaterFrameAndShareOneUpdateCheckWithTheirEtags) {
    Serve("a", "alpha", "etag-a");
    Serve("b", "beta", "etag-b");
    Make();
    Fetch({"a", "b"});
    // Gives anything still due after the fetch time to go out, so that the log cleared next holds
    // only what the two hits cause.
    Pass(0.5f);
    server->ClearLog();

    Seen first, second;
    auto handle = AskBytes(first, {"a"});
    AskBytes(second, {"b"});
    EXPECT_FALSE(first.answeredInCall) << "a cache hit still answers on a later frame";
    EXPECT_TRUE(first.successes.empty());
    // Small steps: both reads end well inside the interval that gathers the update checks.
    for (int i = 0; i < 4000 && (first.successes.empty() || second.successes.empty()); ++i) {
        Frame(0.0002f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(!first.successes.empty() && !second.successes.empty());
    EXPECT_EQ(first.successes[0].at("a"), BytesOf("alpha"));
    EXPECT_EQ(second.successes[0].at("b"), BytesOf("beta"));
    EXPECT_TRUE(handle->IsFinished());
    EXPECT_TRUE(server->RequestsTo(kContent).empty()) << "the check waits 0.1 s";

    // Well past the 0.1 s, so the gathered check has been sent and answered.
    Pass(0.5f);
    const auto posts = server->RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 1u) << "one check for both hits";
    EXPECT_EQ(SentBody(posts[0]).Resources, (std::map<std::string, std::string>{{"a", "etag-a"}, {"b", "etag-b"}}));
    EXPECT_TRUE(server->RequestsTo("/cdn/qgas/a.bytes").empty()) << "nothing changed, nothing is downloaded";
    EXPECT_TRUE(first.failures.empty());
    EXPECT_EQ(first.successes.size(), 1u) << "a background check calls nobody back";
}

TEST_F(QGASResourcesProviderTest, AChangedResourceIsFetchedInTheBackgroundAfterAHit) {
    Serve("a", "old", "etag-1");
    Make();
    Fetch({"a"});
    // The service now has a newer version than the cache, and nothing has told the provider so.
    Serve("a", "new", "etag-2");
    Seen seen;
    AskBytes(seen, {"a"});
    ASSERT_TRUE(RunUntil([&] { return !seen.successes.empty(); }));
    EXPECT_EQ(seen.successes[0].at("a"), BytesOf("old")) << "served from the cache first";
    // The caller is not told of the background download, so the meta record is polled until the
    // new ETag is there and no write is running.
    ASSERT_TRUE(RunUntil([&] {
        const auto meta = provider->Cache()->GetCachedResourceMeta("a");
        return meta && meta->ETag == "etag-2" && Stored("a");
    }));
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "a"), BytesOf("new"));
    EXPECT_EQ(seen.successes.size(), 1u);
}

// For bytes, a mixed request answers in two steps: first the cached id alone, then the cached and
// the downloaded one together. A repeated id neither adds an entry nor is posted twice.
TEST_F(QGASResourcesProviderTest, ACachedAndAnUncachedIdReportTheCachedOneFirstThenBothAndRepeatsCountOnce) {
    Serve("c", "cached", "etag-c");
    Make();
    Fetch({"c"});
    Serve("n", "new", "etag-n");
    server->ClearLog();
    Seen seen;
    auto handle = AskBytes(seen, {"c", "n", "c"});
    int finished = 0;
    std::vector<bool> cachedStates;
    // Connected after the request was made and still in time, because a cache hit is answered on a
    // later frame.
    auto finishedConnection = handle->Finished.Connect([&] { ++finished; });
    auto cachedConnection = handle->CachedStateChanged.Connect([&](bool cached) { cachedStates.push_back(cached); });
    ASSERT_TRUE(RunUntil([&] { return seen.successes.size() == 2 && Stored("n") && !cachedStates.empty(); }));
    Settle();
    // The answer names only the changed id: the handle finishes with it, and again once it is in.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(cachedStates, std::vector<bool>{true});
    EXPECT_EQ(seen.successes[0], (ResourceBytes{{"c", BytesOf("cached")}}));
    EXPECT_EQ(seen.successes[1], (ResourceBytes{{"c", BytesOf("cached")}, {"n", BytesOf("new")}}));
    const auto posts = server->RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(SentBody(posts[0]).Resources, (std::map<std::string, std::string>{{"c", "etag-c"}, {"n", ""}}));
    EXPECT_TRUE(seen.failures.empty());
}

// A miss returns false and starts the download itself, so asking again later is enough to get the
// path.
TEST_F(QGASResourcesProviderTest, TheSynchronousPathStartsADownloadAndAnswersOnceTheFileIsWritten) {
    Serve("p", "path bytes", "etag-p");
    Make();
    // A value that has to be gone afterwards: on a miss the path is cleared and not left as it
    // was.
    std::string path = "stale";
    EXPECT_FALSE(provider->GetResourcePath("p", path));
    EXPECT_TRUE(path.empty());
    ASSERT_TRUE(RunUntil([&] { return Stored("p"); }));
    EXPECT_EQ(server->RequestsTo(kContent).size(), 1u);
    ASSERT_TRUE(provider->GetResourcePath("p", path));
    EXPECT_EQ(fs::path(path), CacheFolder() / "p");
    Pass(0.5f);
    const auto posts = server->RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 2u) << "the answer from the cache is followed by an update check";
    // The first post, for the missing file, had no ETag to send. This one has, and so it is an
    // update check.
    EXPECT_EQ(SentBody(posts[1]).Resources, (std::map<std::string, std::string>{{"p", "etag-p"}}));
}

TEST_F(QGASResourcesProviderTest, APathComesOnlyOnceItsFileExistsAndASilentRetryReportsThroughRetrySuccess) {
    Serve("r", "retried", "etag-r");
    // Every attempt of the first request fails; the silent retry after 1 s finds the service.
    server->SetKnobs(kContent, {.statuses = {500}});
    // A single delay of 1 s, so the silent retry is due soon after the failure.
    Make("[1]");
    int failed = 0;
    std::vector<std::string> successes, retries;
    std::vector<bool> existedAtCall;
    provider->GetResourcePath(
        "r", [&](const std::string& path) { successes.push_back(path); }, [&] { ++failed; },
        [&](const std::string& path) {
            retries.push_back(path);
            // Noted inside the callback. A look at the disk after the wait could find the file
            // even if the path had been reported too early.
            existedAtCall.push_back(fs::exists(path) && !provider->Cache()->IsCachingResource("r"));
        });
    // The service is put right only after the failure was reported, so the success can come from
    // the silent retry alone.
    ASSERT_TRUE(RunUntil([&] { return failed == 1; }));
    server->ClearKnobs();
    InstallService();
    ASSERT_TRUE(RunUntil([&] { return !retries.empty(); }));
    EXPECT_EQ(retries, std::vector<std::string>{(CacheFolder() / "r").string()});
    EXPECT_EQ(existedAtCall, std::vector<bool>{true});
    // A path that arrives by a retry goes to the retry callback and not to the success one as
    // well.
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "r"), BytesOf("retried"));
}

TEST_F(QGASResourcesProviderTest, PathsOfFreshDownloadsAreReportedTogetherAndCachedOnesAtOnce) {
    Serve("x", "ex", "etag-x");
    Serve("y", "why", "etag-y");
    Make();
    std::vector<ResourcesProvider::Paths> got;
    provider->GetResourcesPaths(
        {"x", "y"}, [&](const ResourcesProvider::Paths& paths) { got.push_back(paths); },
        [](const std::vector<std::string>&) { ADD_FAILURE() << "nothing fails"; });
    // Each download is reported on its own wait for its files, so the calls need not come in order.
    const auto both = [&] {
        // Looks for the call that names both ids, wherever it stands among the calls so far.
        return std::find_if(got.begin(), got.end(), [](const auto& paths) { return paths.size() == 2; });
    };
    ASSERT_TRUE(RunUntil([&] { return both() != got.end(); }));
    EXPECT_EQ(both()->at("y"), (CacheFolder() / "y").string());
    for (const auto& paths : got)
        for (const auto& [id, path] : paths) EXPECT_TRUE(fs::exists(path)) << id;

    got.clear();
    auto handle = provider->GetResourcesPaths({"x", "y"},
                                              [&](const ResourcesProvider::Paths& paths) { got.push_back(paths); }, {});
    ASSERT_EQ(got.size(), 1u) << "every file is there: answered inside the call";
    EXPECT_EQ(got[0].size(), 2u);
    EXPECT_TRUE(handle->IsFinished());
}

TEST_F(QGASResourcesProviderTest, OfflineTheFailureComesInsideTheCall) {
    Serve("o", "offline", "etag-o");
    Make();
    // Set after Make, which needs the network for its host list. The id is not cached, so the
    // request cannot be answered from the disk.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Seen seen;
    AskBytes(seen, {"o"});
    EXPECT_TRUE(seen.answeredInCall);
    EXPECT_EQ(seen.failures, (std::vector<std::vector<std::string>>{{"o"}}));
    EXPECT_FALSE(provider->IsResourceCached("o"));
}

// Each way the service can misbehave ends in a failure for the caller and leaves no file that
// counts as cached.
TEST_F(QGASResourcesProviderTest, HostileAnswersFailTheCallerAndCacheNothing) {
    struct Case {
        const char* name;
        devserver::QgasService::Misbehaviour misbehaviour;
        const char* report;  // the reason reported, or none
    };
    // Where no reason is given, as for the wrong CRC, the reports are not looked at.
    const Case cases[] = {
        {"empty body", {.emptyBody = true}, "no_data"},
        {"no container", {.unparsableBody = true}, "parse_error"},
        {"left out", {.leftOut = {"h"}}, "no_data"},
        {"wrong CRC", {.wrongCrc = {"h"}}, nullptr},
    };
    Serve("h", "hostile", "etag-h");
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::android::DesktopAnalyticsHost::Clear();
        // Replaces the misbehaviour of the round before. The provider stays the same through the
        // whole loop.
        InstallService(c.misbehaviour);
        Seen seen;
        AskBytes(seen, {"h"});
        ASSERT_TRUE(RunUntil([&] { return !seen.failures.empty(); }));
        Settle();
        EXPECT_TRUE(seen.successes.empty());
        EXPECT_FALSE(provider->IsResourceCached("h"));
        if (c.report) {
            bool reported = false;
            // Other reports may have been made as well, so one match among them is enough. A
            // report without a reason reads as an empty string and does not match.
            for (const auto& report : Reports()) reported |= report.value("reason", "") == c.report;
            EXPECT_TRUE(reported) << c.report;
        }
    }
}

TEST_F(QGASResourcesProviderTest, AnInvalidatedResourceIsNoLongerCached) {
    Serve("i", "gone soon", "etag-i");
    Make();
    Fetch({"i"});
    // Removes the download and its record before it returns: no frame is stepped before the checks
    // below.
    provider->InvalidateResource("i");
    EXPECT_FALSE(provider->IsResourceCached("i"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "i"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "i.qvm"));
    std::string path;
    // The resource is a miss again, and this call starts its new download.
    EXPECT_FALSE(provider->GetResourcePath("i", path)) << "asked for again";
    ASSERT_TRUE(RunUntil([&] { return Stored("i"); }));
}

// A damaged entry keeps its meta record on the disk; were its ETag sent, the service would list
// nothing new and the resource would stay missing for good. The cache's own records damaged alike
// (the meta record, the CDN list) would never be written again: each start would miss them.
TEST_F(QGASResourcesProviderTest, AnEntryThatCannotBeReadIsFetchedAgainAtTheNextStart) {
    // `name` is the file to damage: the download, its record, or the cached host list. With the
    // list damaged the resource itself is sound, so no empty ETag is expected.
    struct Case {
        std::string name;
        bool etagForgotten;
    };
    const Case cases[] = {{"tournament_weekly", true}, {"tournament_weekly.qvm", true}, {"coord", false}};
    for (const auto& c : cases)
        for (const auto damage : engine::testing::kCacheDamages) {
            SCOPED_TRACE(c.name + " as a " + std::string(engine::testing::NameOf(damage)));
            Serve("tournament_weekly", "weekly", "etag-w");
            Make();
            Fetch({"tournament_weekly"});
            // Ends the first run, so the file is damaged while no provider is using it.
            provider.reset();
            const fs::path coord = CacheFolder() / "coord";
            // Kept to compare with the list that the second run has to write again.
            const Bytes hosts = testing::ReadBytes(coord);
            ASSERT_FALSE(hosts.empty());
            ASSERT_TRUE(fs::exists(CacheFolder() / "tournament_weekly.qvm"));
            ASSERT_TRUE(engine::testing::MakeDamaged(CacheFolder() / c.name, damage, base::File::kDefaultReadLimit));
            server->ClearLog();

            // The second start, over the damaged folder. It waits for hosts too, so a spoiled list
            // must not keep the provider from getting them from the service.
            Make();
            Seen seen;
            AskBytes(seen, {"tournament_weekly"});
            ASSERT_TRUE(RunUntil([&] { return !seen.successes.empty() && Stored("tournament_weekly"); }));
            EXPECT_EQ(seen.successes[0].at("tournament_weekly"), BytesOf("weekly"));
            if (c.etagForgotten) {
                const auto posts = server->RequestsTo(kContent);
                ASSERT_FALSE(posts.empty());
                EXPECT_EQ(SentBody(posts[0]).Resources, (std::map<std::string, std::string>{{"tournament_weekly", ""}}))
                    << "the damaged entry's ETag is forgotten";
                EXPECT_EQ(server->RequestsTo("/cdn/qgas/tournament_weekly.bytes").size(), 1u);
            }
            const fs::path entry = CacheFolder() / "tournament_weekly";
            // symlink_status looks at the entry itself and does not follow it, so a link that
            // points to a regular file would not pass.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
            EXPECT_EQ(testing::ReadBytes(entry), BytesOf("weekly"));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(CacheFolder() / "tournament_weekly.qvm")));
            EXPECT_EQ(provider->Cache()->GetCachedResourceMeta("tournament_weekly")->ETag, "etag-w");
            // The list is written on its own schedule, so this is polled. The overload with an
            // error code does not throw if the file is absent at that moment.
            EXPECT_TRUE(RunUntil([&] {
                std::error_code error;
                return fs::is_regular_file(fs::symlink_status(coord, error)) && testing::ReadBytes(coord) == hosts;
            })) << "the CDN list is cached again";
            provider.reset();
        }
}

// One half of a cached resource gone or spoiled between two starts: a caller of its bytes hears
// exactly once, online with the served bytes (written back in both halves), offline with its
// failure. A download kept without a readable record used to count as cached: its fresh download
// went to the disk only and the caller heard nothing.
TEST_F(QGASResourcesProviderTest, EachHalfOfACachedResourceMissingOrSpoiledStillGetsItsCallerOneAnswer) {
    struct Case {
        const char* name;
        const char* file;  // the half, under the cache folder
        std::function<void(const fs::path&)> spoil;
        // True where the content stays whole and only its permissions change, which has an effect
        // only if the process is bound by them.
        bool modeOnly = false;
    };
    const auto remove = [](const fs::path& file) { ASSERT_TRUE(fs::remove(file)); };
    // Returns a function that holds its own copy of the bytes, as it runs long after this call has
    // ended.
    const auto overwrite = [](std::string bytes) {
        return [bytes](const fs::path& file) { testing::WriteText(file, bytes); };
    };
    // The mode bars reads only for a user without the right to pass it by.
    const auto unreadable = [](const fs::path& file) { fs::permissions(file, fs::perms::none); };
    const Case cases[] = {
        {"download missing", "tournament_weekly", remove},
        {"record missing", "tournament_weekly.qvm", remove},
        {"download with other bytes", "tournament_weekly", overwrite("other bytes")},
        {"download empty", "tournament_weekly", overwrite("")},
        {"download unreadable", "tournament_weekly", unreadable, true},
        {"record of no container", "tournament_weekly.qvm", overwrite("not a record")},
        {"record empty", "tournament_weekly.qvm", overwrite("")},
        {"record unreadable", "tournament_weekly.qvm", unreadable, true},
    };
    // Each byte value from 0 to 255 once, so a zero byte, a line break or a value above 127 that
    // was changed on the way would show in the comparison.
    std::string served;
    for (int value = 0; value < 256; ++value) served += static_cast<char>(value);
    for (const bool online : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (online ? ", online" : ", offline"));
            // A round of the offline half leaves the network off, and the fetch that fills the
            // cache needs it.
            engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
            // Every round starts from an empty cache, whatever the previous one spoiled.
            fs::remove_all(CacheFolder());
            Serve("tournament_weekly", served, "etag-w");
            Make();
            Fetch({"tournament_weekly"});
            provider.reset();
            const fs::path half = CacheFolder() / c.file;
            // A failed ASSERT in the function only leaves that function. This wrapper ends the
            // test as well.
            ASSERT_NO_FATAL_FAILURE(c.spoil(half));
            // Where the mode did not bar the read (as root), the cache is sound and answers.
            const bool sound = c.modeOnly && ::access(half.c_str(), R_OK) == 0;
            // Switched before the second Make, so the whole restart is offline, and Make is then
            // told not to wait for hosts.
            if (!online) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
            Make("[30, 60, 120, 240, 300]", 0, online);
            server->ClearLog();

            Seen seen;
            AskBytes(seen, {"tournament_weekly"});
            // Noted without ending the test, so the remaining cases still run. The provider is
            // dropped before `seen` goes out of scope.
            if (!RunUntil([&] { return !seen.successes.empty() || !seen.failures.empty(); })) {
                ADD_FAILURE() << "the caller never heard";
                provider.reset();
                continue;
            }
            // A second answer would come late, so frames go on for a while before the calls are
            // counted.
            Pass(1.0f);
            Settle();
            if (online || sound) {
                ASSERT_EQ(seen.successes.size(), 1u);
                EXPECT_EQ(seen.successes[0], (ResourceBytes{{"tournament_weekly", BytesOf(served)}}));
                EXPECT_TRUE(seen.failures.empty());
            } else {
                EXPECT_TRUE(seen.successes.empty());
                EXPECT_EQ(seen.failures, (std::vector<std::vector<std::string>>{{"tournament_weekly"}}));
            }
            if (online) {
                ASSERT_TRUE(RunUntil([&] { return Stored("tournament_weekly"); }));
                EXPECT_EQ(testing::ReadBytes(CacheFolder() / "tournament_weekly"), BytesOf(served));
                EXPECT_EQ(provider->Cache()->GetCachedResourceMeta("tournament_weekly")->ETag, "etag-w");
                // A sound entry is read from the disk and needs no download, while a spoiled one
                // is fetched exactly once.
                if (!sound) {
                    EXPECT_EQ(server->RequestsTo("/cdn/qgas/tournament_weekly.bytes").size(), 1u) << "fetched again";
                }
            }
            provider.reset();
        }
}

TEST_F(QGASResourcesProviderTest, TheHelperIsOneKeptObjectAndAGoneProviderIsNeverCalledBack) {
    Serve("late", "late bytes", "etag-late");
    Make();
    ASSERT_TRUE(provider->Helper());
    EXPECT_EQ(provider->Helper()->gameObject()->name(), RequestHelper::ObjectName);
    // Loading a scene removes ordinary objects, so a helper that is still there afterwards was
    // kept on purpose.
    engine::SceneManager::LoadScene("Main");
    Frame();
    EXPECT_TRUE(provider->Helper()) << "kept across scene loads";

    bool called = false;
    provider->GetResourceAsBytesArray(
        "late", [&](const Bytes&) { called = true; }, [&] { called = true; });
    // The provider goes with the request just made and no frame stepped, so neither callback can
    // have run before this point.
    provider.reset();
    Pass(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(QGASResourcesProviderTest, InvalidIdsAreNeverCachedAndEachIsReported) {
    Make();
    // One id for each rule: empty, the ending of a meta record, the file name of the cached host
    // list, a way out of the folder, an absolute path, and an empty path segment.
    for (const std::string id : {"", "x.qvm", "coord", "../outside", "/abs", "a//b"}) {
        SCOPED_TRACE(id);
        engine::android::DesktopAnalyticsHost::Clear();
        EXPECT_FALSE(provider->IsResourceCached(id));
        // The path has to be cleared for an invalid id too, as it is for a miss.
        std::string path = "stale";
        EXPECT_FALSE(provider->GetResourcePath(id, path));
        EXPECT_TRUE(path.empty());
        Seen seen;
        AskBytes(seen, {id});
        // An invalid id still gets an answer: the caller's failure callback runs, and the report
        // names the id.
        ASSERT_TRUE(RunUntil([&] { return !seen.failures.empty(); }));
        Settle();
        EXPECT_TRUE(seen.successes.empty());
        EXPECT_TRUE(HasReport("invalid_value", id));
    }
    EXPECT_FALSE(fs::exists(profile / "files" / "outside"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "x.qvm"));
}

// Unlike the bytes, the paths of a mixed request are not reported in two steps. The first call has
// the cached id and the downloaded one together.
TEST_F(QGASResourcesProviderTest, APathsRequestReportsItsCachedIdsWithTheDownloadedOnes) {
    Serve("c", "cached", "etag-c");
    Make();
    Fetch({"c"});
    Serve("n", "new", "etag-n");
    std::vector<ResourcesProvider::Paths> got;
    provider->GetResourcesPaths(
        {"c", "n"}, [&](const ResourcesProvider::Paths& paths) { got.push_back(paths); },
        [](const std::vector<std::string>&) { ADD_FAILURE() << "nothing fails"; });
    EXPECT_TRUE(got.empty()) << "one id is missing: nothing is reported before its download";
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0],
              (ResourcesProvider::Paths{{"c", (CacheFolder() / "c").string()}, {"n", (CacheFolder() / "n").string()}}));
}

// A request for a cached id and one that cannot be had: the cached one is answered with its bytes
// or path, the other with its failure, each once, whether the service does not know the other or
// the content request fails as a whole.
TEST_F(QGASResourcesProviderTest, ARequestForACachedIdAndAFailingOneAnswersEachIdOnce) {
    Serve("c", "cached", "etag-c");
    Make();
    Fetch({"c"});
    // Lets the work that follows the fetch end before the first request below.
    Pass(0.5f);
    for (const bool paths : {false, true})
        for (const bool serviceFails : {false, true}) {
            SCOPED_TRACE(std::string(paths ? "paths" : "bytes") +
                         (serviceFails ? ", the content request fails" : ", the other id is unknown"));
            // The rounds switch between the two, so the error status has to be taken away again
            // when the service should answer.
            if (serviceFails) server->SetKnobs(kContent, {.statuses = {500}});
            else server->ClearKnobs();
            // One set of ids per success call: {{"c"}} stands for a single call that named c
            // alone.
            std::vector<std::set<std::string>> successes;
            std::vector<std::vector<std::string>> failures;
            const auto failed = [&](const std::vector<std::string>& ids) { failures.push_back(ids); };
            if (paths) {
                provider->GetResourcesPaths(
                    {"c", "unknown"},
                    [&](const ResourcesProvider::Paths& got) {
                        // Added before the loop, so a call with nothing in it would show as an
                        // empty set and fail the comparison.
                        successes.emplace_back();
                        for (const auto& [id, path] : got) {
                            successes.back().insert(id);
                            EXPECT_EQ(path, (CacheFolder() / id).string());
                        }
                    },
                    failed);
            } else {
                provider->GetResourcesAsBytesArrays(
                    {"c", "unknown"},
                    [&](const ResourceBytes& got) {
                        successes.emplace_back();
                        for (const auto& [id, bytes] : got) {
                            successes.back().insert(id);
                            EXPECT_EQ(bytes, BytesOf("cached"));
                        }
                    },
                    failed);
            }
            ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
            // The failure may not be the last event. A repeated answer for either id would fall
            // into this time and break the exact lists below.
            Pass(0.5f);
            EXPECT_EQ(successes, (std::vector<std::set<std::string>>{{"c"}}));
            EXPECT_EQ(failures, (std::vector<std::vector<std::string>>{{"unknown"}}));
        }
}

TEST_F(QGASResourcesProviderTest, WithNoCdnHostARequestWaitsThenTimesOutWithoutAskingTheService) {
    Serve("w", "waiting", "etag-w");
    // Comes after Serve, which installs a well-behaved service and would undo it.
    InstallService({.emptyCdns = true});
    Make("[30]", 1, false);
    ASSERT_TRUE(RunUntil([&] { return !server->RequestsTo("/qgas/api/v2/coord").empty(); }));
    // The server has logged the coordinator request by now. This leaves time for its answer, which
    // lists no host, to arrive.
    Pass(0.2f);
    EXPECT_FALSE(provider->Coord()->HasCDNs());
    Seen seen;
    AskBytes(seen, {"w"});
    EXPECT_FALSE(seen.answeredInCall) << "it waits for a host";
    // Half of the 1 s time-out: the request is still waiting and its caller has heard nothing.
    Pass(0.5f);
    EXPECT_TRUE(seen.failures.empty());
    ASSERT_TRUE(RunUntil([&] { return !seen.failures.empty(); }, 200)) << "the link's time-out ends the wait";
    // The content service is not asked while there is no host to download from, so the time-out is
    // the whole story of this request.
    EXPECT_TRUE(server->RequestsTo(kContent).empty());
    EXPECT_FALSE(provider->IsResourceCached("w"));
}

}  // namespace
}  // namespace qgas
