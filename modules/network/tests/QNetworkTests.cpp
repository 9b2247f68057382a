/*
 * Tests the request queue from the caller's side, with real transfers to loopback servers and
 * frames stepped by hand. Most tests follow one path: set the server's answers, queue requests,
 * step frames until the callbacks have reported, then compare the outcomes with what the server
 * logged. The server's log shows what was really sent, which the callbacks alone cannot, such as
 * the number of retries or the order of arrival. Frame lengths are chosen per test, because
 * time-outs count game time while transfers take real time.
 */
#include "modules/network/QNetwork.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/testing/OversizedAnswerServer.hpp"
#include "modules/network/WebRequestEngine.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/network/tests/QNetworkTestFixture.hpp"

namespace network {
namespace {

using testing::QNetworkFixture;
using Reason = QNetworkRequestFailedReason;

using QNetworkQueue = QNetworkFixture;

// With a single slot, the hanging request holds it while the other three queue up. Priority 5 goes
// before 0, and of the two fives the later one goes first, so the order is p5-second, p5-first,
// p0.
TEST_F(QNetworkQueue, WaitingRequestsStartByPriorityNewestFirstAmongEquals) {
    MakeQueue(1);
    server.SetKnobs("/hang", {.hang = true});
    for (const char* path : {"/p0", "/p5-first", "/p5-second"}) server.SetKnobs(path, {.body = path});
    Outcome blocker, p0, p5a, p5b;
    const auto first = queue->Get(Model("/hang", blocker));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(queue->Get(Model("/p0", p0, 0)), 2u);
    EXPECT_EQ(queue->Get(Model("/p5-first", p5a, 5)), 3u);
    EXPECT_EQ(queue->Get(Model("/p5-second", p5b, 5)), 4u);
    // No frame has been stepped yet, so the first request took the slot inside its Get call.
    EXPECT_EQ(queue->RequestsInProcessNow(), 1);
    EXPECT_EQ(queue->RequestsWaitingNow(), 3);

    // The hang must have reached the server before it is aborted, or it could be absent from the
    // arrival list.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/hang").size() == 1; }));
    queue->Abort(first);
    // p0 is last in line and there is one slot, so its report means the other two have been sent
    // before it.
    ASSERT_TRUE(RunUntil([&] { return p0.calls() == 1; }));

    std::vector<std::string> arrival;
    for (const auto& request : server.Requests()) arrival.push_back(request.path);
    EXPECT_EQ(arrival, (std::vector<std::string>{"/hang", "/p5-second", "/p5-first", "/p0"}));
    // The abort freed the slot without calling either callback of the aborted request.
    EXPECT_EQ(blocker.calls(), 0u);
    EXPECT_EQ(p5b.body, "/p5-second");
}

// No frame is stepped between Get and the checks on a refusal, so a failure reported later would
// not pass. A refused request has id 0 and response code -1.
TEST_F(QNetworkQueue, RefusalsAreReportedInsideTheCall) {
    MakeQueue();
    struct Case {
        const char* name;
        bool quitting;
        bool offline;
        bool internetCheck;
        std::optional<Reason> refusal;
    };
    // Being offline refuses a request only if the request asks for the check. Quitting is tested
    // before that: with both set, the reason is Undefined and not NoInternet.
    const Case cases[] = {
        {"quitting", true, false, false, Reason::Undefined},
        {"quitting wins over offline", true, true, true, Reason::Undefined},
        {"offline with the check", false, true, true, Reason::NoInternet},
        {"offline without the check", false, true, false, std::nullopt},
        {"online with the check", false, false, true, std::nullopt},
    };
    server.SetKnobs("/r", {.body = "ok"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QNetwork::SetIsQuit(c.quitting);
        engine::Application::SetInternetReachability(c.offline
                                                         ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Outcome outcome;
        const auto id = queue->Get(Model("/r", outcome, 0, 0, std::nullopt, std::nullopt, c.internetCheck));
        if (c.refusal) {
            EXPECT_EQ(id, 0u);
            ASSERT_EQ(outcome.failures.size(), 1u);
            EXPECT_EQ(outcome.failures[0].Reason, *c.refusal);
            EXPECT_EQ(outcome.failures[0].ResponseCode, -1);
            EXPECT_EQ(outcome.failures[0].Url, server.Url("/r"));
        } else {
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(outcome.failures.empty());
            // Reported reachability does not touch the loopback, so an accepted request succeeds
            // even in the offline row.
            ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }));
            EXPECT_EQ(outcome.successes.size(), 1u);
        }
    }
    QNetwork::SetIsQuit(false);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // A refusal whose callback raises is still a refusal.
    const auto id = queue->Get(QNetworkRequestModel(
        server.Url("/r"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, std::nullopt, std::nullopt, 0,
        {}, [](const QNetworkRequestFailedResult&) { throw std::runtime_error("caller fault"); }, false));
    // Neither condition for a refusal holds here, so the request is accepted and its throwing
    // failure callback is not run by Get.
    EXPECT_NE(id, 0u);
    // Now the same kind of callback does run inside Get. Its exception must not escape, and the id
    // must still be 0. TearDown clears the static quit flag afterwards.
    QNetwork::SetIsQuit(true);
    EXPECT_EQ(queue->Get(QNetworkRequestModel(
                  server.Url("/r"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, std::nullopt,
                  std::nullopt, 0, {}, [](const QNetworkRequestFailedResult&) { throw std::runtime_error("x"); })),
              0u);
}

TEST_F(QNetworkQueue, TheApplicationQuittingStopsNewRequests) {
    MakeQueue();
    // SetIsQuit is not called in this test: the flag has to turn true through the application's
    // quitting event alone.
    engine::Application::ResetLifecycle();
    engine::Application::RaiseQuitting();
    EXPECT_TRUE(QNetwork::IsQuit());
    Outcome outcome;
    EXPECT_EQ(queue->Get(Model("/any", outcome)), 0u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].Reason, Reason::Undefined);
    // The raised quitting belongs to the application and not to the queue, so it is cleared here
    // before another test runs.
    engine::Application::ResetLifecycle();
}

// 400, 406 and 422 end a request at once, while 404, 500, 503 and a refused connection are
// retried. The limit is five retries after the first send, so a request that keeps failing is sent
// six times.
TEST_F(QNetworkQueue, FailedAttemptsEndOrRetryByTheirCode) {
    MakeQueue();
    struct Case {
        const char* path;
        std::vector<int> statuses;
        std::optional<Reason> reason;  // none: success
        std::int64_t code;
        std::size_t sends;
    };
    // The server gives the statuses in order and repeats the last one. For {500, 406} the first
    // send is retried and the second ends the request, so two sends and code 406; {503, 500, 200}
    // succeeds on the third.
    const std::vector<Case> cases = {
        {"/c400", {400}, Reason::ResponseCode, 400, 1},
        {"/c406", {406}, Reason::ResponseCode, 406, 1},
        {"/c422", {422}, Reason::ResponseCode, 422, 1},
        {"/c500", {500}, Reason::MaxRetryAttemptsAchieved, 500, 6},
        {"/c404", {404}, Reason::MaxRetryAttemptsAchieved, 404, 6},
        {"/c500-406", {500, 406}, Reason::ResponseCode, 406, 2},
        {"/third", {503, 500, 200}, std::nullopt, 200, 3},
        {"/first", {200}, std::nullopt, 200, 1},
    };
    // Sized once before any request is queued, because the callbacks hold references to the
    // elements and growing the vector would move them. The extra element is for the refused
    // connection. That makes nine requests for seven slots, so two have to wait at first.
    std::vector<Outcome> outcomes(cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.SetKnobs(cases[i].path, {.statuses = cases[i].statuses, .body = "body"});
        queue->Get(Model(cases[i].path, outcomes[i]));
    }
    // A connection error on every send.
    queue->Get(Model("http://127.0.0.1:1/refused", outcomes.back()));
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls() > 0; }); }));
    // Extra frames give a wrong second report the chance to show up before the counts are checked.
    RunFrames(5);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.path);
        const auto& o = outcomes[i];
        EXPECT_EQ(o.calls(), 1u);
        EXPECT_EQ(server.RequestsTo(c.path).size(), c.sends);
        if (c.reason) {
            ASSERT_EQ(o.failures.size(), 1u);
            EXPECT_EQ(o.failures[0].Reason, *c.reason);
            EXPECT_EQ(o.failures[0].ResponseCode, c.code);
        } else {
            ASSERT_EQ(o.successes.size(), 1u);
            EXPECT_EQ(o.successes[0].ResponseCode, c.code);
            // Retries leave out the first send: three sends for /third give 2, one send for /first
            // gives 0.
            EXPECT_EQ(o.successes[0].RetriesDone, static_cast<int>(c.sends) - 1);
            EXPECT_EQ(o.body, "body");
        }
    }
    ASSERT_EQ(outcomes.back().failures.size(), 1u);
    EXPECT_EQ(outcomes.back().failures[0].Reason, Reason::MaxRetryAttemptsAchieved);
}

