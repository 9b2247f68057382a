/*
 * Drives a CoordController against a local DevServer and checks when it asks for the list of
 * content servers, what it accepts, what it saves and when it tries again. Each test prepares the
 * network state, the canned answer or the cache folder, calls Make to start a controller and then
 * steps engine frames. Waits between attempts run on the frame delta, so minutes pass without real
 * waiting, while answers need real time and are awaited with RunUntil. The server's request log
 * and the updates counter show whether a request or event was repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Coord/CoordController.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qgas/RequestHelper.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "tools/devserver/DevServer.hpp"

namespace qgas {
namespace {

using testing::Bytes;
using testing::CoordAnswer;
namespace fs = std::filesystem;

// Builds the bytes of a saved list. The cache file holds just the content record, not the whole
// answer with Errors and Success that CoordAnswer encodes, so the two helpers are not
// interchangeable.
Bytes SavedCoord(std::vector<std::string> cdns) {
    CoordContentResponseModelV2 content;
    content.Cdns = std::move(cdns);
    Bytes bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(QGASFacade().TrySerialize(content, bytes, error));
    return bytes;
}

class QGASCoordTest : public testing::EngineTest {
protected:
    // The base fixture comes first because it resets the engine and sets the profile folder. No
    // controller is built here, so a test can still replace the queue or link, change reachability
    // or write cache files before it calls Make.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        queue = std::make_shared<network::QNetwork>(7);
        link = std::make_shared<QGASServerLink>();
        link->SetLink(server.Url("/qgas/api/v2/"));
        link->SetTimeout(0);
        headers = std::make_shared<testing::FakeHeadersProvider>();
        helper = RequestHelper::Create();
    }
    // The controller goes before the cache and queue it was given, and these go before the base
    // fixture resets the engine and deletes the profile folder.
    void TearDown() override {
        coord.reset();
        cache.reset();
        queue.reset();
        EngineTest::TearDown();
    }

    // Starts a fresh controller on the current queue and link; the returned reference is valid
    // until coord is reset or Make runs again. The cache is created on the first call and then
    // reused, so files a test wrote earlier are already in place. The subscription follows
    // construction, so updates leaves out anything that happens inside the constructor, such as
    // loading a saved list.
    CoordController& Make() {
        if (!cache) cache = std::make_shared<CacheController>(std::make_shared<core::EngineJsonProvider>());
        coord = std::make_unique<CoordController>(queue, link, cache, std::make_shared<InternetStateProvider>(), helper,
                                                  headers);
        updates = 0;
        connection = coord->OnCDNsUpdated.Connect([this] { ++updates; });
        return *coord;
    }

    std::vector<devserver::LoggedRequest> CoordRequests() const { return server.RequestsTo("/qgas/api/v2/coord"); }
    std::string CdnBase() const { return server.Url("/cdn/qgas"); }

    static void Offline() { engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable); }
    static void Online() {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<QGASServerLink> link;
    std::shared_ptr<testing::FakeHeadersProvider> headers;
    engine::Ref<RequestHelper> helper;
    std::shared_ptr<CacheController> cache;
    std::unique_ptr<CoordController> coord;
    base::ScopedConnection connection;
    int updates = 0;
};

TEST_F(QGASCoordTest, FirstStartAsksAtTopPriorityWithTheFourHeadersAndSavesTheList) {
    // One slot, taken by a slow request, and a waiting request of lower priority: the
    // coordinator's request overtakes it.
    queue = std::make_shared<network::QNetwork>(1);
    // The 300 ms delay holds the single slot while /other and then the coordinator's request queue
    // up behind it.
    server.SetKnobs("/slow", {.body = "x", .delayMs = 300});
    server.SetKnobs("/other", {.body = "x"});
    const auto& buffers = network::QNetworkDownloadHandlerProviders::BufferHandlerProvider();
    queue->Get(network::QNetworkRequestModel(server.Url("/slow"), buffers, 5));
    queue->Get(network::QNetworkRequestModel(server.Url("/other"), buffers, 2147483646));

    auto& c = Make();
    EXPECT_FALSE(c.HasCDNs());
    ASSERT_TRUE(RunUntil([&] { return c.HasCDNs(); }));
    // /other is sent last, so waiting for it puts all three requests in the log before their order
    // is checked.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/other").size() == 1; }));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, "/qgas/api/v2/coord");
    const auto& sent = requests[1];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Header("keep-alive"), "timeout=600, max=1000");
    EXPECT_EQ(sent.Header("connection"), "keep-alive");
    EXPECT_EQ(sent.Header("user-agent"), "qaid-1/1.0.0");
    EXPECT_EQ(sent.Header("Content-Type"), "application/octet-stream");
    for (const auto& [name, value] : sent.headers) EXPECT_FALSE(name.starts_with("x-zell")) << name;

    EXPECT_EQ(*c.CDNs(), (std::vector<std::string>{CdnBase()}));
    EXPECT_EQ(updates, 1);
    std::optional<CoordContentResponseModelV2> saved;
    std::optional<base::Error> error;
    ASSERT_TRUE(QGASFacade().TryDeserialize(testing::ReadBytes(CacheFolder() / "coord"), saved, error));
    EXPECT_EQ(saved->Cdns, (std::vector<std::string>{CdnBase()}));
    // A success ends the chain: no further requests.
    for (int i = 0; i < 100; ++i) Frame(10.0f);
    // The loop steps 100 frames of 10 s, 1000 s in all, which is longer than the default waits of
    // 30, 60, 120, 240 and 300 s put together (750 s).
    EXPECT_EQ(CoordRequests().size(), 1u);
}

TEST_F(QGASCoordTest, FailedAttemptsWaitTheDelaysThenRepeatTheLast) {
    Offline();
    auto& c = Make();
    EXPECT_EQ(c.RequestCoordCooldownIndex(), 1) << "the first attempt fails at once";
    // An attempt is recognised by a change of the cooldown index, which therefore has to keep
    // changing after the delay has stopped growing. Attempts fall at 0, 30, 90, 210, 450, 750,
    // 1050 and 1350 s; the next would come at 1650 s, so 1400 one-second frames give exactly seven
    // waits.
    std::vector<int> attemptTimes{0};
    int lastIndex = c.RequestCoordCooldownIndex();
    for (int second = 1; second <= 1400; ++second) {
        Frame(1.0f);
        if (c.RequestCoordCooldownIndex() != lastIndex) {
            lastIndex = c.RequestCoordCooldownIndex();
            attemptTimes.push_back(second);
        }
    }
    std::vector<int> waits;
    for (std::size_t i = 1; i < attemptTimes.size(); ++i) waits.push_back(attemptTimes[i] - attemptTimes[i - 1]);
    EXPECT_EQ(waits, (std::vector<int>{30, 60, 120, 240, 300, 300, 300}));
    EXPECT_TRUE(CoordRequests().empty());
    EXPECT_TRUE(Reports().empty()) << "offline attempts are not reported";
}

TEST_F(QGASCoordTest, FailingAnswersAreRetriedAfterTheDelays) {
    struct Case {
        const char* name;
        devserver::Knobs knobs;
    };
    const std::vector<Case> cases{
        {"server error", {.statuses = {500}, .body = ""}},
        {"empty body", {.body = ""}},
        {"garbage body", {.body = "not a container"}},
        {"empty list", {.body = CoordAnswer({})}},
        {"only hosts that may not be used", {.body = CoordAnswer({"http://cdn.example", "ftp://x"})}},
    };
    // The cases share one server and one cache folder, so each clears the log and builds its own
    // link and controller.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearLog();
        server.SetKnobs("/qgas/api/v2/coord", c.knobs);
        link = std::make_shared<QGASServerLink>();
        link->SetLink(server.Url("/qgas/api/v2/"));
        link->SetTimeout(0);
        auto& coordinator = Make();
        ASSERT_TRUE(RunUntil([&] { return !coordinator.IsRequestInFlight(); }));
        EXPECT_FALSE(coordinator.HasCDNs());
        EXPECT_EQ(coordinator.RequestCoordCooldownIndex(), 1);
        EXPECT_FLOAT_EQ(coordinator.RequestCoordCooldown(), 30.0f);
        EXPECT_EQ(updates, 0);
        EXPECT_FALSE(fs::exists(CacheFolder() / "coord"));
        // Counted after the first attempt has ended, so the checks below hold however many
        // requests that attempt made.
        const auto before = CoordRequests().size();
        // RunUntil stops as soon as the request has ended, so the full 30 s are still to run: 29 s
        // leave one second, and the next frame uses it up.
        Frame(29.0f);
        EXPECT_EQ(CoordRequests().size(), before);
        Frame(1.0f);
        EXPECT_TRUE(coordinator.IsRequestInFlight());
        ASSERT_TRUE(RunUntil([&] { return CoordRequests().size() > before; }));
        // The retry may still be running here; dropping the controller keeps it out of the next
        // case, which changes the server's answer.
        coord.reset();
    }
}

TEST_F(QGASCoordTest, SavedListIsUsableAtOnceAndStillRefreshed) {
    testing::WriteBytes(CacheFolder() / "coord", SavedCoord({"https://a.example", "https://b.example"}));
    testing::WriteBytes(CacheFolder() / "migrated_to_binary.qvm", {});
    auto& c = Make();
    ASSERT_TRUE(c.HasCDNs());
    EXPECT_EQ(*c.CDNs(), (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_TRUE(c.IsRequestInFlight());
    // Loading from disk left updates at 0, so the first counted event belongs to the server's
    // answer, which replaces the saved list instead of adding to it.
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_EQ(*c.CDNs(), (std::vector<std::string>{CdnBase()}));
    EXPECT_EQ(CoordRequests().size(), 1u);
}

TEST_F(QGASCoordTest, CorruptSavedListIsReportedAndDeleted) {
    // The hex escape ends after 01 because 'g' is not a hex digit; text starting with a to f would
    // be swallowed by it.
    testing::WriteBytes(CacheFolder() / "coord", testing::BytesOf("\x01garbage"));
    testing::WriteBytes(CacheFolder() / "migrated_to_binary.qvm", {});
    // The answer is held back for 200 ms while Settle takes roughly 20 ms, so the single report
    // expected below comes from the bad file and not from the empty body.
    server.SetKnobs("/qgas/api/v2/coord", {.body = "", .delayMs = 200});
    auto& c = Make();
    EXPECT_FALSE(c.HasCDNs());
    EXPECT_FALSE(fs::exists(CacheFolder() / "coord"));
    Settle();
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("reason", ""), "parse_error");
    EXPECT_EQ(reports[0].value("object", ""), "coord");
    EXPECT_FALSE(reports[0].value("message", "").empty());
    EXPECT_FALSE(c.HasCDNs()) << "nothing until the service answers with a list";
}

TEST_F(QGASCoordTest, SavedHostsThatMayNotBeUsedAreDropped) {
    testing::WriteBytes(CacheFolder() / "coord",
                        SavedCoord({"http://plain.example", "https://ok.example", "http://127.0.0.1:8/x", ""}));
    testing::WriteBytes(CacheFolder() / "migrated_to_binary.qvm", {});
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({"javascript:x", "https://fresh.example"})});
    auto& c = Make();
    EXPECT_EQ(*c.CDNs(), (std::vector<std::string>{"https://ok.example", "http://127.0.0.1:8/x"}));
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_EQ(*c.CDNs(), (std::vector<std::string>{"https://fresh.example"}));
}

TEST_F(QGASCoordTest, RestartsDuringAWaitOrAFlightMakeNoExtraRequests) {
    Offline();
    auto& c = Make();
    ASSERT_EQ(c.RequestCoordCooldownIndex(), 1);
    // Uses 10 s of the first 30 s wait, so 20 s are left when the network comes back.
    Frame(10.0f);
    Online();
    // The delay keeps the request in flight while the repeated calls below are made.
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({"https://a.example"}), .delayMs = 300});
    // What the resource requests do when they find the list empty.
    c.SetRequestCoordCooldownIndex(0);
    c.RequestCoordUntilGot();
    // The request starts at once instead of waiting out the remaining 20 s.
    ASSERT_TRUE(c.IsRequestInFlight());
    c.RequestCoordUntilGot();
    c.ResetRequestCoordCooldown();
    ASSERT_TRUE(RunUntil([&] { return c.HasCDNs(); }));
    // 60 s outlast what was left of the old wait, so a second chain still running would show up as
    // another request.
    for (int i = 0; i < 60; ++i) Frame(1.0f);
    EXPECT_EQ(CoordRequests().size(), 1u);
    EXPECT_EQ(updates, 1);

    // The list is emptied at once, so callers have no servers until the new answer arrives.
    c.RefreshCDNs();
    EXPECT_FALSE(c.HasCDNs());
    ASSERT_TRUE(RunUntil([&] { return c.HasCDNs(); }));
    EXPECT_EQ(CoordRequests().size(), 2u);
}

}  // namespace
}  // namespace qgas
