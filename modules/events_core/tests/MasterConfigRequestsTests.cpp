/*
 * Runs the master-configuration and CDN requests against a development server on loopback, from
 * the headers a request carries to the file its answer leaves in the cache. The fixture wires
 * settings, application, banner and event-type doubles into one SubControllerNetwork and puts a
 * SubControllerMasterConfig on top; tests change those shared doubles between requests. Nothing
 * moves by itself: a test starts a request, pumps engine frames until a callback, announcement or
 * analytics event arrives, and then checks what was recorded. The lists of announcements,
 * analytics events and server requests build up, so a test clears them before it counts again.
 * Plain tests without the fixture cover package URL joining and the dates the service gives its
 * events.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "base/File.hpp"
#include "base/testing/FileSizeLimit.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "engine/testing/OversizedAnswerServer.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/MasterConfig/SubControllerMasterConfig.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/network/WebRequestEngine.hpp"
#include "tools/devserver/LiveopsService.hpp"

namespace events_core {
namespace {

namespace fs = std::filesystem;
using livetest::LiveEventType;

// The engine's request, noting the time-out each request is given.
class TimeoutNotingRequest final : public network::IWebRequest {
public:
    // The URL is kept beside the inner request because SetTimeout is told only the seconds, and
    // the note needs both.
    TimeoutNotingRequest(network::QNetworkRequestType type, const std::string& url,
                         std::shared_ptr<std::vector<std::pair<std::string, int>>> noted)
        : inner_(type, url), url_(url), noted_(std::move(noted)) {}
    bool isDone() const override { return inner_.isDone(); }
    bool isHttpError() const override { return inner_.isHttpError(); }
    bool isNetworkError() const override { return inner_.isNetworkError(); }
    long responseCode() const override { return inner_.responseCode(); }
    void SetDisposeDownloadHandlerOnDispose(bool value) override { inner_.SetDisposeDownloadHandlerOnDispose(value); }
    // Adds one entry per call and then passes the value on, so the list shows the order of calls
    // as well as the values, and the real request still times out as configured.
    void SetTimeout(int seconds) override {
        noted_->emplace_back(url_, seconds);
        inner_.SetTimeout(seconds);
    }
    std::shared_ptr<engine::UploadHandler> uploadHandler() const override { return inner_.uploadHandler(); }
    void SetUploadHandler(std::shared_ptr<engine::UploadHandler> h) override { inner_.SetUploadHandler(std::move(h)); }
    std::shared_ptr<engine::DownloadHandler> downloadHandler() const override { return inner_.downloadHandler(); }
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> h) override {
        inner_.SetDownloadHandler(std::move(h));
    }
    void SetRequestHeader(const std::string& k, const std::string& v) override { inner_.SetRequestHeader(k, v); }
    std::string GetRequestHeader(const std::string& k) const override { return inner_.GetRequestHeader(k); }
    void SendWebRequest() override { inner_.SendWebRequest(); }
    std::map<std::string, std::string> GetResponseHeaders() const override { return inner_.GetResponseHeaders(); }
    void Abort() override { inner_.Abort(); }
    void Dispose() override { inner_.Dispose(); }

private:
    // Does the actual transfer. Every override forwards to it, so the tests exercise the engine's
    // own request and not a simulation.
    network::WebRequestEngine inner_;
    std::string url_;
    // Shared with the fixture, so the entries are still there after the queue has destroyed the
    // request.
    std::shared_ptr<std::vector<std::pair<std::string, int>>> noted_;
};

// The live-operations API on loopback, the request queue, and the two sub-controllers over them.
class MasterConfigRequests : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-core-requests");
        // A run that was broken off may have left a cached configuration here, which would turn a
        // first answer into an unchanged one.
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The quit flag is static and outlives a single queue, so it is put back before a new
        // queue is made.
        network::QNetwork::SetIsQuit(false);
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        // Started before any address is built: the settings below take their URLs from the running
        // server.
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        // The factory captures a copy of the shared pointer and not the fixture, so requests made
        // by the queue do not depend on the fixture's address.
        queue = std::make_shared<network::QNetwork>(
            network::QNetwork::_DefaultConcurrentRequestsAvailable,
            [noted = timeouts](network::QNetworkRequestType type, const std::string& url) {
                return std::make_unique<TimeoutNotingRequest>(type, url, noted);
            });
        settings->_configUrlRelease = server.Url(devserver::LiveopsService::kConfigPath);
        settings->_cdnUrlRelease = server.Url(devserver::LiveopsService::kCdnPath);
        // One enabled type is the starting point for every test. Its name and version become the
        // submodule header "map=1.2.2", and its number, 108, is the event type expected first in
        // the served list.
        types->types = {std::make_shared<LiveEventType>("map", 108, "1.2.2", true)};
        net = std::make_shared<SubControllerNetwork>(types);
        // The doubles go in as shared pointers. That is what lets a test edit settings, groups or
        // types afterwards and see the next request follow.
        net->Initialize(queue, settings, app, ab, banner);
        MakeController();
    }

    // A controller that has read nothing yet, as at a start.
    void MakeController() {
        // Only the controller is replaced; the network sub-controller, the queue and the cache
        // file stay. The new object has its own event, so the recording handler has to be added
        // again.
        master = std::make_unique<SubControllerMasterConfig>(net);
        master->Initialize(app);
        token_ = master->MasterConfigReceived.Add([this](const MasterConfig& config, bool fromCache, bool changed) {
            announced.push_back({config, fromCache, changed});
        });
    }

    void TearDown() override {
        // Taken down from the top: the controller uses the network sub-controller, which uses the
        // queue, and the server stops only after its clients have been released.
        master.reset();
        net.reset();
        queue.reset();
        server.Stop();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        // Reachability, the running flag and the log sink are process-wide. Without this the
        // offline test would leave the tests after it without a network.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Debug::SetSink(std::move(previousSink_));
        fs::remove_all(profile_);
    }

    // Frames until `done`. The loopback server answers on its own threads, which a loaded machine
    // slows down on the wall clock and not by frames: the wait gives up only after at least
    // `maxFrames` frames and a generous while on the wall clock.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        // The two limits are joined by "or", so both must be used up before the wait fails. With
        // 6000 frames and 120 seconds the clock decides as long as a frame takes less than 20 ms;
        // with slower frames the frame count does.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < patience; ++i) {
            // Tested before the frame, so a condition that already holds costs no frame and leaves
            // the engine's state as it was.
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            // Gives the server's threads a chance to run. Each frame still advances the engine by
            // a sixtieth of a second, so engine time passes faster than the wall clock whenever
            // frames are quick.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have fulfilled the condition after the last test inside the loop.
        return done();
    }
    // Frames until the request has been answered one way or the other.
    bool Settle() {
        // Both lists must be empty before the request is made, or this returns at once on an old
        // entry. It ends on whichever comes first, so a test that expects a report and an
        // announcement has to wait for the second one itself.
        return RunUntil([&] { return !announced.empty() || !analytics.capture->sent.empty(); });
    }

    // The same name that the tests pass to the PathFilesUtils load and save calls, so a path check
    // and a byte check look at one file.
    fs::path CacheFile() const { return PathFilesUtils::GetRootDirectoryDownloadable() / "master_config"; }

    // What one MasterConfigReceived call delivered, with the configuration copied so that later
    // answers do not alter the record.
    struct Announcement {
        MasterConfig config;
        bool fromCache;
        bool changed;
    };

    livetest::LiveScopedAnalytics analytics;
    devserver::DevServer server;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<EventCoreSettingsNetworkAsset> settings = std::make_shared<EventCoreSettingsNetworkAsset>();
    std::shared_ptr<livetest::LiveAppController> app = std::make_shared<livetest::LiveAppController>();
    std::shared_ptr<livetest::LiveAbController> ab = std::make_shared<livetest::LiveAbController>();
    std::shared_ptr<livetest::LiveBannerType> banner = std::make_shared<livetest::LiveBannerType>();
    std::shared_ptr<livetest::LiveEventTypes> types = std::make_shared<livetest::LiveEventTypes>();
    std::shared_ptr<SubControllerNetwork> net;
    std::unique_ptr<SubControllerMasterConfig> master;
    std::vector<Announcement> announced;
    // Pairs of URL and seconds in the order the time-outs were set, filled by the requests that
    // the queue's factory creates.
    std::shared_ptr<std::vector<std::pair<std::string, int>>> timeouts =
        std::make_shared<std::vector<std::pair<std::string, int>>>();

private:
    fs::path profile_;
    engine::Debug::Sink previousSink_;
    base::EventToken token_;
};

// Goes through two rounds, one with the starting doubles and one with each of them changed. The
// list from MasterConfigHeaders is compared as a whole, so order counts, and then the server's log
// shows what really went out.
TEST_F(MasterConfigRequests, HeadersAreBuiltInOrderAndSent) {
    using Headers = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Read from the application, so the expected headers follow whatever version the test is built
    // with.
    const std::string v = engine::Application::Version();
    // Empty values are not all treated alike: without groups the AB entry stays with an empty
    // value, while the cached ids and the banner type have no entry at all.
    EXPECT_EQ(net->MasterConfigHeaders(), (Headers{{"user-agent", "qaid-1/" + v},
                                                   {"X-Zell-QAID", "qaid-1"},
                                                   {"X-Zell-Version", v},
                                                   {"X-Zell-Module-Version", "1.9.0"},
                                                   {"X-Zell-AB", ""},
                                                   {"X-Zell-Submodule-Version", "map=1.2.2"}}));

    master->RequestMasterConfig();
    ASSERT_TRUE(Settle());
    {
        const auto plain = server.RequestsTo(devserver::LiveopsService::kConfigPath);
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_FALSE(plain[0].HasHeader("X-Zell-Cached"));
        EXPECT_FALSE(plain[0].HasHeader("X-Zell-Banner-Type"));
        EXPECT_EQ(plain[0].Header("X-Zell-QAID"), "qaid-1");
    }
    // Both are cleared for the second round: the log so that exactly one request is counted again,
    // the announcements so that Settle waits for the new answer.
    server.ClearLog();
    announced.clear();

    // An empty id shows up in two ways. The user agent keeps its slash and becomes "/" plus the
    // version, and the id header stays in the list without a value, which means it is not sent.
    app->qaid = "";
    // The empty group in the middle is dropped and not joined, giving "a_1,b_2" with a single
    // comma.
    ab->groups = {"a_1", "", "b_2"};
    banner->type = "wide";
    // The disabled type must leave no trace: neither its id 77 nor its version appears. The ids of
    // the other two are joined in the order of the types, 5 and 9 from the first and 12 from the
    // last.
    types->types = {std::make_shared<LiveEventType>("map", 108, "1.2.2", true, std::vector<std::uint32_t>{5, 9}),
                    std::make_shared<LiveEventType>("off", 101, "9", false, std::vector<std::uint32_t>{77}),
                    std::make_shared<LiveEventType>("postcard", 107, "2.0.0", true, std::vector<std::uint32_t>{12})};
    EXPECT_EQ(net->MasterConfigHeaders(), (Headers{{"user-agent", "/" + v},
                                                   {"X-Zell-QAID", std::nullopt},
                                                   {"X-Zell-Version", v},
                                                   {"X-Zell-Module-Version", "1.9.0"},
                                                   {"X-Zell-AB", "a_1,b_2"},
                                                   {"X-Zell-Cached", "5,9,12"},
                                                   {"X-Zell-Banner-Type", "wide"},
                                                   {"X-Zell-Submodule-Version", "map=1.2.2;postcard=2.0.0"}}));

    master->RequestMasterConfig();
    ASSERT_TRUE(Settle());
    const auto requests = server.RequestsTo(devserver::LiveopsService::kConfigPath);
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.Header("user-agent"), "/" + v);
    EXPECT_FALSE(r.HasHeader("X-Zell-QAID"));
    EXPECT_EQ(r.Header("X-Zell-Module-Version"), "1.9.0");
    EXPECT_EQ(r.Header("X-Zell-Cached"), "5,9,12");
    EXPECT_EQ(r.Header("X-Zell-Banner-Type"), "wide");
    EXPECT_EQ(r.Header("X-Zell-Submodule-Version"), "map=1.2.2;postcard=2.0.0");
    // Not part of the list from MasterConfigHeaders, so it is added further down and can be seen
    // only at the server.
    EXPECT_EQ(r.Header("connection"), "keep-alive");
}

TEST_F(MasterConfigRequests, AChangedAnswerIsStoredAndAnUnchangedOneIsNot) {
    master->RequestMasterConfig();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(announced.size(), 1u) << (analytics.capture->sent.empty() ? ""
                                                                        : analytics.capture->sent[0].params.dump());
    EXPECT_FALSE(announced[0].fromCache);
    EXPECT_TRUE(announced[0].changed);
    // The default route's list: the map placeholder first, then the other served events.
    ASSERT_TRUE(announced[0].config.Content && !announced[0].config.Content->empty());
    EXPECT_EQ(announced[0].config.Content->at(0).Meta.EventType, 108u);
    ASSERT_TRUE(fs::exists(CacheFile()));
    const auto written = fs::last_write_time(CacheFile());
    // Set back by an hour so that any rewrite shows, even where file times are too coarse to tell
    // two quick writes apart.
    fs::last_write_time(CacheFile(), written - std::chrono::hours(1));
    // Read back and not computed, because the file system may round the time it was given.
    const auto aged = fs::last_write_time(CacheFile());

    // A fresh component reads the cache, announces it, and meets the same answer again.
    master = std::make_unique<SubControllerMasterConfig>(net);
    master->Initialize(app);
    // The entry of the first controller goes, so index 0 below is the announcement made from the
    // cache.
    announced.clear();
    auto token = master->MasterConfigReceived.Add([this](const MasterConfig& c, bool fromCache, bool changed) {
        announced.push_back({c, fromCache, changed});
    });
    // Reading only loads the file; the second call announces what was loaded. Both work inside the
    // call, which is why the count is checked without running a frame.
    master->ReadCachedMasterConfig();
    master->RequestCachedMasterConfig();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].fromCache);
    EXPECT_FALSE(announced[0].changed);
    // The start of a session sends the request by itself. The answer equals the configuration read
    // from the cache, so it is announced a second time but with changed false.
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    ASSERT_TRUE(RunUntil([&] { return announced.size() == 2; }));
    EXPECT_FALSE(announced[1].fromCache);
    EXPECT_FALSE(announced[1].changed);
    // Two calls must hand out the same stored object and not a fresh copy each time.
    EXPECT_EQ(&*master->CurrentMasterConfig(), &*master->CurrentMasterConfig());
    EXPECT_EQ(fs::last_write_time(CacheFile()), aged) << "an unchanged answer leaves the file alone";
    EXPECT_TRUE(analytics.capture->sent.empty());
    // The handler was added with a local token and not through MakeController, so the test takes
    // it off itself.
    master->MasterConfigReceived.Remove(token);

    // Other session states send nothing.
    const auto before = server.RequestsTo(devserver::LiveopsService::kConfigPath).size();
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::merged);
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop);
    // Half a second of engine time, enough frames for a request that was wrongly queued to reach
    // the server's log before the counts are compared.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(server.RequestsTo(devserver::LiveopsService::kConfigPath).size(), before);
}

// Each row first puts a good configuration in force and then makes the next answer fail. A failure
// must give exactly one analytics event, no announcement and no cache file, and must leave the
// configuration as it was.
TEST_F(MasterConfigRequests, EveryFailureIsReportedAndKeepsTheCurrentConfiguration) {
    using Answer = devserver::LiveopsService::Answer;
    // A row without knobs changes only the kind of answer. A null reason means that the reason is
    // not checked, and a message equal to the bare parse prefix means that only the beginning is
    // compared.
    struct Case {
        const char* name;
        Answer answer;
        std::optional<devserver::Knobs> knobs;
        const char* event;
        const char* reason;
        std::string message;
    };
    const std::string parse = "response code: 200. parse exception: ";
    // The numbers sit just past their limits: the oversized body has 8388609 bytes, one more than
    // the limit named in its message, and the delay of 2500 ms outlasts the one-second time-out of
    // that row.
    const Case cases[] = {
        {"server failure with errors", Answer::FailedWithErrors, std::nullopt, "lo_download_error", "Backend",
         "maintenance, retry later"},
        {"server failure without errors", Answer::FailedWithoutErrors, std::nullopt, "lo_download_error", "Backend",
         "unknown server errors (empty)"},
        {"not a container", Answer::NotAContainer, std::nullopt, "game_handled_exception", "parse_error", parse},
        {"wrong root marker", Answer::WrongRootMarker, std::nullopt, "game_handled_exception", "parse_error",
         parse + "MasterConfigGeneratedContainer. DeserializeContent. wrong marker. has: 2, wait: 1"},
        {"oversized body", Answer::Normal, devserver::Knobs{.body = std::string((8u << 20) + 1, 'x')},
         "game_handled_exception", "parse_error", parse + "the answer is larger than 8388608 bytes"},
        {"http error", Answer::Normal, devserver::Knobs{.statuses = {404}}, "lo_download_error", nullptr, "404"},
        {"time-out", Answer::Normal, devserver::Knobs{.delayMs = 2500}, "lo_download_error", "TimeOut", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames run faster than real time here: only the time-out row gets a short time-out.
        settings->_timeoutConfig = std::string_view(c.name) == "time-out" ? 1 : 15;
        // A configuration in force before the failing answer.
        server.ClearKnobs();
        liveops->SetAnswer(Answer::Normal);
        master->RequestMasterConfig();
        ASSERT_TRUE(RunUntil([&] { return master->CurrentMasterConfig().has_value(); }));
        // A copy, because the check at the end would otherwise compare the live object with
        // itself.
        const MasterConfig before = *master->CurrentMasterConfig();
        // Removed so that a file found at the end can only have been written after this point.
        // When there is none, remove just returns false.
        fs::remove(CacheFile());
        announced.clear();
        analytics.capture->sent.clear();

        liveops->SetAnswer(c.answer);
        if (c.knobs) server.SetKnobs(devserver::LiveopsService::kConfigPath, *c.knobs);
        master->RequestMasterConfig();
        ASSERT_TRUE(RunUntil([&] { return !analytics.capture->sent.empty(); }));
        ASSERT_EQ(analytics.capture->sent.size(), 1u);
        const auto& sent = analytics.capture->sent[0];
        EXPECT_EQ(sent.id, c.event);
        if (c.reason) { EXPECT_EQ(sent.params["reason"], c.reason); }
        const std::string message = sent.params["message"];
        // The rest of a parse message comes from the reader and is left open here; rows with a
        // full text are compared exactly.
        if (c.message == parse) EXPECT_TRUE(message.starts_with(parse)) << message;
        else EXPECT_EQ(message, c.message);
        EXPECT_EQ(sent.params["object"], "config");
        // The two events name the address differently: a download error has it under "url"
        // together with a type, a handled exception under "source".
        if (sent.id == "lo_download_error") {
            EXPECT_EQ(sent.params["url"], server.Url(devserver::LiveopsService::kConfigPath));
            EXPECT_EQ(sent.params["lo_type"], "events.core");
        } else {
            EXPECT_EQ(sent.params["source"], server.Url(devserver::LiveopsService::kConfigPath));
        }
        EXPECT_TRUE(announced.empty());
        EXPECT_FALSE(fs::exists(CacheFile()));
        EXPECT_TRUE(MasterConfigExt::IsEquals(&before, &*master->CurrentMasterConfig()));
    }
}

TEST_F(MasterConfigRequests, AnUnwritableCacheIsReportedAndTheAnswerStillUsed) {
    // As a full disk stops the write.
    base::testing::FileSizeLimit full(16);
    // Without a limit in force the write would succeed and the test would prove nothing.
    ASSERT_TRUE(full.Active());
    master->RequestMasterConfig();
    ASSERT_TRUE(Settle());
    // Settle may have ended on the write report alone, so the announcement is awaited separately.
    ASSERT_TRUE(RunUntil([&] { return !announced.empty(); }));
    EXPECT_TRUE(announced[0].changed);
    EXPECT_TRUE(master->CurrentMasterConfig().has_value());
    ASSERT_EQ(analytics.capture->sent.size(), 1u);
    EXPECT_EQ(analytics.capture->sent[0].id, "game_handled_exception");
    // For a failed write the source is the name of the cache file and not the address the answer
    // came from.
    EXPECT_EQ(analytics.capture->sent[0].params["source"], "master_config");
    EXPECT_EQ(analytics.capture->sent[0].params["reason"], "write_exception");
    EXPECT_EQ(analytics.capture->sent[0].params["object"], "config");
}

// Sends one request of each kind with untouched settings. The list must match exactly, so each
// request sets its time-out once, and in the order the requests were made: 15 seconds for both API
// calls and 180 for the package.
TEST_F(MasterConfigRequests, RequestsTakeTheirTimeOutsFromTheSettings) {
    int answers = 0;
    net->RequestMasterConfig([&](bool, const auto&, const auto&, const auto&, const auto&) { ++answers; });
    net->RequestCdn([&](bool, const auto&, const auto&, const auto&, const auto&) { ++answers; });
    const std::string save = (PathFilesUtils::GetRootDirectoryDownloadable() / "packages-update" / "1_1_1").string();
    // The package is written straight to its path, so the folder has to exist before the request.
    fs::create_directories(fs::path(save).parent_path());
    net->RequestPackage(std::string("liveops/map/banner.bin"), server.BaseUrl() + "/cdn/", save,
                        [&](PackageCallbackReason, const Text&, const Text&, const std::string&) { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
    using Noted = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(*timeouts, (Noted{{server.Url(devserver::LiveopsService::kConfigPath), 15},
                                {server.Url(devserver::LiveopsService::kCdnPath), 15},
                                {server.BaseUrl() + "/cdn/liveops/map/banner.bin", 180}}));
}

TEST_F(MasterConfigRequests, APinnedServerClockDatesTheEvents) {
    const std::int64_t pinned = 1798761600 + 15 * 3600;  // 2027-01-01 15:00 UTC
    liveops->PinClock(pinned);
    master->RequestMasterConfig();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(announced.size(), 1u);
    const auto& meta = announced[0].config.Content->at(0).Meta;
    // The expected start is asked of the service for the same pinned moment, so the check does not
    // depend on the day the test runs.
    EXPECT_EQ(meta.StartConditions->at(1), devserver::LiveopsService::LocalYesterdayMidnight(pinned));
    EXPECT_EQ(meta.UpdatedAtUnix, meta.StartConditions->at(1));
    const auto& packages = *announced[0].config.Content->at(0).Packages;
    ASSERT_EQ(packages.size(), 4u);
    EXPECT_EQ(packages[0].Url, "liveops/map/banner.bin");
    // The listed size agrees with the 512 bytes that the package download test finds on disk.
    EXPECT_EQ(packages[0].SizeBytes, 512u);
    EXPECT_NE(packages[0].Crc, 0u);
}

TEST_F(MasterConfigRequests, OfflineTheFailureComesInsideTheCall) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    master->RequestMasterConfig();
    // No frame has run since the request, so the event can only have been sent inside the call.
    ASSERT_EQ(analytics.capture->sent.size(), 1u);
    const auto& sent = analytics.capture->sent[0];
    EXPECT_EQ(sent.id, "lo_download_error");
    EXPECT_EQ(sent.params["reason"], "NoInternet");
    EXPECT_EQ(sent.params["message"], "-1");
    // An id of zero stands for no request in flight; the failure must not leave one behind.
    EXPECT_EQ(net->MasterConfigRequestId(), 0u);
}

TEST_F(MasterConfigRequests, ASecondRequestDropsTheFirst) {
    // The delay keeps the first request open while the second is made; with an instant answer
    // there might be nothing left to drop.
    server.SetKnobs(devserver::LiveopsService::kConfigPath,
                    devserver::Knobs{.body = devserver::LiveopsService().MasterConfigBody(1800000000), .delayMs = 200});
    int calls = 0;
    net->RequestMasterConfig([&](bool, const auto&, const auto&, const auto&, const auto&) { ++calls; });
    const auto first = net->MasterConfigRequestId();
    // The callbacks add different amounts so that the sum tells them apart: 10 means only the
    // second ran, 1 only the first, and 11 both.
    net->RequestMasterConfig([&](bool, const auto&, const auto&, const auto&, const auto&) { calls += 10; });
    EXPECT_NE(net->MasterConfigRequestId(), first);
    ASSERT_TRUE(RunUntil([&] { return calls != 0; }));
    // A further second of engine time for a late callback of the dropped request, which would
    // raise the sum to 11.
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(net->MasterConfigRequestId(), 0u);
}

// Tries both ways into a request, the direct call and the session start, and then an empty type
// list. With no enabled type nothing is sent, reported or announced.
TEST_F(MasterConfigRequests, WithEveryTypeDisabledNothingLeaves) {
    types->types = {std::make_shared<LiveEventType>("map", 108, "1.2.2", false)};
    master->RequestMasterConfig();
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    types->types.clear();
    master->RequestMasterConfig();
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(analytics.capture->sent.empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(MasterConfigRequests, CachedFileFailuresAreReportedAndStartUpGoesOn) {
    PathFilesUtils::Error error;
    // Three bytes are no container, so the file can be read but not parsed. That separates this
    // case from a missing file, which is not reported at all.
    ASSERT_TRUE(PathFilesUtils::TrySaveFileDownloadable("master_config", {1, 2, 3}, error));
    master->ReadCachedMasterConfig();
    // With nothing loaded there is nothing to announce, and the call adds no second report to the
    // one from reading.
    master->RequestCachedMasterConfig();
    EXPECT_FALSE(master->CurrentMasterConfig().has_value());
    EXPECT_TRUE(announced.empty());
    ASSERT_EQ(analytics.capture->sent.size(), 1u);
    EXPECT_EQ(analytics.capture->sent[0].params["source"], "master_config");
    EXPECT_EQ(analytics.capture->sent[0].params["reason"], "parse_error");
    EXPECT_EQ(analytics.capture->sent[0].params["object"], "cached_config");
    master->RemoveCachedMasterConfig();
    EXPECT_FALSE(fs::exists(CacheFile()));
    analytics.capture->sent.clear();
    master->ReadCachedMasterConfig();  // no file: nothing happens
    EXPECT_TRUE(analytics.capture->sent.empty());
}

// Damage in the cached file's place would be neither read nor replaced: it is taken away, and the
// next answer is cached in its place.
TEST_F(MasterConfigRequests, ADamagedCachedFileIsReplacedByTheNextAnswer) {
    for (const auto damage : engine::testing::kCacheDamages) {
        SCOPED_TRACE(engine::testing::NameOf(damage));
        // The read limit is passed along so that a damage which depends on size can be made larger
        // than what a read accepts.
        ASSERT_TRUE(engine::testing::MakeDamaged(CacheFile(), damage, base::File::kDefaultReadLimit));
        announced.clear();
        analytics.capture->sent.clear();
        master->ReadCachedMasterConfig();
        EXPECT_FALSE(master->CurrentMasterConfig().has_value());
        master->RequestMasterConfig();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(RunUntil([&] { return !announced.empty(); }));
        EXPECT_TRUE(announced[0].changed);
        EXPECT_TRUE(analytics.capture->sent.empty()) << "nothing failed";
        // Mere existence would not do, since something other than a plain file could still be
        // sitting at that path.
        ASSERT_TRUE(fs::is_regular_file(CacheFile()));
        Bytes bytes;
        PathFilesUtils::Error error;
        ASSERT_TRUE(PathFilesUtils::TryGetFileBytesDownloadable("master_config", bytes, error));
        // Decoded from the bytes on disk, which shows that the stored file is complete and holds
        // the same configuration as the one in force.
        const MasterConfig cached = MasterConfigGeneratedContainer::DeserializeContainer(bytes);
        EXPECT_TRUE(MasterConfigExt::IsEquals(&*master->CurrentMasterConfig(), &cached));
        // The controller now holds a configuration, so the next damage needs a new one: otherwise
        // the check for an empty start would fail and the same answer would count as unchanged.
        MakeController();
    }
}

TEST_F(MasterConfigRequests, CdnListNamesTheServersOwnCdn) {
    std::optional<Bytes> body;
    bool answered = false;
    // On success both texts are absent, not empty. The body is copied out and decoded after the
    // wait, so a decoding failure shows up in the test and not inside the callback.
    net->RequestCdn(
        [&](bool success, const std::optional<Bytes>& data, const Text& reason, const Text& error, const std::string&) {
            answered = true;
            EXPECT_TRUE(success);
            EXPECT_FALSE(reason.has_value());
            EXPECT_FALSE(error.has_value());
            body = data;
        });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_TRUE(body.has_value());
    const CdnResponse cdn = CdnResponseGeneratedContainer::DeserializeContainer(*body);
    ASSERT_TRUE(cdn.Success);
    ASSERT_TRUE(cdn.Content.Api && cdn.Content.Api->size() == 1u);
    EXPECT_EQ(cdn.Content.Api->at(0), server.BaseUrl() + "/cdn/");
}

TEST_F(MasterConfigRequests, AnOversizedCdnListReadsAsNoContainer) {
    // A list from CdnBody followed by as many filler bytes as the cap allows in total, so the
    // whole is over the cap by the length of the list.
    server.SetKnobs(devserver::LiveopsService::kCdnPath,
                    devserver::Knobs{.body = devserver::LiveopsService::CdnBody("https://cdn.example/") +
                                             std::string(SubControllerNetwork::MaxCdnBytes, 'x')});
    std::optional<Bytes> body;
    bool answered = false;
    net->RequestCdn([&](bool success, const std::optional<Bytes>& data, const Text&, const Text&, const std::string&) {
        answered = true;
        // The transfer itself succeeds; it is the reading of the delivered bytes that fails. The
        // variant used below returns false for that and does not throw.
        EXPECT_TRUE(success);
        body = data;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_TRUE(body.has_value());
    std::optional<CdnResponse> cdn;
    std::optional<base::Error> failure;
    EXPECT_FALSE(CdnResponseGeneratedContainer::DeserializeContainerSafe(*body, cdn, failure));
}

// The live events' requests hold what a server sends to the cap of its kind: the master
// configuration and the CDN list an API answer's, a package a file download's. A length declared
// past the cap is refused at the headers, a body without one is cut at the cap, and either fails
// as a transfer does after the queue's retries; a package body past what the package may be still
// lands in its file only up to that length.
TEST_F(MasterConfigRequests, EachRequestHoldsItsAnswerToTheCapOfItsKind) {
    using Body = engine::testing::OversizedAnswerServer::Body;
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    // Tolerances for the byte counts. The server counts what it has sent, and buffers on the way
    // can hold data the client never took, so the count may pass a cap by some margin.
    constexpr std::uint64_t kPiece = std::uint64_t{64} << 10;
    constexpr std::uint64_t kInTransit = std::uint64_t{16} << 20;
    constexpr std::uint64_t kAnswer = engine::DownloadHandlerBuffer::kAnswerMaxBytes;
    constexpr std::uint64_t kFile = engine::DownloadHandlerFile::kDefaultMaxBytes;
    engine::testing::OversizedAnswerServer hostile;
    ASSERT_TRUE(hostile.IsRunning());
    const std::string save = (PathFilesUtils::GetRootDirectoryDownloadable() / "packages-update" / "1_1_1").string();
    fs::create_directories(fs::path(save).parent_path());
    // Frames run faster than real time here: no time-out may end the retries first.
    settings->_timeoutConfig = 0;
    settings->_timeoutPackage = 0;
    enum class Request { MasterConfig, Cdn, Package };
    // The last two fields are the body's length at the server and the point where the client
    // should stop. The declared rows mostly use the cap plus one, the smallest length that has to
    // be refused.
    struct Case {
        const char* name;
        Request request;
        Body body;
        std::uint64_t bytes;
        std::uint64_t cut;  // 0: refused at the headers
    };
    const Case cases[] = {
        {"master configuration, chunked", Request::MasterConfig, Body::Chunked, kGiB, kAnswer},
        {"master configuration, declared", Request::MasterConfig, Body::Declared, kAnswer + 1, 0},
        {"CDN list, chunked", Request::Cdn, Body::Chunked, kGiB, kAnswer},
        {"CDN list, declared", Request::Cdn, Body::Declared, kAnswer + 1, 0},
        {"CDN list, declared beside chunked", Request::Cdn, Body::ChunkedAndDeclared, kGiB, 0},
        {"package, declared", Request::Package, Body::Declared, kFile + 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index makes the path its own, such as "/1/answer" for the second row, so
        // request and byte counts of different rows do not mix. This needs the loop variable to be
        // a reference into the array.
        const std::string path = std::string("/") + std::to_string(&c - cases) + "/answer";
        hostile.Answer(path, c.body, c.bytes);
        std::optional<bool> success;
        Text reason, error;
        const auto onAnswer = [&](bool ok, const std::optional<Bytes>&, const Text& r, const Text& e,
                                  const std::string&) {
            success = ok;
            reason = r;
            error = e;
        };
        if (c.request == Request::MasterConfig) {
            settings->_configUrlRelease = hostile.Url(path);
            net->RequestMasterConfig(onAnswer);
        } else if (c.request == Request::Cdn) {
            settings->_cdnUrlRelease = hostile.Url(path);
            net->RequestCdn(onAnswer);
        } else {
            net->RequestPackage(path, hostile.BaseUrl(), save,
                                [&](PackageCallbackReason r, const Text& text, const Text& e, const std::string&) {
                                    success = r == PackageCallbackReason::Success;
                                    reason = text;
                                    error = e;
                                });
        }
        ASSERT_TRUE(RunUntil([&] { return success.has_value(); }));
        // The callback can come while the server is still sending; its counters are final only
        // once it is idle.
        ASSERT_TRUE(hostile.WaitUntilIdle());
        EXPECT_FALSE(*success);
        // The status was 200 every time, yet the request fails, so the error text repeats the
        // status while the reason names the used-up retries. Six requests are the first one and
        // five retries.
        EXPECT_EQ(reason, "MaxRetryAttemptsAchieved");
        EXPECT_EQ(error, "200");
        EXPECT_EQ(hostile.Requests(path), 6u);
        const std::uint64_t most = hostile.MostSentInOne(path);
        if (c.cut == 0) {
            EXPECT_LT(most, kInTransit);
        } else {
            // The lower bound shows that the client really read up to the cap and did not give up
            // early; the upper one shows that it stopped there and did not take the whole
            // gigabyte.
            EXPECT_GT(most, c.cut - kPiece);
            EXPECT_LT(most, c.cut + kInTransit);
        }
    }

    // Far more than the package may be, in chunks: the file holds one byte past its size.
    hostile.Answer("/long-package", Body::Chunked, std::uint64_t{4} << 20);
    std::optional<PackageCallbackReason> got;
    // The last argument limits the bytes written. For a package of 512 bytes, 513 is enough to
    // show by length alone that the body was too long, and the transfer still counts as a success.
    net->RequestPackage(
        std::string("/long-package"), hostile.BaseUrl(), save,
        [&](PackageCallbackReason r, const Text&, const Text&, const std::string&) { got = r; }, 513);
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, PackageCallbackReason::Success);
    EXPECT_EQ(fs::file_size(save), 513u);
}

TEST(PackageUrls, JoinAsUrlsAndRefuseHostilePaths) {
    // An absent url means that JoinPackageUrl must refuse the pair.
    struct Case {
        const char* base;
        const char* path;
        std::optional<std::string> url;
    };
    // Plain http passes for the loopback host but not for a named one. A percent sign in the path
    // is escaped, so "%" becomes "%25", while in the query "%2F" stays as it is and only the
    // malformed "%zz" becomes "%25zz". The fragment is cut before the query is looked for, so a
    // question mark after "#" starts no query.
    const Case cases[] = {
        {"https://cdn.example/", "liveops/a.bin", "https://cdn.example/liveops/a.bin"},
        {"https://cdn.example/root", "/liveops/a.bin", "https://cdn.example/root/liveops/a.bin"},
        {"http://127.0.0.1:8080/cdn/", "a b%.bin", "http://127.0.0.1:8080/cdn/a%20b%25.bin"},
        {"http://cdn.example/", "a.bin", std::nullopt},
        {"ftp://cdn.example/", "a.bin", std::nullopt},
        {"https://cdn.example/", "https://evil.example/a.bin", std::nullopt},
        {"https://cdn.example/", "javascript:alert", std::nullopt},
        {"https://cdn.example/", "//evil.example/a.bin", std::nullopt},
        {"https://cdn.example/", "a/../../b", std::nullopt},
        {"https://cdn.example/", "./a", std::nullopt},
        {"https://cdn.example/", "a\\b", std::nullopt},
        // Signed addresses: the query goes on as it came, escapes and all; a fragment is not sent.
        {"https://cdn.example/", "a?x=1", "https://cdn.example/a?x=1"},
        {"https://cdn.example/", "/l/a.bin?Expires=17&Signature=ab%2Fc~d&Key-Pair-Id=K1",
         "https://cdn.example/l/a.bin?Expires=17&Signature=ab%2Fc~d&Key-Pair-Id=K1"},
        {"https://cdn.example/", "a?x=1 2&y=%zz\\", "https://cdn.example/a?x=1%202&y=%25zz%5C"},
        {"https://cdn.example/", "a?", "https://cdn.example/a"},
        {"https://cdn.example/", "a#frag", "https://cdn.example/a"},
        {"https://cdn.example/", "a#frag?x=1", "https://cdn.example/a"},
        {"https://cdn.example/", "a b?c d", "https://cdn.example/a%20b?c%20d"},
        // The path before the query still follows the path rules.
        {"https://cdn.example/", "?x=1", std::nullopt},
        {"https://cdn.example/", "a/../../b?x=1", std::nullopt},
        {"https://cdn.example/", "https://evil.example/a?x=1", std::nullopt},
        {"https://cdn.example/", "//evil.example/a?x=1", std::nullopt},
        {"https://cdn.example/", "a\\b?x", std::nullopt},
        {"https://cdn.example/?k=1", "a.bin", std::nullopt},
        {"https://cdn.example/", std::string_view("a\0b", 3).data(), "https://cdn.example/a"},
        {"https://cdn.example/", "", std::nullopt},
        {"https://cdn.example/", "/", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.path);
        EXPECT_EQ(SubControllerNetwork::JoinPackageUrl(c.base, c.path), c.url);
    }
    // These two need an explicit length. The table holds C strings, where the path ends at the
    // zero byte and reads as plain "a"; here the byte is part of the path or the query, and either
    // is refused.
    EXPECT_EQ(SubControllerNetwork::JoinPackageUrl("https://cdn.example/", std::string_view("a\0b", 3)), std::nullopt);
    EXPECT_EQ(SubControllerNetwork::JoinPackageUrl("https://cdn.example/", std::string_view("a?x\0y", 5)),
              std::nullopt);
}

TEST_F(MasterConfigRequests, PackagesDownloadAndRefusedAddressesSendNothing) {
    const std::string save = (PathFilesUtils::GetRootDirectoryDownloadable() / "packages-update" / "1_1_1").string();
    fs::create_directories(fs::path(save).parent_path());
    std::optional<PackageCallbackReason> got;
    std::string url;
    // The path begins with a slash and the base ends without one, and the joined URL must have
    // exactly one between them. The callback gets that joined URL.
    const auto id = net->RequestPackage(std::string("/liveops/map/banner.bin"), server.BaseUrl() + "/cdn", save,
                                        [&](PackageCallbackReason r, const Text&, const Text&, const std::string& u) {
                                            got = r;
                                            url = u;
                                        });
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, PackageCallbackReason::Success);
    EXPECT_EQ(url, server.BaseUrl() + "/cdn/liveops/map/banner.bin");
    EXPECT_EQ(fs::file_size(save), 512u);

    server.ClearLog();
    // A signed address with its query downloads like any other.
    got.reset();
    // The id is compared in the same statement that sends the request: a value other than zero
    // means it was accepted.
    EXPECT_NE(net->RequestPackage(std::string("/liveops/map/banner.bin?Expires=17&Signature=ab%2Fc"),
                                  server.BaseUrl() + "/cdn", save,
                                  [&](PackageCallbackReason r, const Text&, const Text&, const std::string& u) {
                                      got = r;
                                      url = u;
                                  }),
              0u);
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, PackageCallbackReason::Success);
    EXPECT_EQ(url, server.BaseUrl() + "/cdn/liveops/map/banner.bin?Expires=17&Signature=ab%2Fc");
    ASSERT_EQ(server.Requests().size(), 1u);
    // The server logs the path without its query, so the signed request looks the same as the
    // plain one above.
    EXPECT_EQ(server.Requests()[0].path, "/cdn/liveops/map/banner.bin");

    server.ClearLog();
    // One example for each rule: climbing out of the base, a full address in place of a path, an
    // empty path before a query, and a parent step before a query.
    for (const char* hostile : {"../../etc/passwd", "https://evil.example/x", "?b", "/..?d"}) {
        SCOPED_TRACE(hostile);
        std::optional<PackageCallbackReason> refused;
        Text reason;
        // A refused path gives id 0, and its callback runs before the call returns. The locals it
        // writes to are therefore still alive, and the checks need no frame.
        EXPECT_EQ(net->RequestPackage(std::string(hostile), server.BaseUrl() + "/cdn/", save,
                                      [&](PackageCallbackReason r, const Text& text, const Text&, const std::string&) {
                                          refused = r;
                                          reason = text;
                                      }),
                  0u);
        EXPECT_EQ(refused, PackageCallbackReason::Error) << "called back inside the call";
        EXPECT_EQ(reason, "invalid package url");
    }
    // Some frames first, so that a request queued in spite of the refusal would have reached the
    // log.
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(server.Requests().empty());
}

// Asks for the configuration at noon UTC on thirty days in a row. The first event must always have
// opened the day before and last 14 days, so it is running at each of these moments.
TEST(LiveopsServiceDates, EveryDayMeetsARunningEventWhoseIdMovesEachPeriod) {
    devserver::LiveopsService service;
    ASSERT_FALSE(service.Templates().empty());
    std::set<std::uint32_t> ids;
    const std::int64_t start = 1767225600;  // 2026-01-01 00:00 UTC
    for (int day = 0; day < 30; ++day) {
        const std::int64_t now = start + day * 86400 + 12 * 3600;
        const std::string body = service.MasterConfigBody(now);
        const auto config =
            MasterConfigGeneratedContainer::DeserializeContainer(std::vector<std::uint8_t>(body.begin(), body.end()));
        ASSERT_TRUE(config.Success && config.Content && !config.Content->empty());
        const auto& meta = config.Content->at(0).Meta;
        const std::int64_t opens = meta.StartConditions->at(1);
        EXPECT_EQ(opens, devserver::LiveopsService::LocalYesterdayMidnight(now));
        // The start has to fall on a whole day: 86400 seconds make a day, so no remainder may be
        // left.
        EXPECT_EQ(opens % 86400, 0);
        EXPECT_EQ(meta.DurationSec, 14u * 86400u);
        ids.insert(meta.EventId);
        EXPECT_EQ(config.Content->at(0).Packages->size(), 4u);
    }
    // The set keeps each id once. At least two show that the id moves within the thirty days, and
    // at most three that it stays the same for many days and does not change daily.
    EXPECT_GE(ids.size(), 2u);
    EXPECT_LE(ids.size(), 3u);
}

}  // namespace
}  // namespace events_core