TEST_F(QNetworkQueue, LastAttemptSecondsCoversOnlyTheSuccessfulAttempt) {
    MakeQueue();
    server.SetKnobs("/late", {.statuses = {500, 500, 200}, .body = "x"});
    Outcome outcome;
    queue->Get(Model("/late", outcome));
    // Frames of half a second make one frame of waiting large enough to measure.
    ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }, 0.5f));
    ASSERT_EQ(outcome.successes.size(), 1u);
    EXPECT_EQ(outcome.successes[0].RetriesDone, 2);
    // Each attempt is seen done after at least one frame of 0.5 s; three attempts took three or more.
    EXPECT_GE(outcome.successes[0].LastAttemptSeconds, 0.5f);
    // The number of frames a transfer spans depends on real time, so the ceiling is wide: 15 s of
    // game time, or thirty frames.
    EXPECT_LT(outcome.successes[0].LastAttemptSeconds, 1.5f * 0.5f * 20);
}

// Three requests run side by side: one that never answers with a limit of 1 s, one that keeps
// failing with 0.9 s, and one that keeps failing with 0, which means no limit.
TEST_F(QNetworkQueue, TheOverallTimeOutCountsFromTheFirstSend) {
    MakeQueue();
    server.SetKnobs("/hang", {.hang = true});
    server.SetKnobs("/fail", {.statuses = {500}, .body = "x"});
    Outcome hanging, failing, unlimited;
    queue->Get(Model("/hang", hanging, 0, 1.0f));
    queue->Get(Model("/fail", failing, 0, 0.9f));
    queue->Get(Model("/fail", unlimited, 0, 0.0f));
    // The transfers run without frames: once the hang has arrived, the queue's clock starts.
    ASSERT_TRUE(WaitForServer("/hang", 1));
    float elapsed = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            elapsed += 0.1f;
            return hanging.calls() == 1 && failing.calls() == 1;
        },
        0.1f));
    ASSERT_EQ(hanging.failures.size(), 1u);
    EXPECT_EQ(hanging.failures[0].Reason, Reason::TimeOut);
    EXPECT_EQ(hanging.failures[0].ResponseCode, -1);
    ASSERT_EQ(failing.failures.size(), 1u);
    // Either the retries ran out first or the time did; both end the request once.
    EXPECT_TRUE(failing.failures[0].Reason == Reason::TimeOut ||
                failing.failures[0].Reason == Reason::MaxRetryAttemptsAchieved);
    // Frames of a whole second would break any short limit, yet this request must still end by its
    // retries.
    ASSERT_TRUE(RunUntil([&] { return unlimited.calls() == 1; }, 1.0f));
    ASSERT_EQ(unlimited.failures.size(), 1u);
    EXPECT_EQ(unlimited.failures[0].Reason, Reason::MaxRetryAttemptsAchieved);
    // A time-out ends the request for good, so the hanging path was sent once and not retried.
    EXPECT_EQ(server.RequestsTo("/hang").size(), 1u);
}

