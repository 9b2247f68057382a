/*
 * Runs ResourceRequests against a local HTTP server and checks both sides of a request: what the
 * server logs and what the caller's callbacks get. SetUp builds the parts that are handed in, and
 * Make adds the coordinator and the object under test, kept in `requests`. A test sets the
 * server's answers before the step that asks for them, submits ids, then steps frames until a
 * callback has come or RequestsInProcess is 0. Results gather in an Outcome held by reference, so
 * it has to live as long as callbacks can come. The cache folder and the server's log then show
 * what was stored and asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qgas/Requests/ResourceRequests.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "tools/devserver/DevServer.hpp"

namespace qgas {
namespace {

using testing::Bytes;
using testing::BytesOf;
using testing::CoordAnswer;
using testing::Encode;
namespace fs = std::filesystem;

// Gives the checksum that a content entry announces for a body. An entry with Crc("good") accepts
// a download of "good" and turns down one of "corrupted".
std::uint32_t Crc(const std::string& text) {
    const Bytes bytes = BytesOf(text);
    return core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(bytes));
}

// Encodes a well-formed answer even for an empty list. That is a different case from an empty
// body: the answer is understood, and ids it leaves out are judged by whether they were sent with
// an ETag.
std::string ContentAnswer(std::vector<ResourceResponseModel> entries) {
    ResourcesResponseModelV2 answer;
    answer.Value = std::move(entries);
    return Encode(answer);
}

// What one caller saw.
struct Outcome {
    // One map per OnSuccess call, so the size counts calls and not resources.
    std::vector<ResourceBytes> successes;
    // One inner list per OnFailed call: {{"first", "third"}} is a single call with two ids, while
    // {{"first"}, {"third"}} would be two calls.
    std::vector<std::vector<std::string>> failures;
    // Set when OnFailed ran before RequestResource had returned to its caller.
    bool failedInCall = false;
};

class QGASResourceRequestsTest : public testing::EngineTest {
protected:
    static constexpr const char* kContent = "/qgas/api/v2/content";

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        queue = std::make_shared<network::QNetwork>(7);
        link = std::make_shared<QGASServerLink>();
        link->SetLink(server.Url("/qgas/api/v2/"));
        // With 0 a request on the wait list does not expire. The time-out test sets its own value
        // on the same link object.
        link->SetTimeout(0);
        headers = std::make_shared<testing::FakeHeadersProvider>();
        helper = RequestHelper::Create();
        cache = std::make_shared<CacheController>(std::make_shared<core::EngineJsonProvider>());
    }
    // The requests go first, since they were given the coordinator, cache and queue, and those go
    // before the engine is torn down. The server is a plain member and outlives them all.
    void TearDown() override {
        requests.reset();
        coord.reset();
        cache.reset();
        queue.reset();
        EngineTest::TearDown();
    }

    // Coordinator and requests; waits for the coordinator's list unless told not to.
    ResourceRequests& Make(int queueSize = 4, bool waitForHosts = true) {
        // The coordinator comes first because the requests take it in their init data. A test that
        // calls this twice resets `requests` beforehand, so that the former requests do not run
        // beside the new coordinator.
        coord = std::make_shared<CoordController>(queue, link, cache, std::make_shared<InternetStateProvider>(), helper,
                                                  headers);
        requests = std::make_unique<ResourceRequests>(ResourceRequests::InitData{
            link, cache, headers, queue, helper, coord, std::make_shared<InternetStateProvider>(), queueSize});
        // A request made before a host is known goes to the wait list, so a test that counts used
        // slots or posts needs the list first. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        if (waitForHosts) {
            EXPECT_TRUE(RunUntil([&] { return coord->HasCDNs(); }));
        }
        return *requests;
    }

    // Gives an address to list in a coordinator answer. With Host("a") listed, the entry path
    // first.bin is asked for at /cdn/a/first.bin.
    std::string Host(const std::string& name) const { return server.Url("/cdn/" + name); }
    void ServeCdn(const std::string& host, const std::string& url, const std::string& body,
                  devserver::Knobs knobs = {}) {
        // The body is put into the caller's knobs, so a status given with them is kept: "x" with
        // {.statuses = {404}} is an error answer that has a body.
        knobs.body = body;
        server.SetKnobs("/cdn/" + host + "/" + url, std::move(knobs));
    }

    // Submits one request whose callbacks fill `outcome`. They refer to it and do not copy it, so
    // it must not move or go out of scope while an answer is pending.
    void Request(Outcome& outcome, std::vector<std::string> ids, std::int32_t priority = 0,
                 std::shared_ptr<QGASRequest> handle = nullptr) {
        RequestResourceModel model;
        model.ResourcesId = std::move(ids);
        model.Priority = priority;
        model.QgasRequest = std::move(handle);
        // Shared with the callback and not captured by reference, because OnFailed can run many
        // frames after this function's locals are gone.
        auto returned = std::make_shared<bool>(false);
        model.OnSuccess = [&outcome](const ResourceBytes& bytes) { outcome.successes.push_back(bytes); };
        model.OnFailed = [&outcome, returned](const std::vector<std::string>& failed) {
            outcome.failures.push_back(failed);
            // The flag is still false only while RequestResource is running, so a failure on a
            // later frame leaves failedInCall as it is.
            if (!*returned) outcome.failedInCall = true;
        };
        requests->RequestResource(std::move(model));
        *returned = true;
    }

    ResourcesRequest SentBody(const devserver::LoggedRequest& request) const {
        std::optional<ResourcesRequest> body;
        std::optional<base::Error> error;
        // A body that does not decode is noted as a failure and the function goes on, handing back
        // a default request in place of an empty optional.
        EXPECT_TRUE(QGASFacade().TryDeserialize(BytesOf(request.body), body, error));
        return body.value_or(ResourcesRequest{});
    }

    // Declared before the other members and so destroyed after them: the parts that talk to the
    // server are gone by the time it stops.
    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<QGASServerLink> link;
    std::shared_ptr<testing::FakeHeadersProvider> headers;
    // An engine reference, which turns false once its object is destroyed. The last test in this
    // group depends on that.
    engine::Ref<RequestHelper> helper;
    std::shared_ptr<CacheController> cache;
    std::shared_ptr<CoordController> coord;
    std::unique_ptr<ResourceRequests> requests;
};

// Follows a cache miss from end to end: a post with an empty ETag, one download, the bytes handed
// to the caller, then the file and its meta record on the disk.
TEST_F(QGASResourceRequestsTest, UncachedResourceIsAskedForDownloadedDeliveredAndCached) {
    // An empty locale and 0 for the memory size are the values at which their two headers are left
    // out of the post.
    headers->locale.clear();
    headers->ram = 0;
    server.SetKnobs(kContent,
                    {.body = ContentAnswer({{"fonts/latin", "etag-1", "files/latin.qvr", 600, Crc("font bytes")}})});
    // No coordinator answer is set here, and the download goes to the host named qgas. The path is
    // that host joined with the entry's own, /cdn/qgas/files/latin.qvr.
    ServeCdn("qgas", "files/latin.qvr", "font bytes");
    Make();
    auto handle = std::make_shared<QGASRequest>(1);
    std::vector<bool> cachedStates;
    auto connection = handle->CachedStateChanged.Connect([&](bool cached) { cachedStates.push_back(cached); });
    Outcome outcome;
    Request(outcome, {"fonts/latin"}, 0, handle);
    // Bytes are handed over and stored as two separate events. Waiting for the cached state as
    // well as the free slot keeps the disk checks below from running ahead of the write.
    ASSERT_TRUE(RunUntil([&] { return !cachedStates.empty() && requests->RequestsInProcess() == 0; }));

    const auto posts = server.RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_FALSE(posts[0].HasHeader("x-zell-locale"));
    EXPECT_FALSE(posts[0].HasHeader("x-zell-ram"));
    EXPECT_EQ(posts[0].Header("x-zell-qaid"), "qaid-1");
    EXPECT_EQ(posts[0].Header("x-zell-status"), "published");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(SentBody(posts[0]).Resources, (std::map<std::string, std::string>{{"fonts/latin", ""}}));
    ASSERT_EQ(server.RequestsTo("/cdn/qgas/files/latin.qvr").size(), 1u);

    ASSERT_EQ(outcome.successes.size(), 1u);
    EXPECT_EQ(outcome.successes[0].at("fonts/latin"), BytesOf("font bytes"));
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_TRUE(handle->IsFinished());
    EXPECT_EQ(cachedStates, (std::vector<bool>{true}));
    // A slash in an id becomes a folder in the cache, so fonts/latin is the file latin in the
    // folder fonts.
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "fonts" / "latin"), BytesOf("font bytes"));
    const auto meta = cache->GetCachedResourceMeta("fonts/latin");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->ETag, "etag-1");
    EXPECT_EQ(meta->ExpirationSeconds, 600);
    EXPECT_EQ(meta->Crc, Crc("font bytes"));
    EXPECT_TRUE(CacheController::ParseAccessTime(meta->LastAccessTimeUtc.value_or("")));
    EXPECT_FALSE(requests->HasSilentRetries("fonts/latin"));
}

// An id left out of the answer is read in two ways. Sent with an ETag it counts as current and its
// caller hears nothing; sent without one it is unknown and fails.
TEST_F(QGASResourceRequestsTest, ShortAnswerFailsUnknownIdsAndKeepsCurrentOnes) {
    testing::WriteBytes(CacheFolder() / "cached", BytesOf("old"));
    Make();
    std::optional<bool> stored;
    // Stored with an expiration of 60 so that the change to 0 at the end can be seen. The write
    // reports through its callback, and the request must not start before it, or the ETag would
    // not be sent.
    cache->CacheResource("cached", BytesOf("old"), {"etag-old", 60, std::nullopt, 0}, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }));
    // Entries for ids nobody asked for, or that would leave the cache, are dropped first.
    server.SetKnobs(kContent, {.body = ContentAnswer({{"../escape", "e", "x", 0, 0u}, {"other", "e", "x", 0, 0u}})});
    auto handle = std::make_shared<QGASRequest>(2);
    Outcome outcome;
    Request(outcome, {"cached", "unknown"}, 0, handle);
    ASSERT_TRUE(RunUntil([&] { return handle->IsFinished(); }));
    Settle();

    const auto posts = server.RequestsTo(kContent);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(SentBody(posts[0]).Resources,
              (std::map<std::string, std::string>{{"cached", "etag-old"}, {"unknown", ""}}));
    // The exact list also shows that the cached id was not reported as failed.
    EXPECT_EQ(outcome.failures, (std::vector<std::vector<std::string>>{{"unknown"}}));
    EXPECT_TRUE(HasReport("no_data", "unknown"));
    // Being taken as current resets the stored expiration from 60 to the 0 checked here, though
    // the answer held no entry for the id.
    EXPECT_EQ(cache->GetCachedResourceMeta("cached")->ExpirationSeconds, 0);
    EXPECT_EQ(requests->RequestsInProcess(), 0);
    EXPECT_FALSE(fs::exists(profile / "files" / "escape"));
}

TEST_F(QGASResourceRequestsTest, FourSlotsThenTheWaitListByPriority) {
    // The delay keeps the first four requests in their slots while the counts are read.
    server.SetKnobs(kContent, {.body = ContentAnswer({}), .delayMs = 200});
    Make(4);
    // Sized before the first request, because the callbacks keep references to the elements and a
    // vector that grew would move them.
    std::vector<Outcome> outcomes(5);
    for (int i = 0; i < 5; ++i) Request(outcomes[static_cast<std::size_t>(i)], {"r" + std::to_string(i)});
    // No frame is stepped between the calls and the counts: five requests on four slots give 4
    // running and 1 waiting.
    EXPECT_EQ(requests->RequestsInProcess(), 4);
    EXPECT_EQ(requests->RequestsWaiting(), 1);
    ASSERT_TRUE(RunUntil([&] { return requests->RequestsInProcess() == 0; }));
    EXPECT_EQ(server.RequestsTo(kContent).size(), 5u);
    EXPECT_EQ(outcomes[4].failures, (std::vector<std::vector<std::string>>{{"r4"}}));

    // One slot makes the order of the waiting requests visible at the server.
    requests.reset();
    server.ClearLog();
    // Built here and not through Make, so that the coordinator keeps its host list and the first
    // request can take the single slot at once.
    requests = std::make_unique<ResourceRequests>(ResourceRequests::InitData{
        link, cache, headers, queue, helper, coord, std::make_shared<InternetStateProvider>(), 1});
    std::vector<Outcome> ordered(4);
    // Takes the slot because it comes first, whatever the priority of those that follow.
    Request(ordered[0], {"running"});
    Request(ordered[1], {"low"}, 1);
    Request(ordered[2], {"high_first"}, 5);
    Request(ordered[3], {"high_second"}, 5);
    EXPECT_EQ(requests->RequestsWaiting(), 3);
    // Both conditions are needed: the fourth post is logged while its answer is still on the way.
    ASSERT_TRUE(
        RunUntil([&] { return server.RequestsTo(kContent).size() == 4 && requests->RequestsInProcess() == 0; }));
    std::vector<std::string> order;
    for (const auto& post : server.RequestsTo(kContent)) order.push_back(SentBody(post).Resources->begin()->first);
    // A higher number goes first and equal ones keep their order of arrival: waiting with 1, 5 and
    // 5, the two fives run before the one, although "low" was asked for first.
    EXPECT_EQ(order, (std::vector<std::string>{"running", "high_first", "high_second", "low"}));
}

TEST_F(QGASResourceRequestsTest, FailedContentRequestsRetrySilentlyUnlessTheCodeSaysNot) {
    struct Case {
        const char* name;
        int status;
        bool retries;
    };
    // The 404 comes first because both rounds use the same id and the same requests object. A
    // silent retry left by the 500 would still be there when the 404 is checked.
    for (const Case c : {Case{"not found", 404, false}, Case{"server error", 500, true}}) {
        SCOPED_TRACE(c.name);
        server.ClearLog();
        server.SetKnobs(kContent, {.statuses = {c.status}, .body = ""});
        if (!requests) Make();
        Outcome outcome;
        Request(outcome, {"res"});
        ASSERT_TRUE(RunUntil([&] { return !outcome.failures.empty(); }));
        EXPECT_EQ(outcome.failures[0], (std::vector<std::string>{"res"}));
        EXPECT_EQ(requests->HasSilentRetries("res"), c.retries);
        // The slot has to be free before the next round, so that its request does not meet the end
        // of this one.
        ASSERT_TRUE(RunUntil([&] { return requests->RequestsInProcess() == 0; }));
    }
}

// Offline, the failure comes before RequestResource returns, and a silent retry is set up. Its
// success arrives through OnRetrySuccess, counted in frame time and not by the clock on the wall.
TEST_F(QGASResourceRequestsTest, OfflineFailsInsideTheCallAndRetriesAfterTheFirstDelay) {
    server.SetKnobs(kContent, {.body = ContentAnswer({{"res", "e", "res.bin", 0, 0u}})});
    ServeCdn("qgas", "res.bin", "payload");
    Make();
    // Switched off only after Make, which needs the network to get its host list.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Outcome outcome;
    RequestResourceModel model;
    model.ResourcesId = {"res"};
    bool returned = false;
    ResourceBytes retried;
    model.OnFailed = [&](const std::vector<std::string>&) { outcome.failedInCall = !returned; };
    model.OnRetrySuccess = [&](const ResourceBytes& bytes) { retried = bytes; };
    requests->RequestResource(std::move(model));
    returned = true;
    EXPECT_TRUE(outcome.failedInCall);
    EXPECT_TRUE(requests->HasSilentRetries("res"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Together the two long frames make 30 s. After 29 s and a few more frames no post has gone
    // out; the last second releases the retry.
    Frame(29.0f);
    Settle(5);
    EXPECT_TRUE(server.RequestsTo(kContent).empty());
    Frame(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !retried.empty(); }));
    EXPECT_EQ(retried.at("res"), BytesOf("payload"));
    EXPECT_EQ(server.RequestsTo(kContent).size(), 1u);
}

// Three downloads, three ends. "first" gets an error status and stops at host a; "second" fails
// its CRC at a and is good at b; "third" fails its CRC at both. The caller gets one success call
// and one failure call for the whole request.
TEST_F(QGASResourceRequestsTest, DownloadsTryTheHostsInOrderAndKeepGoingAfterAFailure) {
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({Host("a"), Host("b")})});
    server.SetKnobs(kContent, {.body = ContentAnswer({{"first", "e", "first.bin", 0, 0u},
                                                      {"second", "e", "second.bin", 0, Crc("good")},
                                                      {"third", "e", "third.bin", 0, Crc("never")}})});
    ServeCdn("a", "first.bin", "x", {.statuses = {404}});
    ServeCdn("a", "second.bin", "corrupted");
    ServeCdn("b", "second.bin", "good");
    ServeCdn("a", "third.bin", "bad");
    ServeCdn("b", "third.bin", "bad too");
    Make();
    Outcome outcome;
    Request(outcome, {"first", "second", "third"});
    ASSERT_TRUE(RunUntil([&] { return requests->RequestsInProcess() == 0; }));
    Settle();
    ASSERT_EQ(outcome.successes.size(), 1u);
    EXPECT_EQ(outcome.successes[0], (ResourceBytes{{"second", BytesOf("good")}}));
    EXPECT_EQ(outcome.failures, (std::vector<std::vector<std::string>>{{"first", "third"}}));
    EXPECT_TRUE(server.RequestsTo("/cdn/b/first.bin").empty()) << "an error answer does not move to the next host";
    // The report carries the last address tried, here the one at host b.
    EXPECT_TRUE(HasReport("download_error", Host("b") + "/third.bin"));
    EXPECT_TRUE(requests->HasSilentRetries("third")) << "only the resource that failed its CRC is retried";
    EXPECT_FALSE(requests->HasSilentRetries("first"));
    EXPECT_FALSE(cache->IsResourceCached("third"));
}

TEST_F(QGASResourceRequestsTest, RequestsWaitForTheFirstHostList) {
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({}), .delayMs = 200});
    server.SetKnobs(kContent, {.body = ContentAnswer({})});
    Make(4, false);
    // Waits until no coordinator call is running, so that the one seen in flight below was started
    // by the request.
    ASSERT_TRUE(RunUntil([&] { return !coord->IsRequestInFlight(); }));
    Outcome outcome;
    Request(outcome, {"res"});
    EXPECT_EQ(requests->RequestsWaiting(), 1);
    EXPECT_TRUE(coord->IsRequestInFlight()) << "the coordinator is asked at once";
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({Host("qgas")})});
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo(kContent).size() == 1; }));
    EXPECT_EQ(requests->RequestsWaiting(), 0);
}

// With no host the request stays on the wait list. A time-out of 0 leaves it there, while one of 1
// s ends it with a failure and a silent retry.
TEST_F(QGASResourceRequestsTest, WaitingRequestsTimeOutOnlyWithATimeOut) {
    server.SetKnobs("/qgas/api/v2/coord", {.body = CoordAnswer({})});
    for (const int timeout : {0, 1}) {
        SCOPED_TRACE(timeout);
        link->SetTimeout(timeout);
        // Removes the previous round's request with its owner, so the count below starts from
        // nothing.
        requests.reset();
        Make(4, false);
        Outcome outcome;
        Request(outcome, {"res"});
        ASSERT_EQ(requests->RequestsWaiting(), 1);
        // One frame of 1.5 s is past the 1 s time-out, and changes nothing when the time-out is 0.
        Frame(1.5f);
        Settle(5);
        EXPECT_EQ(requests->RequestsWaiting(), timeout > 0 ? 0 : 1);
        EXPECT_EQ(outcome.failures.size(), timeout > 0 ? 1u : 0u);
        EXPECT_EQ(requests->HasSilentRetries("res"), timeout > 0);
    }
}

// The id is sent with its ETag, so the caller is taken to have the cached copy already. The newer
// file replaces it on the disk, with neither callback run and the handle left unfinished.
TEST_F(QGASResourceRequestsTest, ANewerVersionOfACachedResourceOnlyReplacesTheFile) {
    server.SetKnobs(kContent, {.body = ContentAnswer({{"res", "etag-2", "res.bin", 0, 0u}})});
    ServeCdn("qgas", "res.bin", "new bytes");
    Make();
    std::optional<bool> stored;
    cache->CacheResource("res", BytesOf("old bytes"), {"etag-1", 0, std::nullopt, 0}, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }));
    auto handle = std::make_shared<QGASRequest>(3);
    bool written = false;
    auto connection = handle->CachedStateChanged.Connect([&](bool) { written = true; });
    Outcome outcome;
    Request(outcome, {"res"}, 0, handle);
    // No callback reports this kind of download, so the handle's cached state is the signal to
    // wait for.
    ASSERT_TRUE(RunUntil([&] { return written && requests->RequestsInProcess() == 0; }));
    EXPECT_EQ(SentBody(server.RequestsTo(kContent).at(0)).Resources->at("res"), "etag-1");
    EXPECT_TRUE(outcome.successes.empty());
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_FALSE(handle->IsFinished());
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "res"), BytesOf("new bytes"));
    EXPECT_EQ(cache->GetCachedResourceMeta("res")->ETag, "etag-2");
}

// A resource whose cached copy its caller could not read (a missing meta record, a read that
// failed or timed out) is asked for without its ETag, and its download is handed over even though
// a file is on the disk; left out of the answer, it fails. Either way the caller hears once.
TEST_F(QGASResourceRequestsTest, AResourceTheCallerCouldNotReadFromTheCacheIsAnsweredOnce) {
    struct Case {
        const char* name;
        bool listed;
    };
    ServeCdn("qgas", "res.bin", "fresh bytes");
    Make();
    for (const Case c : {Case{"listed", true}, Case{"left out", false}}) {
        SCOPED_TRACE(c.name);
        server.ClearLog();
        // Reports from the round before would otherwise satisfy HasReport in this one.
        engine::android::DesktopAnalyticsHost::Clear();
        std::optional<bool> stored;
        // Stored anew in each round: the first leaves "fresh bytes" with other meta values, and
        // the second needs the 60 back to show that it stays.
        cache->CacheResource("res", BytesOf("old bytes"), {"etag-1", 60, std::nullopt, 0},
                             [&](bool ok) { stored = ok; });
        ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }));
        // Carries the very ETag that is in the cache, so the download is owed to the unread mark
        // and not to a newer version.
        const std::vector<ResourceResponseModel> listed{{"res", "etag-1", "res.bin", 0, 0u}};
        server.SetKnobs(kContent, {.body = ContentAnswer(c.listed ? listed : std::vector<ResourceResponseModel>{})});
        Outcome outcome;
        RequestResourceModel model;
        model.ResourcesId = {"res"};
        // Names the ids to treat as missing even though the cache holds them. Without it the ETag
        // would be sent and the download would only replace the file.
        model.UnreadFromCache = {"res"};
        model.OnSuccess = [&](const ResourceBytes& bytes) { outcome.successes.push_back(bytes); };
        model.OnFailed = [&](const std::vector<std::string>& failed) { outcome.failures.push_back(failed); };
        requests->RequestResource(std::move(model));
        ASSERT_TRUE(RunUntil([&] { return requests->RequestsInProcess() == 0; }));
        Settle();

        EXPECT_EQ(SentBody(server.RequestsTo(kContent).at(0)).Resources->at("res"), "") << "asked for as missing";
        if (c.listed) {
            EXPECT_EQ(outcome.successes, (std::vector<ResourceBytes>{{{"res", BytesOf("fresh bytes")}}}));
            EXPECT_TRUE(outcome.failures.empty());
        } else {
            EXPECT_TRUE(outcome.successes.empty());
            EXPECT_EQ(outcome.failures, (std::vector<std::vector<std::string>>{{"res"}}));
            EXPECT_TRUE(HasReport("no_data", "res"));
            EXPECT_EQ(cache->GetCachedResourceMeta("res")->ExpirationSeconds, 60) << "not taken as current";
        }
    }
}

// The kept helper object gone (the engine reset) before an answer's downloads start: nothing could
// step them, and the caller hears of their failure instead of nothing.
TEST_F(QGASResourceRequestsTest, DownloadsThatCannotBeSteppedFailTheirCaller) {
    server.SetKnobs(kContent, {.body = ContentAnswer({{"res", "e", "res.bin", 0, 0u}})});
    ServeCdn("qgas", "res.bin", "payload");
    Make();
    // Destroyed at once and before the request, so the content answer arrives with no object left
    // to run the downloads.
    engine::DestroyImmediate(helper->gameObject());
    ASSERT_FALSE(helper);
    Outcome outcome;
    Request(outcome, {"res"});
    ASSERT_TRUE(RunUntil([&] { return requests->RequestsInProcess() == 0; }));
    EXPECT_TRUE(outcome.successes.empty());
    EXPECT_EQ(outcome.failures, (std::vector<std::vector<std::string>>{{"res"}}));
}

}  // namespace
}  // namespace qgas
