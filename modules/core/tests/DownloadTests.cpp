/*
 * Runs downloads against a local HTTP server and checks which callbacks arrive, how often and with
 * what. The server answers on its own threads while the test thread steps engine frames, and the
 * callbacks append to vectors in the fixture that the tests then inspect. Some tests go through
 * the component-level call with a host object, while others drive a request directly and poll it
 * until it is done. The size-cap tests also check that a refused body leaves no data behind.
 */
#include "modules/core/Extensions/EngineComponentExt.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/testing/OversizedAnswerServer.hpp"

namespace {

using core::DownloadRequest;
using core::EngineComponentExt;

class DownloadHost : public engine::Component {};

// A real HTTP server on loopback: "/ok" answers 200 with a body, "/missing" 404, "/stall"
// answers only once the test lets it go (or after a while), well past any time-out used here, and
// "/huge" declares a body of 1 GiB, sends a little of it and then holds the connection as long.
class Download : public testing::Test {
protected:
    void SetUp() override {
        server.Get("/ok", [](const httplib::Request& request, httplib::Response& response) {
            // Echoes the request's Keep-Alive header in the answer, so a test can see what the
            // client sent.
            response.set_header("X-Seen-Keep-Alive", request.get_header_value("keep-alive"));
            response.set_content(std::string(100'000, 'z'), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such thing", "text/plain");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Polls the flag for up to 1000 * 10 ms, about 10 seconds, so a handler ends by itself
            // even if no test releases it.
            for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            response.set_content("late", "text/plain");
        });
        server.Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(std::size_t{1} << 30, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // The first call, at offset 0, sends 256 bytes of
                                              // the declared 2^30. The next call arrives with
                                              // offset 256 and falls through to the wait.
                                              if (offset == 0) return sink.write(std::string(256, 'h').data(), 256);
                                              for (int i = 0; i < 1000 && !released; ++i)
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                              // Returning false ends the answer with its declared
                                              // length unfulfilled.
                                              return false;
                                          });
        });
        // Lets the system pick a free port, so parallel runs do not collide on a fixed one.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // A stop that comes before the listener runs is lost and the join would hang.
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running());

        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        host = engine::GameObject::Create("DownloadHost")->AddComponent<DownloadHost>();
    }
    void TearDown() override {
        // Must come before the stop and the join: a handler still waiting in its loop would
        // otherwise hold up the shutdown for as much as 10 seconds.
        released = true;
        // The engine is reset while the fixture's vectors still exist, since the download
        // callbacks hold a pointer to this fixture.
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        server.stop();
        listener.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Steps frames until the download has called back (with a generous guard against a hang).
    void StepUntilFinished() {
        // Ends on the first error or completion, or after 2000 rounds of at least 5 ms, about 10
        // seconds. A test that starts a second download must empty the vectors first, or the loop
        // ends at once.
        for (int i = 0; i < 2000 && errors.empty() && completed.empty(); ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more frame, so that a second callback following the first would show up in the
        // counts.
        engine::Engine::Frame(1.0f / 60.0f);
    }

    // Starts a download whose three callbacks record into the fixture. The lambdas capture this,
    // so the fixture must outlive the download.
    void Start(const std::string& path, int timeOut) {
        EngineComponentExt::Download(
            host, Url(path), timeOut, [this](float p) { progress.push_back(p); },
            [this](const std::string& e) { errors.push_back(e); },
            [this](std::shared_ptr<DownloadRequest> r) { completed.push_back(std::move(r)); });
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Written by the test thread and read by the server's handler threads.
    std::atomic<bool> released{false};
    DownloadHost* host = nullptr;
    std::vector<float> progress;
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<DownloadRequest>> completed;
};

TEST_F(Download, ASuccessfulDownloadCompletesOnceWithTheRequest) {
    Start("/ok", 5);
    ASSERT_EQ(progress.size(), 1u) << "the first progress call happens inside Download";
    StepUntilFinished();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(completed.size(), 1u);
    const auto& request = completed[0];
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), std::string(100'000, 'z'));
    EXPECT_EQ(request->data().size(), 100'000u);
    // With a time-out of 5 passed to Start, the header the server saw reads timeout=5.
    EXPECT_EQ(request->GetResponseHeaders().at("X-Seen-Keep-Alive"), "timeout=5, max=1000");
    for (float p : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
}

TEST_F(Download, AnHttpErrorCallsOnErrorOnceAndNeverOnComplete) {
    Start("/missing", 5);
    StepUntilFinished();
    // Five frames beyond the finish leave room for a repeated error or a late completion, which
    // the counts below would reveal.
    for (int i = 0; i < 5; ++i) engine::Engine::Frame(1.0f / 60.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("404"), std::string::npos) << errors[0];
    EXPECT_TRUE(completed.empty());
}

TEST_F(Download, AStallPastTheTimeOutIsAnError) {
    Start("/stall", 1);
    StepUntilFinished();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Request timeout");
    EXPECT_TRUE(completed.empty());
    // One progress call happens at the start, so more than one means progress is also reported
    // while the answer is outstanding.
    EXPECT_GT(progress.size(), 1u);
}

TEST_F(Download, AnAnswerDeclaredPastTheCapIsRefusedAtItsHeadersKeepingNothing) {
    DownloadRequest request(Url("/huge"), 0);
    request.Send();
    // Waits about 3000 * 2 ms = 6 seconds, less than the 10 seconds for which the server holds the
    // connection. The request therefore has to finish because of the declared length, not because
    // the server gave up.
    for (int i = 0; i < 3000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(request.isDone());
    EXPECT_TRUE(request.IsTransportError());
    EXPECT_EQ(request.error(), "download larger than " + std::to_string(DownloadRequest::kMaxBodyBytes) + " bytes");
    EXPECT_TRUE(request.data().empty());
}

// A body that declares no length is cut at the cap, with the error of one declared past it, and
// a length declared beside a Transfer-Encoding is still judged at the headers: neither keeps
// anything, and the server gets to send little past the cap.
TEST(DownloadCaps, AnAnswerWithoutADeclaredLengthIsCutAtTheCap) {
    using Body = engine::testing::OversizedAnswerServer::Body;
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    // Allowance of 16 MiB for bytes the server has handed to the network that the client never
    // takes in.
    constexpr std::uint64_t kInTransit = std::uint64_t{16} << 20;
    engine::testing::OversizedAnswerServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Answer("/chunked", Body::Chunked, kGiB);
    server.Answer("/both", Body::ChunkedAndDeclared, kGiB);
    for (const char* path : {"/chunked", "/both"}) {
        SCOPED_TRACE(path);
        DownloadRequest request(server.Url(path), 0);
        request.Send();
        // Allows about 30 seconds, because the chunked body really has to be transferred up to the
        // cap before it is cut.
        for (int i = 0; i < 15000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(request.isDone());
        EXPECT_TRUE(request.IsTransportError());
        EXPECT_EQ(request.error(), "download larger than " + std::to_string(DownloadRequest::kMaxBodyBytes) + " bytes");
        EXPECT_TRUE(request.data().empty());
    }
    // The sent counts are read once the server has finished its answers, so they can no longer
    // grow.
    ASSERT_TRUE(server.WaitUntilIdle());
    // The lower bound shows that the chunked body was read to within 64 KiB of the cap rather than
    // refused early. The bound for "/both" does not depend on the cap, which shows that its
    // declared length was judged before the body was read.
    EXPECT_GT(server.MostSentInOne("/chunked"), DownloadRequest::kMaxBodyBytes - (std::uint64_t{64} << 10));
    EXPECT_LT(server.MostSentInOne("/chunked"), DownloadRequest::kMaxBodyBytes + kInTransit);
    EXPECT_LT(server.MostSentInOne("/both"), kInTransit);
}

TEST_F(Download, AnUnreachableServerOrForeignSchemeIsATransportError) {
    // Nothing listens on port 1 of loopback.
    EngineComponentExt::Download(
        host, "http://127.0.0.1:1/ok", 2, nullptr, [this](const std::string& e) { errors.push_back(e); }, nullptr);
    StepUntilFinished();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());

    // Without this the leftover error would end the next wait at once and count towards the second
    // check.
    errors.clear();
    EngineComponentExt::Download(
        host, "file:///etc/passwd", 2, nullptr, [this](const std::string& e) { errors.push_back(e); },
        [this](std::shared_ptr<DownloadRequest> r) { completed.push_back(std::move(r)); });
    StepUntilFinished();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(completed.empty());
}

TEST_F(Download, DroppingTheHostAbandonsTheDownloadWithoutCallbacks) {
    Start("/stall", 30);
    // The host goes while its request is stalled. Neither the answer nor the 30 second time-out
    // can arrive within the three frames that follow, so a callback here could come only from the
    // removal itself.
    engine::DestroyImmediate(host->gameObject());
    for (int i = 0; i < 3; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(completed.empty());
}

}  // namespace