TEST_F(QNetworkQueue, RetriesDoNotRestartTheOverallTimeOut) {
    MakeQueue();
    // Each attempt is seen done at the earliest one frame after its send, so with frames of 0.3 s
    // no single attempt reaches the time-out of 1 s: only time counted from the first send does,
    // after at most four sends.
    server.SetKnobs("/fail", {.statuses = {500}, .body = "x"});
    Outcome outcome;
    queue->Get(Model("/fail", outcome, 0, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }, 0.3f));
    ASSERT_EQ(outcome.failures.size(), 1u);
    // Running out of retries is impossible here: six attempts take at least 1.8 s of game time,
    // and the limit is 1 s.
    EXPECT_EQ(outcome.failures[0].Reason, Reason::TimeOut);
    EXPECT_EQ(outcome.failures[0].ResponseCode, -1);
    // The earliest possible sends are at 0, 0.3, 0.6 and 0.9 s; a fifth would fall at 1.2 s, past
    // the limit.
    EXPECT_LE(server.RequestsTo("/fail").size(), 4u);
}

// The time-out goes on counting while a retry waits for a slot, so a request can end without its
// retry being sent.
TEST_F(QNetworkQueue, AWaitingRetryTimesOutUnsent) {
    MakeQueue(1);
    server.SetKnobs("/fail", {.statuses = {500}, .body = "x"});
    server.SetKnobs("/hang", {.hang = true});
    Outcome retried, blocker;
    queue->Get(Model("/fail", retried, 0, 1.0f));
    const auto blockerId = queue->Get(Model("/hang", blocker));
    // The failed first attempt frees the slot for the waiting request; the retry then waits. The
    // frames are short so a slow machine cannot spend the retry's second of game time meanwhile.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/hang").size() == 1; }, 0.0002f));
    // The one waiting request is the retry, as the hanging request now holds the only slot.
    EXPECT_EQ(queue->RequestsWaitingNow(), 1);
    // Longer frames now use up the rest of the second in about four steps, while the slot stays
    // taken.
    ASSERT_TRUE(RunUntil([&] { return retried.calls() == 1; }, 0.25f));
    ASSERT_EQ(retried.failures.size(), 1u);
    EXPECT_EQ(retried.failures[0].Reason, Reason::TimeOut);
    EXPECT_EQ(retried.failures[0].ResponseCode, -1);
    // The single logged send is the first attempt, which proves that the retry ended while still
    // waiting.
    EXPECT_EQ(server.RequestsTo("/fail").size(), 1u);
    queue->Abort(blockerId);
}

