/*
 * Runs the provider end to end: requests travel over HTTP to a local DevServer while the test
 * thread plays the main loop by calling Engine::Frame. A test picks the server's behaviour per
 * path with SetKnobs, sends, steps frames until the callback has filled the fixture's response
 * list, then compares the response with the server's log. Frames carry a chosen delta, so engine
 * time and real time run apart, and the time-out tests depend on that. Engine, scene and debug
 * sink are process-wide state, rebuilt in SetUp and put back in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "tools/devserver/DevServer.hpp"

namespace backend {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Gives AGoneHostRefusesAtOnce a host component it can destroy without touching the RoutineManager
// the other tests run on.
struct TestHost : engine::Component {};

class EngineWebRequestProviderTest : public ::testing::Test {
protected:
    // Order matters: the engine is reset and running, a scene is loaded and one frame has passed
    // before the RoutineManager instance is taken as the provider's host.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Drops log output during the test and keeps the former sink, which TearDown must hand
        // back.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        // A fatal failure here skips the test body, but gtest still runs TearDown, which copes
        // with a provider that is still null.
        ASSERT_TRUE(server.Start());
        // Post without its own gzip argument compresses under this provider, which the gzip tests
        // below rely on.
        provider = std::make_unique<EngineWebRequestProvider>(core::RoutineManager::Instance(), true);
    }

    void TearDown() override {
        // The provider goes first, while the engine and the host its requests run on still exist.
        // It also has to go before the response list that the Collect callbacks write to.
        provider.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }

    // Steps frames (a little real time each, for the worker) until `done` or the guard.
    static bool RunUntil(const std::function<bool()>& done, float delta = 1.0f / 60.0f, int maxFrames = 4000) {
        // Tests the condition before stepping, so one that already holds costs no frame. The
        // default guard allows 4000 frames: about 67 seconds of engine time, and at least 4
        // seconds of real time from the sleeps.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have met the condition after the check at the top of the loop.
        return done();
    }

    // Steps a fixed number of frames with no early exit, for tests that must show nothing further
    // happens.
    static void RunFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The callback holds a bare pointer to the fixture, so it must not run once the fixture is
    // gone.
    WebRequestCallback Collect() {
        return [this](const WebRequestResponse& response) { responses.push_back(response); };
    }

    // Looks only for a non-empty list, so a response left from an earlier request ends the wait at
    // once. Clear the list before each further send.
    bool WaitResponse() {
        return RunUntil([this] { return !responses.empty(); });
    }

    devserver::DevServer server;
    std::unique_ptr<EngineWebRequestProvider> provider;
    std::vector<WebRequestResponse> responses;

private:
    engine::Debug::Sink previousSink_;
};

TEST_F(EngineWebRequestProviderTest, EachMethodReachesTheServerAndSucceedsWithBodyAndStatus) {
    // The status is 201 rather than the usual 200, so the check on Code shows that the server's
    // own status comes through.
    server.SetKnobs("/api/x", {.statuses = {201}, .body = "answer", .headers = {{"X-Zell-Etag", "e1"}}});
    struct Case {
        // The send is wrapped in a function so that each request starts inside the loop, after the
        // previous one has been answered. HEAD expects an empty text although the path has a body,
        // because HTTP sends none in answer to HEAD.
        std::string method;
        std::function<std::shared_ptr<WebRequest>()> send;
        std::string body;
    };
    const std::string url = server.Url("/api/x");
    const std::vector<Case> cases = {
        {"GET", [&] { return provider->Get(url, 5, Collect()); }, "answer"},
        {"HEAD", [&] { return provider->Head(url, 5, Collect()); }, ""},
        {"DELETE", [&] { return provider->Delete(url, 5, Collect()); }, "answer"},
        {"POST", [&] { return provider->Post(url, 5, std::nullopt, ToBytes("p"), false, Collect(), true); }, "answer"},
        {"PUT", [&] { return provider->Put(url, 5, std::nullopt, ToBytes("q"), false, Collect(), true); }, "answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        responses.clear();
        auto handle = c.send();
        ASSERT_NE(handle, nullptr);
        // No frame has run since the call, so the engine request must already exist when the
        // handle is returned.
        EXPECT_EQ(handle->Url(), url);
        ASSERT_TRUE(WaitResponse());
        ASSERT_EQ(responses.size(), 1u);
        const auto& r = responses[0];
        EXPECT_TRUE(r.Success);
        EXPECT_EQ(r.Code, 201);
        EXPECT_EQ(r.GetText(), c.body);
        EXPECT_FALSE(r.Error.has_value());
        EXPECT_EQ(r.WebRequest, handle);
        EXPECT_EQ(server.Requests().back().method, c.method);
        // Released once reported: the handle no longer names an engine request.
        EXPECT_FALSE(handle->Url().has_value());
        EXPECT_EQ(handle->DownloadProgress(), 0.0f);
    }
    // Each answer was awaited before the next send, so the log follows the table: index 3 is the
    // POST and index 4 the PUT.
    const auto post = server.RequestsTo("/api/x");
    ASSERT_EQ(post.size(), cases.size());
    EXPECT_EQ(post[3].body, "p");
    EXPECT_EQ(post[4].body, "q");
}

// With the abort flag, a space in a key or a non-ASCII byte in a value refuses the whole request.
// Without it, only the offending header is left out and the rest is sent.
TEST_F(EngineWebRequestProviderTest, RefusalsCallBackInsideTheCallWithNoHandle) {
    struct Case {
        std::string name;
        HeaderMap headers;
        bool abortOnIncorrectHeader;
        std::optional<std::string> error;  // none: the request goes on
    };
    server.SetKnobs("/refuse", {.body = "ok"});
    const std::vector<Case> cases = {
        {"bad key, abort", {{"x ok", "v"}}, true, "Incorrect Headers"},
        {"bad value, abort", {{"x-ok", "caf\xc3\xa9"}}, true, "Incorrect Headers"},
        {"bad key, go on", {{"x bad", "v"}, {"x-good", "1"}}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responses.clear();
        auto handle = provider->Get(server.Url("/refuse"), 5, c.headers, Collect(), {}, {}, c.abortOnIncorrectHeader);
        if (c.error) {
            // Checked with no frame stepped in between, which proves that the callback ran inside
            // the call.
            ASSERT_EQ(responses.size(), 1u);
            EXPECT_EQ(handle, nullptr);
            const auto& r = responses[0];
            EXPECT_FALSE(r.Success);
            EXPECT_EQ(r.Code, -1);
            EXPECT_EQ(r.Error, c.error);
            EXPECT_EQ(r.WebRequest, nullptr);
            EXPECT_FALSE(r.Headers.has_value());
            EXPECT_FALSE(r.Bytes.has_value());
            EXPECT_FALSE(r.ClientTimedOut || r.ServerTimedOut);
        } else {
            ASSERT_NE(handle, nullptr);
            ASSERT_TRUE(WaitResponse());
            EXPECT_TRUE(responses[0].Success);
            const auto sent = server.RequestsTo("/refuse").back();
            EXPECT_FALSE(sent.HasHeader("x bad"));
            EXPECT_EQ(sent.Header("x-good"), "1");
        }
    }
    // A refused request never reaches the wire.
    EXPECT_EQ(server.RequestsTo("/refuse").size(), 1u);
}

// The component is destroyed after the provider has taken its reference, so the provider has to
// notice the loss at call time rather than at construction.
TEST_F(EngineWebRequestProviderTest, AGoneHostRefusesAtOnce) {
    auto* object = engine::GameObject::Create("host");
    engine::Ref<engine::Component> host(object->AddComponent<TestHost>());
    EngineWebRequestProvider onGone(host);
    engine::DestroyImmediate(object);
    auto handle = onGone.Get(server.Url("/x"), 5, Collect());
    EXPECT_EQ(handle, nullptr);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].Error, "Null Component Helper");
    EXPECT_EQ(responses[0].Code, -1);
}

TEST_F(EngineWebRequestProviderTest, GzipPostArrivesWithBothHeadersAndInflatesToTheInput) {
    server.SetKnobs("/gz", {.body = "ok"});
    const std::string input(5000, 'z');
    // The caller's own Content-Encoding is there to be overridden: the server must see gzip, not
    // identity.
    auto handle = provider->Post(server.Url("/gz"), 5, HeaderMap{{"Content-Encoding", "identity"}}, ToBytes(input),
                                 Collect(), true);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(WaitResponse());
    const auto sent = server.RequestsTo("/gz").at(0);
    EXPECT_EQ(sent.Header("Content-Encoding"), "gzip");
    EXPECT_EQ(sent.Header("Accept-Encoding"), "gzip, deflate");
    // The server inflates a body sent as gzip before logging it, and refuses one that is no gzip.
    EXPECT_TRUE(responses[0].Success);
    // The log holds the inflated body, so equality here proves the content survived, while the
    // header check above proves it was sent as gzip.
    EXPECT_EQ(sent.body, input);
}

TEST_F(EngineWebRequestProviderTest, GzipOnWithoutABodyAddsNoEncodingHeader) {
    server.SetKnobs("/nobody", {.body = "ok"});
    provider->Get(server.Url("/nobody"), 5, Collect());
    provider->Post(server.Url("/nobody"), 5, std::nullopt, std::nullopt, Collect(), true);
    // Both requests are in flight together and may finish in either order, so the test waits for
    // the count and then checks the log without relying on positions.
    ASSERT_TRUE(RunUntil([this] { return responses.size() == 2; }));
    for (const auto& sent : server.RequestsTo("/nobody")) {
        SCOPED_TRACE(sent.method);
        EXPECT_FALSE(sent.HasHeader("Content-Encoding"));
        EXPECT_TRUE(sent.body.empty());
    }
}

TEST_F(EngineWebRequestProviderTest, ResponseBodiesMarkedGzipAreInflatedOnlyWhenTheyAreGzip) {
    server.SetKnobs("/good", {.body = "inflated text", .gzip = true});
    server.SetKnobs("/bad", {.body = "plain", .badGzip = true});
    provider->Get(server.Url("/good"), 5, Collect());
    ASSERT_TRUE(WaitResponse());
    EXPECT_EQ(responses[0].GetText(), "inflated text");
    // Without this, the next wait would return at once with the first answer.
    responses.clear();
    provider->Get(server.Url("/bad"), 5, Collect());
    ASSERT_TRUE(WaitResponse());
    // A body that fails to inflate does not fail the request; the bytes are still handed on. Only
    // their presence is checked, not their content.
    EXPECT_TRUE(responses[0].Success);
    ASSERT_TRUE(responses[0].Bytes.has_value());
    EXPECT_FALSE(responses[0].Bytes->empty());
}

TEST_F(EngineWebRequestProviderTest, AnErrorAnswerKeepsItsBodyAndGainsResponseCode) {
    server.SetKnobs("/err", {.statuses = {503}, .body = "try later", .headers = {{"Retry-After", "3"}}});
    provider->Get(server.Url("/err"), 5, Collect());
    ASSERT_TRUE(WaitResponse());
    const auto& r = responses[0];
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.Code, 503);
    EXPECT_EQ(r.GetText(), "try later");
    // The server sent no such header: the provider adds the status as text beside the real
    // headers, here 503 next to Retry-After.
    EXPECT_EQ(r.GetHeader("responseCode"), "503");
    EXPECT_EQ(r.GetHeader("Retry-After"), "3");
    ASSERT_TRUE(r.Error.has_value());
    EXPECT_FALSE(r.Error->empty());
    EXPECT_FALSE(r.ClientTimedOut);
}

// A server that declares a body of 1 GiB, sends a little of it and holds the connection: the
// answer is refused at its headers with the cap's error, and none of its body is handed on.
TEST_F(EngineWebRequestProviderTest, AnAnswerDeclaredPastTheCapIsRefusedBeforeItsBody) {
    server.SetKnobs("/huge", {.body = std::string(256, 'h'), .declaredLength = std::size_t{1} << 30});
    provider->Get(server.Url("/huge"), 0, Collect());
    ASSERT_TRUE(WaitResponse());
    const auto& r = responses[0];
    EXPECT_FALSE(r.Success);
    // The status had arrived before the refusal, so the code stays 200 instead of the -1 used for
    // watcher time-outs.
    EXPECT_EQ(r.Code, 200);
    EXPECT_EQ(r.Error,
              "Download larger than " + std::to_string(EngineWebRequestProvider::kMaxResponseBytes) + " bytes");
    EXPECT_EQ(r.GetText(), "");
    EXPECT_FALSE(r.ClientTimedOut || r.ServerTimedOut);
}

// A provider capped at what its reader takes: an answer up to the cap arrives whole, one past it
// (a success's or an error's) fails with no body at all, and a gzip body that would inflate past
// the cap goes on as it came. An error's own body within the cap is kept for its reader.
TEST_F(EngineWebRequestProviderTest, AnswersPastTheProvidersCapFailWithNoBody) {
    constexpr std::size_t kCap = 1024;
    EngineWebRequestProvider capped(core::RoutineManager::Instance(), true, kCap);
    // At 4096 equal characters this packs to far less than the 1024-byte cap, so only the inflated
    // size goes past it.
    const std::string inflated(4 * kCap, 'z');
    // The first two cases pin the boundary: 1024 bytes pass and 1025 fail. The inflating case has
    // no body either, but it is not cut, so the loop picks it out by path.
    struct Case {
        const char* path;
        devserver::Knobs knobs;
        bool success;
        std::optional<std::string> body;  // none: the answer is cut
    };
    const std::vector<Case> cases = {
        {"/whole", {.body = std::string(kCap, 'w')}, true, std::string(kCap, 'w')},
        {"/past", {.body = std::string(kCap + 1, 'p')}, false, std::nullopt},
        {"/error", {.statuses = {503}, .body = "try later"}, false, "try later"},
        {"/error-past", {.statuses = {500}, .body = std::string(2 * kCap, 'e')}, false, std::nullopt},
        {"/inflates-past", {.body = inflated, .gzip = true}, true, std::nullopt},
    };
    // One slot per case, since all the requests run at once and may finish in any order.
    std::vector<std::optional<WebRequestResponse>> got(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.SetKnobs(cases[i].path, cases[i].knobs);
        // Uses emplace because the response's const fields rule out assignment. The index is
        // captured by value, as the loop variable is gone when the callback runs.
        capped.Get(server.Url(cases[i].path), 5, [&got, i](const WebRequestResponse& r) { got[i].emplace(r); });
    }
    ASSERT_TRUE(RunUntil([&] { return std::all_of(got.begin(), got.end(), [](const auto& r) { return r; }); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& r = *got[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(r.Success, c.success);
        if (std::string_view(c.path) == "/inflates-past") {
            // Passed on compressed: no more than the cap, and not the text it would inflate to.
            ASSERT_TRUE(r.Bytes.has_value());
            EXPECT_LE(r.Bytes->size(), kCap);
            EXPECT_NE(r.GetText(), inflated);
        } else if (c.body) {
            EXPECT_EQ(r.GetText(), *c.body);
        } else {
            EXPECT_FALSE(r.Bytes.has_value());
            EXPECT_EQ(r.Error, "Download larger than " + std::to_string(kCap) + " bytes");
        }
    }
}

TEST_F(EngineWebRequestProviderTest, ANetworkErrorFailsWithTheEngineTextAndNoStatus) {
    // Nothing listens on port 1 of the loopback host.
    provider->Get("http://127.0.0.1:1/x", 5, Collect());
    ASSERT_TRUE(WaitResponse());
    const auto& r = responses[0];
    EXPECT_FALSE(r.Success);
    // Code 0 means the engine request ended without an HTTP status, as opposed to -1, where the
    // provider itself refused or gave up.
    EXPECT_EQ(r.Code, 0);
    ASSERT_TRUE(r.Error.has_value());
    EXPECT_FALSE(r.Error->empty());
    EXPECT_EQ(r.GetHeader("responseCode"), "0");
    EXPECT_FALSE(r.ClientTimedOut || r.ServerTimedOut);
}

// A late first byte counts as a server time-out and a stalled download as a client one. The
// engine's own time-out is also reported as a client one, but with code 0 where the watchers give
// -1. The third case sets both watchers: the 100 bytes sent before the stall satisfy the first, so
// the second must be the one that reports.
TEST_F(EngineWebRequestProviderTest, TimeOutsOfTheWatchersAndTheEngine) {
    server.SetKnobs("/slowfirst", {.body = "late", .firstByteDelayMs = 1500});
    server.SetKnobs("/stall", {.body = std::string(4000, 's'), .stallAfterBytes = 100, .stallMs = 1500});
    server.SetKnobs("/hang", {.hang = true});
    struct Case {
        std::string name;
        std::function<void()> send;
        bool client;
        bool server;
        std::string error;
        std::int64_t code;
    };
    const std::vector<Case> cases = {
        {"first byte late", [&] { provider->Get(server.Url("/slowfirst"), 0, Collect(), 0.3f, {}); }, false, true,
         "Server connection timeout", -1},
        {"download stalls", [&] { provider->Get(server.Url("/stall"), 0, Collect(), {}, 0.3f); }, true, false,
         "Client connection timeout", -1},
        {"first byte then stall", [&] { provider->Get(server.Url("/stall"), 0, Collect(), 5.0f, 0.3f); }, true, false,
         "Client connection timeout", -1},
        {"engine time-out", [&] { provider->Get(server.Url("/hang"), 1, Collect()); }, true, false, "Request timeout",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responses.clear();
        c.send();
        ASSERT_TRUE(WaitResponse());
        const auto& r = responses[0];
        EXPECT_FALSE(r.Success);
        EXPECT_EQ(r.ClientTimedOut, c.client);
        EXPECT_EQ(r.ServerTimedOut, c.server);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Code, c.code);
        // Further frames give a second report, from the finish or another watcher, the chance to
        // show up.
        RunFrames(5);
        EXPECT_EQ(responses.size(), 1u);
    }
}

TEST_F(EngineWebRequestProviderTest, FinishAndTimeOutInOneFrameReportOnce) {
    // A body-less answer never shows a first byte, so the watcher and the finish meet.
    server.SetKnobs("/empty", {.body = ""});
    provider->Head(server.Url("/empty"), 5, Collect(), 0.5f, {});
    // Waits in real time without stepping a frame, so the request gets on its way while the
    // provider cannot yet notice anything.
    for (int i = 0; i < 2000 && server.RequestsTo("/empty").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Leaves time for the answer to arrive after the server has logged the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // One frame of a full second passes the 0.5 second limit just as the finished answer is first
    // seen, so both outcomes fall due together. Smaller steps would let one of them win early.
    engine::Engine::Frame(1.0f);
    RunFrames(10);
    // Only the count is fixed here; either outcome is accepted.
    ASSERT_EQ(responses.size(), 1u);
}

TEST_F(EngineWebRequestProviderTest, AbortedRequestsNeverCallBack) {
    server.SetKnobs("/hang", {.hang = true});
    // This request also has a watcher of 0.2 seconds, so aborting it must silence the watcher as
    // well as the request.
    auto first = provider->Get(server.Url("/hang"), 0, Collect(), 0.2f, {});
    auto second = provider->Get(server.Url("/hang"), 0, Collect());
    auto third = provider->Get(server.Url("/hang"), 0, Collect());
    ASSERT_TRUE(first && second && third);
    EXPECT_LT(first->Id(), second->Id());
    provider->Abort(first->Id());
    // The first request is already gone by now, so this covers the other two.
    provider->AbortAll();
    // Sixty frames of 0.05 make 3 seconds of engine time, far beyond the 0.2 second watcher.
    RunFrames(60, 0.05f);
    EXPECT_TRUE(responses.empty());
    EXPECT_FALSE(first->Url().has_value());
}

// Needs neither engine nor server, so it runs outside the fixture. Every pair ends in a space, the
// last one included.
TEST(WebRequestHelperTest, HeadersToStringFormatsEachPair) {
    EXPECT_EQ(WebRequestHelper::HeadersToString(std::nullopt), "null");
    EXPECT_EQ(WebRequestHelper::HeadersToString(std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}),
              "|a : 1| |b : 2| ");
}

}  // namespace
}  // namespace backend