TEST_F(QNetworkQueue, AbortedRequestsNeverCallBack) {
    MakeQueue(1);
    server.SetKnobs("/hang", {.hang = true});
    server.SetKnobs("/ok", {.body = "ok"});
    Outcome running, waiting, next;
    const auto runningId = queue->Get(Model("/hang", running));
    // With priority 9 this would run before the next request, so the abort has to take it out of
    // the line and not just let it run late.
    const auto waitingId = queue->Get(Model("/ok", waiting, 9));
    queue->Get(Model("/ok", next));
    // Neither id belongs to a request: 0 is what a refusal returns and 12345 was never handed out.
    // Both calls must leave the queue as it is.
    queue->Abort(0);
    queue->Abort(12345);
    queue->Abort(waitingId);
    EXPECT_EQ(queue->RequestsWaitingNow(), 1);
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/hang").size() == 1; }));
    queue->Abort(runningId);
    // Aborting the same id again must do nothing, even though its slot may by now belong to
    // another request.
    queue->Abort(runningId);
    ASSERT_TRUE(RunUntil([&] { return next.calls() == 1; }));
    RunFrames(10);
    EXPECT_EQ(running.calls(), 0u);
    EXPECT_EQ(waiting.calls(), 0u);
    EXPECT_EQ(next.successes.size(), 1u);
    // Two requests used this path and one arrived. It was the one that succeeded, so the aborted
    // one was never sent.
    EXPECT_EQ(server.RequestsTo("/ok").size(), 1u);
}

// A success callback aborts one request, queues another and then throws, all while the queue is in
// the middle of its step. The queue must stand all three.
TEST_F(QNetworkQueue, CallbacksMayUseTheQueue) {
    MakeQueue(2);
    server.SetKnobs("/a", {.body = "a"});
    server.SetKnobs("/b", {.body = "b"});
    server.SetKnobs("/hang", {.hang = true});
    Outcome second;
    std::uint64_t hangId = 0;
    int firstCalls = 0;
    queue->Get(QNetworkRequestModel(server.Url("/a"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0,
                                    std::nullopt, std::nullopt, 0, [&](const QNetworkRequestSucceedResult&) {
                                        ++firstCalls;
                                        // The id is captured by reference, because the hanging
                                        // request is queued after this one. No frame runs in
                                        // between, so the id is set before the callback can read
                                        // it.
                                        queue->Abort(hangId);
                                        queue->Get(Model("/b", second));
                                        throw std::runtime_error("a caller's fault is logged and the step goes on");
                                    }));
    Outcome hanging;
    hangId = queue->Get(Model("/hang", hanging));
    ASSERT_TRUE(RunUntil([&] { return second.calls() == 1; }));
    RunFrames(5);
    // The exception does not count as a failed attempt: the request is neither sent again nor
    // reported twice.
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(hanging.calls(), 0u);
    EXPECT_EQ(second.body, "b");
}

// Without a connection header, or with exactly "keep-alive", the queue sends its own keep-alive
// value and replaces the caller's. Any other value is kept and gets no keep-alive header.
TEST_F(QNetworkQueue, KeepAliveRuleAndPostBodyOnTheWire) {
    MakeQueue();
    server.SetKnobs("/w", {.body = "ok"});
    struct Case {
        const char* name;
        QNetworkRequestType type;
        std::optional<QNetworkHeaders> headers;
        std::optional<std::vector<std::uint8_t>> data;
        std::string connection;
        std::string keepAlive;
        std::string body;
    };
    // The comparison is case-sensitive, so "Keep-Alive" counts as another value. A POST with
    // absent or empty data keeps the body "POST" given by the WebRequestEngine constructor, and
    // non-empty data replaces it. Data on a GET is sent too. Headers with an empty key, no value
    // or an invalid name are dropped without failing the request.
    const std::vector<Case> cases = {
        {"no headers", QNetworkRequestType::Get, std::nullopt, std::nullopt, "keep-alive", "timeout=600, max=1000", ""},
        {"keep-alive replaced", QNetworkRequestType::Get,
         QNetworkHeaders{{"connection", "keep-alive"}, {"keep-alive", "timeout=1"}}, std::nullopt, "keep-alive",
         "timeout=600, max=1000", ""},
        {"close kept", QNetworkRequestType::Get, QNetworkHeaders{{"Connection", "close"}}, std::nullopt, "close", "",
         ""},
        {"other value, no keep-alive", QNetworkRequestType::Get,
         QNetworkHeaders{{"connection", "Keep-Alive"}, {"x-zell-locale", "en-US"}}, std::nullopt, "Keep-Alive", "", ""},
        {"post without data", QNetworkRequestType::Post, std::nullopt, std::nullopt, "keep-alive",
         "timeout=600, max=1000", "POST"},
        {"post with empty data", QNetworkRequestType::Post, std::nullopt, std::vector<std::uint8_t>{}, "keep-alive",
         "timeout=600, max=1000", "POST"},
        {"post with data", QNetworkRequestType::Post, std::nullopt, std::vector<std::uint8_t>{'r', 'a', 'w'},
         "keep-alive", "timeout=600, max=1000", "raw"},
        {"get with data", QNetworkRequestType::Get, std::nullopt, std::vector<std::uint8_t>{'g'}, "keep-alive",
         "timeout=600, max=1000", "g"},
        {"absent and empty-key headers are skipped", QNetworkRequestType::Get,
         QNetworkHeaders{{"", "x"}, {"x-absent", std::nullopt}, {"bad name", "v"}}, std::nullopt, "keep-alive",
         "timeout=600, max=1000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one path, so the log is emptied for each to leave exactly one request to
        // inspect.
        server.ClearLog();
        Outcome outcome;
        auto model = Model("/w", outcome, 0, 0, c.headers, c.data);
        // The model does not say which method to use; the choice between Post and Get does.
        if (c.type == QNetworkRequestType::Post) queue->Post(std::move(model));
        else queue->Get(std::move(model));
        ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }));
        const auto log = server.Requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, c.type == QNetworkRequestType::Post ? "POST" : "GET");
        EXPECT_EQ(log[0].Header("connection"), c.connection);
        EXPECT_EQ(log[0].Header("keep-alive"), c.keepAlive);
        // The dev server reads no body of a GET: its announced length shows it was sent.
        if (c.type == QNetworkRequestType::Get && c.data) {
            // For the row with data "g" the announced length is 1.
            EXPECT_EQ(log[0].Header("Content-Length"), std::to_string(c.body.size()));
        } else {
            EXPECT_EQ(log[0].body, c.body);
        }
        EXPECT_FALSE(log[0].HasHeader("x-absent"));
        EXPECT_FALSE(log[0].HasHeader("bad name"));
    }
}

// Covers three ways a handler can end up: left to the caller, released by the queue after the
// callback, and not provided at all.
TEST_F(QNetworkQueue, HandlersAreReleasedAsAsked) {
    MakeQueue();
    server.SetKnobs("/h", {.body = "kept"});
    std::shared_ptr<engine::DownloadHandler> kept, released;
    bool readableInCallback = false;
    queue->Get(QNetworkRequestModel(server.Url("/h"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0,
                                    std::nullopt, std::nullopt, 0,
                                    [&](const QNetworkRequestSucceedResult& r) { kept = r.DownloadHandler; }));
    queue->Get(QNetworkRequestModel(
        server.Url("/h"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, std::nullopt, std::nullopt, 0,
        [&](const QNetworkRequestSucceedResult& r) {
            released = r.DownloadHandler;
            // The text has to be read here, because the last argument, true, asks the queue to
            // dispose of the handler once the callback is over.
            readableInCallback = r.DownloadHandler->text() == "kept";
        },
        {}, false, true));
    Outcome gone;
    queue->Get(QNetworkRequestModel(
        server.Url("/h"), [] { return std::shared_ptr<engine::DownloadHandler>(); }, 0, std::nullopt, std::nullopt, 0,
        {}, [&](const QNetworkRequestFailedResult& r) { gone.failures.push_back(r); }));
    ASSERT_TRUE(RunUntil([&] { return kept && released && gone.calls() == 1; }));
    // The first request did not ask for disposal, so its handler is still readable through the
    // pointer kept outside the callback.
    EXPECT_EQ(kept->text(), "kept");
    EXPECT_TRUE(readableInCallback);
    EXPECT_TRUE(released->IsDisposed());
    // A factory that returns null fails the request through its callback, with no response code.
    EXPECT_EQ(gone.failures[0].Reason, Reason::DownloadHandlerDisposed);
    EXPECT_EQ(gone.failures[0].ResponseCode, -1);
    // A missing factory is a different case from one that returns null: the model's constructor
    // throws, so nothing reaches the queue.
    EXPECT_THROW(QNetworkRequestModel(server.Url("/h"), nullptr), base::ArgumentNullException);
}

TEST_F(QNetworkQueue, FileHandlersWriteTheBody) {
    MakeQueue();
    // The port in the name keeps test processes that run at the same time from sharing a file,
    // since their servers cannot hold the same port.
    const auto file = std::filesystem::temp_directory_path() / ("qnetwork-" + std::to_string(server.port()) + ".bin");
    server.SetKnobs("/f", {.body = "file body"});
    Outcome outcome;
    queue->Get(QNetworkRequestModel(
        server.Url("/f"), QNetworkDownloadHandlerProviders::FileHandlerProvider(file.string()), 0, std::nullopt,
        std::nullopt, 0, [&](const QNetworkRequestSucceedResult& r) { outcome.successes.push_back(r); }));
    ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }));
    std::ifstream in(file, std::ios::binary);
    // The file is read back from disk in binary mode, so the comparison sees the bytes exactly as
    // they were written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file body");
    std::filesystem::remove(file);
}

// Each provider's handlers have the cap of what they hold: an API answer the back-end's, a
// resource in memory its own, a file the file handler's. A length declared past the cap is refused
// at the headers of every attempt, and a body that declares none is cut at the cap; either fails
// as a transfer does, after the queue's retries.
TEST_F(QNetworkQueue, EveryProviderHoldsItsAnswersToTheirCap) {
    using Body = engine::testing::OversizedAnswerServer::Body;
    using Providers = QNetworkDownloadHandlerProviders;
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kPiece = std::uint64_t{64} << 10;
    // Allowance of 16 MiB for bytes the server has already sent when the client stops reading,
    // such as those in socket buffers.
    constexpr std::uint64_t kInTransit = std::uint64_t{16} << 20;
    // At 1 MiB, a cap passed to the provider differs clearly from the provider's default one.
    constexpr std::uint64_t kSmallCap = std::uint64_t{1} << 20;
    engine::testing::OversizedAnswerServer hostile;
    ASSERT_TRUE(hostile.IsRunning());
    MakeQueue();
    const auto file = std::filesystem::temp_directory_path() / ("qnetwork-caps-" + std::to_string(server.port()));
    struct Case {
        const char* path;
        Body body;
        std::uint64_t bytes;
        DownloadHandlerFactory provider;
        std::uint64_t cut;  // 0: refused at the headers
    };
    // The rows with a cap plus one use the smallest length that must be refused. The chunked rows
    // offer a full GiB, so the body itself never ends before the cap. When a body is both chunked
    // and declared, the declared length decides and it is refused at the headers.
    const std::vector<Case> cases = {
        {"/answer-chunked", Body::Chunked, kGiB, Providers::BufferHandlerProvider(), Providers::AnswerMaxBytes},
        {"/answer-declared", Body::Declared, Providers::AnswerMaxBytes + 1, Providers::BufferHandlerProvider(), 0},
        {"/answer-both", Body::ChunkedAndDeclared, kGiB, Providers::BufferHandlerProvider(), 0},
        {"/resource-declared", Body::Declared, Providers::ResourceMaxBytes + 1,
         Providers::BufferHandlerProvider(Providers::ResourceMaxBytes), 0},
        {"/capped-chunked", Body::Chunked, kGiB, Providers::BufferHandlerProvider(kSmallCap), kSmallCap},
        {"/file-declared", Body::Declared, engine::DownloadHandlerFile::kDefaultMaxBytes + 1,
         Providers::FileHandlerProvider(file.string()), 0},
    };
    // The callbacks below refer to these elements, so the vector gets its full size before the
    // first request is queued.
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        hostile.Answer(cases[i].path, cases[i].body, cases[i].bytes);
        queue->Get(QNetworkRequestModel(
            hostile.Url(cases[i].path), cases[i].provider, 0, std::nullopt, std::nullopt, 0,
            [&outcome = outcomes[i]](const QNetworkRequestSucceedResult& r) { outcome.successes.push_back(r); },
            [&outcome = outcomes[i]](const QNetworkRequestFailedResult& r) { outcome.failures.push_back(r); }));
    }
    // The guard is raised to 30000 frames, because the rows send large bodies six times over. The
    // requests have no time-out, so the 500 s of game time this may take cannot end them.
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls() > 0; }); },
        1.0f / 60.0f, 30000));
    // The server may still be sending after the client has given up, so its counts are read once
    // it is idle.
    ASSERT_TRUE(hostile.WaitUntilIdle());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.path);
        ASSERT_EQ(outcomes[i].failures.size(), 1u);
        EXPECT_TRUE(outcomes[i].successes.empty());
        EXPECT_EQ(outcomes[i].failures[0].Reason, Reason::MaxRetryAttemptsAchieved);
        // The status line did arrive and was a 200; it is the transfer of the body that failed. A
        // response code of 200 therefore does not mean success.
        EXPECT_EQ(outcomes[i].failures[0].ResponseCode, 200);
        // A cap that is exceeded is retried like other failed transfers: one send and five
        // retries.
        EXPECT_EQ(hostile.Requests(c.path), 6u);
        const std::uint64_t most = hostile.MostSentInOne(c.path);
        if (c.cut == 0) {
            EXPECT_LT(most, kInTransit);
        } else {
            // For the cap of 1 MiB, the most sent in one answer must lie above 983040 bytes, one
            // piece of 64 KiB below the cap, and below 17825792, the cap plus the allowance. The
            // lower bound shows that the body was not cut early.
            EXPECT_GT(most, c.cut - kPiece);
            EXPECT_LT(most, c.cut + kInTransit);
        }
    }
    // This returns false and does not throw if there is no such file.
    std::filesystem::remove(file);
}

TEST_F(QNetworkQueue, TheHelperIsKeptAcrossScenes) {
    MakeQueue();
    engine::SceneManager::Register("Next", [] {});
    engine::SceneManager::LoadScene("Next");
    // Steps past the scene change, so that what is looked up next has lived through it.
    RunFrames(2);
    EXPECT_NE(engine::GameObject::Find("[NTWK]RequestHelper"), nullptr);
    server.SetKnobs("/s", {.body = "ok"});
    Outcome outcome;
    queue->Get(Model("/s", outcome));
    // Finding the object is not enough: a request queued after the change must also finish, which
    // shows the queue is still being stepped.
    EXPECT_TRUE(RunUntil([&] { return outcome.calls() == 1; }));
}

// The worker thread's results reach the queue, and so the callers, only through the main-thread
// dispatcher: without one, a finished transfer is never seen.
TEST_F(QNetworkQueue, ResultsArriveOnlyThroughTheMainThreadDispatcher) {
    // MakeQueue would load the first scene, and with it the dispatcher, so the queue is built
    // directly here.
    queue = std::make_unique<QNetwork>(7);  // no scene loaded yet: no dispatcher
    server.SetKnobs("/d", {.body = "ok"});
    Outcome outcome;
    std::thread::id callbackThread;
    queue->Get(QNetworkRequestModel(server.Url("/d"), QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0,
                                    std::nullopt, std::nullopt, 0, [&](const QNetworkRequestSucceedResult& r) {
                                        outcome.successes.push_back(r);
                                        callbackThread = std::this_thread::get_id();
                                    }));
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/d").size() == 1; }));
    // These frames give the transfer at least 50 ms of real time to finish. The queue is stepped
    // all along but must not see the end of it.
    RunFrames(50);
    EXPECT_EQ(outcome.calls(), 0u);
    // A completion that was enqueued before the dispatcher existed must not be lost: it is run
    // once the scene has brought the dispatcher up.
    LoadFirstScene();
    ASSERT_TRUE(RunUntil([&] { return outcome.calls() == 1; }));
    // The test steps the frames on its own thread, so the callback has to run on that thread and
    // not on the network worker.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

// Needs no fixture: the objects are built and destroyed without sending, so neither a server nor
// the engine's frames take part.
TEST(WebRequestEngineTypes, OnlyGetAndPostAreMade) {
    EXPECT_NO_THROW(WebRequestEngine(QNetworkRequestType::Get, "http://127.0.0.1:1/"));
    EXPECT_NO_THROW(WebRequestEngine(QNetworkRequestType::Post, "http://127.0.0.1:1/"));
    // The cast makes a value that is neither Get nor Post, which reaches the default branch of the
    // constructor's switch.
    EXPECT_THROW(WebRequestEngine(static_cast<QNetworkRequestType>(7), "http://127.0.0.1:1/"),
                 base::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace network
