/*
 * Sends WebRequest over sockets to servers the tests start themselves, then compares both ends:
 * result, error, headers and body at the client, and the requests the server logged. A typical
 * test sets the knobs of a path before sending, polls isDone() while the transfer runs on another
 * thread, and reads the outcome only after that. Most tests share a fixture that starts a fresh
 * server; the ones that need a peer that resets, or answers too large to build in memory, run
 * their own. The redirect rule is also checked alone, as a plain function over pairs of URLs.
 */
#include "engine/net/WebRequest.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Exceptions.hpp"
#include "engine/testing/OversizedAnswerServer.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using engine::DownloadHandlerBuffer;
using engine::DownloadHandlerFile;
using engine::WebRequest;
using engine::WebRequestResult;

// GoogleTest builds a new fixture for each test, so knobs and logged requests do not carry over
// from one test to the next. Within a single test they do, which is why the loops below clear the
// log.
class EngineWebRequest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // The worker finishes transfers on its own thread; the main thread only looks at the flag.
    static void WaitDone(const WebRequest& request) {
        // The budget is 3000 sleeps of 2 ms, at least 6 seconds. A path that is meant to end by
        // itself has to do so within that, as the 3000 ms answer in FailuresAreToldApart does.
        for (int i = 0; i < 3000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // ASSERT_TRUE returns from this function alone. The calling test goes on to its own checks
        // after a failure here.
        ASSERT_TRUE(request.isDone());
    }

    // A request without a download handler and one whose buffer is empty both read as "", so a
    // comparison with "" does not tell the two apart.
    static std::string Body(const WebRequest& request) {
        auto* buffer = request.downloadHandler().get();
        return buffer ? buffer->text() : std::string();
    }

    devserver::DevServer server;
};

TEST_F(EngineWebRequest, EachMethodArrivesWithItsBody) {
    server.SetKnobs("/echo", {.body = "answer"});
    // The method is compared with the server's log and is also the trace label. An empty sentBody
    // means that the server must have seen no body at all.
    struct Case {
        std::unique_ptr<WebRequest> request;
        std::string method;
        std::string sentBody;
        std::string answer;
    };
    // Filled by push_back because a Case owns a unique_ptr: a braced list would have to copy its
    // elements, and these can only be moved.
    std::vector<Case> cases;
    cases.push_back({WebRequest::Get(server.Url("/echo")), "GET", "", "answer"});
    // The second argument is the body, not the method. The word POST is therefore expected twice,
    // once as the logged method and once as the text that was sent.
    cases.push_back({WebRequest::Post(server.Url("/echo"), "POST"), "POST", "POST", "answer"});
    cases.push_back({WebRequest::Put(server.Url("/echo"), {'a', 'b', 'c'}), "PUT", "abc", "answer"});
    // The path offers "answer" to DELETE and HEAD as well, yet the caller must find nothing to
    // read afterwards.
    cases.push_back({WebRequest::Delete(server.Url("/echo")), "DELETE", "", ""});
    cases.push_back({WebRequest::Head(server.Url("/echo")), "HEAD", "", ""});
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Without this the log would still hold the earlier rounds, and the check for exactly one
        // entry would fail from the second method on.
        server.ClearLog();
        c.request->SendWebRequest();
        WaitDone(*c.request);
        EXPECT_EQ(c.request->result(), WebRequestResult::Success) << c.request->error();
        EXPECT_EQ(c.request->responseCode(), 200);
        EXPECT_EQ(Body(*c.request), c.answer);
        const auto log = server.Requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, c.method);
        EXPECT_EQ(log[0].body, c.sentBody);
    }
}

TEST_F(EngineWebRequest, FormPostIsSentAsFormAndARawUploadReplacesIt) {
    server.SetKnobs("/post", {.body = "ok"});
    auto form = WebRequest::Post(server.Url("/post"), "POST");
    form->SendWebRequest();
    WaitDone(*form);
    auto raw = WebRequest::Post(server.Url("/post"), "POST");
    // The zero in the middle shows that the upload goes by its length and not up to the first NUL.
    raw->SetUploadHandler(std::make_shared<engine::UploadHandlerRaw>(std::vector<std::uint8_t>{1, 2, 0, 3}));
    raw->SendWebRequest();
    WaitDone(*raw);
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The length is spelled out because the literal holds a NUL: built from the pointer alone, the
    // string would end after two bytes.
    EXPECT_EQ(log[1].body, std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(log[1].Header("Content-Type"), "application/octet-stream");
}

TEST_F(EngineWebRequest, RequestHeadersAreSentAndReadIgnoringCase) {
    server.SetKnobs("/h", {.body = "", .headers = {{"X-Zell-Etag", "\"v1\""}}});
    auto request = WebRequest::Get(server.Url("/h"));
    request->SetRequestHeader("x-zell-locale", "en-US");
    // The same name in another case replaces the value instead of adding a second header, so both
    // the local read and the server see "fr-FR".
    request->SetRequestHeader("X-Zell-Locale", "fr-FR");
    // An empty value is allowed, whereas an empty name is refused in the next test.
    EXPECT_NO_THROW(request->SetRequestHeader("x-empty", ""));
    EXPECT_EQ(request->GetRequestHeader("X-ZELL-LOCALE"), "fr-FR");
    EXPECT_EQ(request->GetRequestHeader("missing"), "");
    request->SendWebRequest();
    WaitDone(*request);
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Header("x-zell-locale"), "fr-FR");
    EXPECT_EQ(request->GetResponseHeader("x-zell-etag"), "\"v1\"");
    // Headers are fixed once the request was sent. A late one throws, where silently ignoring it
    // would leave the caller believing it went out.
    EXPECT_THROW(request->SetRequestHeader("late", "1"), base::InvalidOperationException);
}

TEST_F(EngineWebRequest, HeadersLibcurlCannotCarryAreRefused) {
    struct Case {
        std::string name, value;
    };
    // The first five rows break the name: empty, a space, a colon, a line break, a NUL. The last
    // three break the value by a line break or a NUL. The lengths 3 and 4 keep the NUL inside the
    // string, which would otherwise be cut in front of it.
    const Case cases[] = {{"", "v"},
                          {"a b", "v"},
                          {"a:b", "v"},
                          {"a\r\nb", "v"},
                          {std::string("a\0b", 3), "v"},
                          {"ok", "x\r\nInjected: 1"},
                          {"ok", "line\nbreak"},
                          {"ok", std::string("nul\0", 4)}};
    for (const auto& c : cases) {
        WebRequest request("GET", server.Url("/"));
        EXPECT_THROW(request.SetRequestHeader(c.name, c.value), base::ArgumentException) << c.name << "|" << c.value;
        // A refused value leaves no trace: for the rows named "ok" nothing may be stored although
        // the name itself is fine.
        EXPECT_EQ(request.GetRequestHeader("ok"), "");
    }
}

TEST_F(EngineWebRequest, FailuresAreToldApart) {
    server.SetKnobs("/missing", {.statuses = {404}, .body = "gone"});
    // The answer comes after 3000 ms, so the timeout of 1 set below runs out first, and the whole
    // wait still fits into WaitDone's budget.
    server.SetKnobs("/slow", {.body = "late", .delayMs = 3000});
    auto protocol = WebRequest::Get(server.Url("/missing"));
    auto timedOut = WebRequest::Get(server.Url("/slow"));
    timedOut->SetTimeout(1);
    // A port nobody listens on: the server's own, once it has stopped, is not known to be free,
    // so use one that refuses connections.
    auto refused = WebRequest::Get("http://127.0.0.1:1/x");
    // This one meets two failures at once, a 404 and a body of 4 bytes ("gone") against a cap of
    // 2. The checks below expect the cap to win: a ConnectionError, not a ProtocolError.
    auto capped = std::make_unique<WebRequest>("GET", server.Url("/missing"));
    capped->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>(2));
    server.SetKnobs("/cut", {.body = std::string(1000, 'c'), .truncateAfterBytes = 100});
    auto truncated = WebRequest::Get(server.Url("/cut"));
    // Plain pointers in an initializer list; the unique_ptrs above stay the owners. Sending all
    // before waiting for any lets the slow cases overlap instead of adding up.
    const auto all = {protocol.get(), timedOut.get(), refused.get(), capped.get(), truncated.get()};
    for (auto* r : all) r->SendWebRequest();
    for (auto* r : all) WaitDone(*r);

    EXPECT_EQ(protocol->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(protocol->responseCode(), 404);
    // An error status still delivers its body, so a caller can read what the server said about the
    // failure.
    EXPECT_EQ(Body(*protocol), "gone");
    EXPECT_EQ(protocol->error(), "HTTP/1.1 404");

    EXPECT_EQ(timedOut->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(timedOut->error(), "Request timeout");

    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    // Only the presence of a message is checked here, while the timeout and the cap have fixed
    // texts that callers can compare.
    EXPECT_FALSE(refused->error().empty());

    EXPECT_EQ(capped->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(capped->error(), "Download larger than 2 bytes");

    // A body shorter than announced is no success, whatever arrived of it.
    EXPECT_EQ(truncated->result(), WebRequestResult::ConnectionError);
}

// A server that hangs up while a large upload is on its way: the client's write fails and the
// request ends as a connection error, never the process by the signal of a broken pipe.
TEST(EngineWebRequestPeer, AnUploadToAServerThatHangsUpIsAConnectionError) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so sin_port is 0 and bind lets the system pick a free port. The getsockname call
    // below writes the chosen one back into this struct, from where the URL takes it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // accept blocks until the client connects, so this has to run beside the request. It takes one
    // connection, reads at most 4096 bytes of it and ends.
    std::thread hangUp([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        char some[4096];
        (void)::recv(fd, some, sizeof some, 0);  // the upload has begun
        // Lingering switched on with a time of zero makes close reset the connection instead of
        // ending it in order. The client, still writing, then gets an error rather than a regular
        // end of stream.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    });
    // 32 MiB is meant to be far more than the socket buffers take in at once, so the client is
    // still in the middle of its upload when the reset arrives.
    auto request = WebRequest::Put("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/up",
                                   std::vector<std::uint8_t>(std::size_t{32} << 20, 'u'));
    request->SendWebRequest();
    // WaitDone belongs to the fixture, which this test does not use. The loop allows at least 10
    // seconds.
    for (int i = 0; i < 5000 && !request->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Joined before the fatal assertion below: returning from the test with a joinable thread
    // would end the whole process through std::terminate.
    hangUp.join();
    ::close(listener);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(EngineWebRequest, BodiesArriveAsTheServerSentThem) {
    const std::string body = "0123456789abcdefghij";
    // same tells whether the bytes must equal the plain body; encoding is the Content-Encoding the
    // client should see, empty when there is none.
    struct Case {
        const char* path;
        devserver::Knobs knobs;
        bool same;
        std::string encoding;
    };
    // Delays and stalls must not change a body. A broken gzip stream still counts as a success,
    // because the transfer itself was complete, and altered bytes pass unnoticed for the same
    // reason.
    const std::vector<Case> cases = {
        {"/slow-first", {.body = body, .firstByteDelayMs = 50}, true, ""},
        {"/stalling", {.body = body, .stallAfterBytes = 5, .stallMs = 50}, true, ""},
        {"/gzipped", {.body = body, .gzip = true}, false, "gzip"},
        {"/bad-gzip", {.body = body, .badGzip = true}, false, "gzip"},
        {"/altered", {.body = body, .alterBytes = true}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.SetKnobs(c.path, c.knobs);
        auto request = WebRequest::Get(server.Url(c.path));
        request->SendWebRequest();
        WaitDone(*request);
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        // Nothing is inflated on the way: the caller decides what a gzip body means.
        EXPECT_EQ(Body(*request) == body, c.same);
        EXPECT_EQ(request->GetResponseHeader("content-encoding"), c.encoding);
        // The count is of the bytes as they arrived, so for the gzip rows it is the compressed
        // size and not the 20 characters of body.
        EXPECT_EQ(request->downloadedBytes(), Body(*request).size());
    }
}

TEST_F(EngineWebRequest, FileDownloadIsWrittenAndDeletedOnAbort) {
    // The server's port is part of the name so that test processes running side by side, each with
    // its own port, do not share a folder.
    const auto folder = std::filesystem::temp_directory_path() / ("net-file-" + std::to_string(server.port()));
    std::filesystem::create_directories(folder);
    const std::string body(50'000, 'q');
    server.SetKnobs("/file", {.body = body});
    // The stall of 20 seconds outlasts the polling loop below, so the request cannot finish by
    // itself before it is aborted.
    server.SetKnobs("/stall", {.body = body, .stallAfterBytes = 1000, .stallMs = 20'000});

    auto whole = std::make_unique<WebRequest>("GET", server.Url("/file"));
    whole->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(folder / "whole.bin"));
    whole->SendWebRequest();
    WaitDone(*whole);
    EXPECT_EQ(whole->result(), WebRequestResult::Success);
    // Read right after isDone() turned true, so the bytes must have reached the file by then and
    // not sit in a buffer of the handler.
    EXPECT_EQ(std::filesystem::file_size(folder / "whole.bin"), body.size());
    EXPECT_EQ(whole->downloadedBytes(), body.size());
    EXPECT_FLOAT_EQ(whole->downloadProgress(), 1.0f);

    auto stalled = std::make_unique<WebRequest>("GET", server.Url("/stall"));
    stalled->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(folder / "part.bin"));
    stalled->SendWebRequest();
    // Waits for progress instead of the end: the abort is meant to hit a transfer that has already
    // written part of its file.
    for (int i = 0; i < 3000 && stalled->downloadedBytes() < 1000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(stalled->downloadedBytes(), 1000u);
    EXPECT_FALSE(stalled->isDone());
    EXPECT_TRUE(std::filesystem::exists(folder / "part.bin"));
    stalled->Abort();
    // No wait in between: by the time Abort() returns the request is done and its partial file is
    // gone.
    EXPECT_TRUE(stalled->isDone());
    EXPECT_EQ(stalled->error(), "Request aborted");
    EXPECT_FALSE(std::filesystem::exists(folder / "part.bin"));
    std::filesystem::remove_all(folder);
}

// An answer whose declared length is past the handler's cap is refused at its headers with the
// cap's own error, although its server sends a little and then holds the connection: nothing of
// the body is kept, in memory or on disk. A length within the cap, or one a HEAD declares for a body
// it does not carry, passes.
TEST_F(EngineWebRequest, AnAnswerDeclaredLargerThanTheCapIsRefusedAtItsHeaders) {
    // 1 << 30 is 1073741824, the text the content-length check below expects for /huge.
    constexpr std::size_t kGiB = std::size_t{1} << 30;
    server.SetKnobs("/huge", {.body = std::string(256, 'h'), .declaredLength = kGiB});
    server.SetKnobs("/eight", {.body = "12345678"});
    const auto folder = std::filesystem::temp_directory_path() / ("net-declared-" + std::to_string(server.port()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::shared_ptr<engine::DownloadHandler> handler;
        const char* error;  // empty: a success
        std::string body;
    };
    // 268435456 bytes is the cap of a buffer built without an argument, and 64 << 20 gives the
    // 67108864 of the file row. The two /eight rows pin the edge: 8 bytes pass a cap of 8 and fail
    // one of 7. The HEAD row declares far more than its cap of 8 but carries no body, so it
    // succeeds.
    const std::vector<Case> cases = {
        {"to memory", "GET", "/huge", std::make_shared<DownloadHandlerBuffer>(), "Download larger than 268435456 bytes",
         ""},
        {"to a file", "GET", "/huge", std::make_shared<DownloadHandlerFile>(folder / "huge.bin", 64 << 20),
         "Download larger than 67108864 bytes", ""},
        {"a byte past the cap", "GET", "/eight", std::make_shared<DownloadHandlerBuffer>(7),
         "Download larger than 7 bytes", ""},
        {"the cap itself", "GET", "/eight", std::make_shared<DownloadHandlerBuffer>(8), "", "12345678"},
        {"a head", "HEAD", "/huge", std::make_shared<DownloadHandlerBuffer>(8), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request(c.method, server.Url(c.path));
        request.SetDownloadHandler(c.handler);
        request.SendWebRequest();
        WaitDone(request);
        EXPECT_EQ(request.error(), c.error);
        // *c.error is the first character of the text, which is the terminating zero for an empty
        // one; the same column thus decides the expected result.
        EXPECT_EQ(request.result(), *c.error ? WebRequestResult::ConnectionError : WebRequestResult::Success);
        // A refusal at the headers keeps what the headers said: status and length stay readable
        // although the request failed.
        EXPECT_EQ(request.responseCode(), 200);
        // Compared as a string_view because path is a char pointer, and == on two of those would
        // compare addresses.
        EXPECT_EQ(request.GetResponseHeader("content-length"),
                  std::string_view(c.path) == "/huge" ? "1073741824" : "8");
        EXPECT_EQ(c.handler->text(), c.body);
        EXPECT_EQ(c.handler->receivedBytes(), c.body.size());
        EXPECT_EQ(request.downloadedBytes(), c.body.size());
    }
    // The file exists but is empty. file_size would throw if it were missing, so this also shows
    // that a refusal, unlike the abort above, leaves the file in place.
    EXPECT_EQ(std::filesystem::file_size(folder / "huge.bin"), 0u);
    std::filesystem::remove_all(folder);
}

// Whatever an answer says of its length, the handler's cap holds: a length declared past it is
// refused at the headers, even beside a Transfer-Encoding, and a body that declares none is cut
// at the cap with the same error. What arrived of a cut body is let go at the cut, so the answers
// hold nothing once they end, and the server gets to send little past their caps.
TEST(EngineWebRequestCaps, AnAnswerWithoutADeclaredLengthIsCutAtTheCap) {
    using Body = engine::testing::OversizedAnswerServer::Body;
    // Far above each cap used here, so a client that ignored its cap would show clearly in the
    // server's count of sent bytes.
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kAnswer = DownloadHandlerBuffer::kAnswerMaxBytes;
    constexpr std::uint64_t kFileCap = std::uint64_t{1} << 20;
    // What the sockets between the two ends may hold besides what the client read.
    constexpr std::uint64_t kInTransit = std::uint64_t{16} << 20;
    engine::testing::OversizedAnswerServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Answer("/chunked", Body::Chunked, kGiB);
    server.Answer("/chunked-file", Body::Chunked, kGiB);
    server.Answer("/both", Body::ChunkedAndDeclared, kGiB);
    // One byte past the cap, the smallest declared length that must be refused.
    server.Answer("/past-cap", Body::Declared, kAnswer + 1);
    server.Answer("/small", Body::Chunked, 100'000);
    const auto folder = std::filesystem::temp_directory_path() / ("net-caps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    // request has a default so that the rows can leave it out; it is filled in just before
    // sending. Each row has its own handler, since handlers keep the state the checks read.
    struct Case {
        const char* path;
        std::shared_ptr<engine::DownloadHandler> handler;
        bool refusedAtHeaders;  // else cut as it arrives, or whole when within the cap
        std::string error;
        std::unique_ptr<WebRequest> request{};
    };
    const std::string answerError = "Download larger than " + std::to_string(kAnswer) + " bytes";
    std::vector<Case> cases;
    // The same row twice puts two answers of this size in flight together, so the sum of held
    // bytes below covers more than one cut buffer.
    cases.push_back({"/chunked", std::make_shared<DownloadHandlerBuffer>(kAnswer), false, answerError});
    cases.push_back({"/chunked", std::make_shared<DownloadHandlerBuffer>(kAnswer), false, answerError});
    cases.push_back({"/chunked-file", std::make_shared<DownloadHandlerFile>(folder / "cut.bin", kFileCap), false,
                     "Download larger than " + std::to_string(kFileCap) + " bytes"});
    cases.push_back({"/both", std::make_shared<DownloadHandlerBuffer>(kAnswer), true, answerError});
    cases.push_back({"/past-cap", std::make_shared<DownloadHandlerBuffer>(kAnswer), true, answerError});
    cases.push_back({"/small", std::make_shared<DownloadHandlerBuffer>(kAnswer), false, ""});
    // All at once, as the game's requests run.
    for (auto& c : cases) {
        c.request = std::make_unique<WebRequest>("GET", server.Url(c.path));
        c.request->SetDownloadHandler(c.handler);
        c.request->SendWebRequest();
    }
    std::uint64_t held = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        // 15000 sleeps of 2 ms, at least 30 seconds, since several answers are read up to their
        // caps at the same time.
        for (int i = 0; i < 15000 && !c.request->isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(c.request->isDone());
        EXPECT_EQ(c.request->error(), c.error);
        EXPECT_EQ(c.request->result(), c.error.empty() ? WebRequestResult::Success : WebRequestResult::ConnectionError);
        EXPECT_EQ(c.request->responseCode(), 200);
        const std::uint64_t cap = c.handler->maxBytes();
        const std::uint64_t received = c.handler->receivedBytes();
        // Set for both kinds of refusal, at the headers and at the cap, and clear for the answer
        // that fits.
        EXPECT_EQ(c.handler->isCut(), !c.error.empty());
        if (c.refusedAtHeaders) EXPECT_EQ(received, 0u);
        else if (!c.error.empty()) {
            // Cut at the cap: not before its last piece, never past it.
            EXPECT_LE(received, cap);
            // Pieces are taken to be no larger than 64 KiB. For the file's cap of 1048576 bytes,
            // received must lie above 983040 and at most at the cap.
            EXPECT_GT(received + (std::uint64_t{64} << 10), cap);
        } else EXPECT_EQ(c.handler->text(), std::string(100'000, 'x'));
        // Null for the file handler, whose row has nothing in memory to count and is checked by
        // its file size further down.
        if (auto* buffer = dynamic_cast<DownloadHandlerBuffer*>(c.handler.get())) {
            if (!c.error.empty()) {
                EXPECT_EQ(buffer->heldBytes(), 0u);
                EXPECT_TRUE(buffer->data().empty());
            }
            held += buffer->heldBytes();
        }
    }
    // Leaves room for the one whole answer of 100000 bytes, but not for a cut buffer that was
    // kept.
    EXPECT_LT(held, std::uint64_t{1} << 20);
    // Index 3 is the /both row, so the order of the push_back calls above matters here.
    EXPECT_EQ(cases[3].request->GetResponseHeader("transfer-encoding"), "chunked");
    EXPECT_EQ(cases[3].request->GetResponseHeader("content-length"), std::to_string(kGiB));
    EXPECT_LE(std::filesystem::file_size(folder / "cut.bin"), kFileCap);

    // The client being done does not mean the server has stopped sending. The counts below are
    // read only once its connections have ended.
    ASSERT_TRUE(server.WaitUntilIdle());
    // An answer cut on the way may cost its cap plus what was in transit, so at most 17 MiB for
    // the file instead of 1 GiB. Those refused at the headers get the transit allowance alone.
    EXPECT_LT(server.MostSentInOne("/chunked"), kAnswer + kInTransit);
    EXPECT_LT(server.MostSentInOne("/chunked-file"), kFileCap + kInTransit);
    EXPECT_LT(server.MostSentInOne("/both"), kInTransit);
    EXPECT_LT(server.MostSentInOne("/past-cap"), kInTransit);
    std::filesystem::remove_all(folder);
}

// A body taken from its handler is the whole body, in one piece or in many, and the handler keeps
// nothing of it: it reads as disposed afterwards.
TEST_F(EngineWebRequest, ABodyIsTakenWholeFromItsHandler) {
    // 3 bytes stand for a small body, 3 << 20 (3145728 bytes) for one that arrives in many pieces
    // and has to be joined.
    for (const std::size_t size : {std::size_t{3}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string body(size, 'b');
        // The marks sit 4099 bytes apart, which does not line up with blocks of a power of two, so
        // a lost or swapped piece changes the text. Index 0 becomes 'a', index 4099 becomes 'f'
        // (4099 % 23 is 5).
        for (std::size_t i = 0; i < size; i += 4099) body[i] = static_cast<char>('a' + i % 23);
        const std::string path = "/take-" + std::to_string(size);
        server.SetKnobs(path, {.body = body});
        auto request = WebRequest::Get(server.Url(path));
        request->SendWebRequest();
        WaitDone(*request);
        auto* buffer = dynamic_cast<DownloadHandlerBuffer*>(request->downloadHandler().get());
        ASSERT_NE(buffer, nullptr);
        const auto taken = buffer->TakeData();
        EXPECT_EQ(std::string(taken.begin(), taken.end()), body);
        EXPECT_TRUE(buffer->IsDisposed());
        EXPECT_EQ(buffer->heldBytes(), 0u);
        // Taking the body counts as disposing, so reading it again or taking it twice throws
        // instead of returning an empty body.
        EXPECT_THROW((void)buffer->data(), base::InvalidOperationException);
        EXPECT_THROW((void)buffer->TakeData(), base::InvalidOperationException);
    }
}

TEST_F(EngineWebRequest, DisposeLetsGoOfTheHandlerAndAbortsAHang) {
    server.SetKnobs("/hang", {.hang = true});
    auto request = WebRequest::Get(server.Url("/hang"));
    // A reference of the test's own, since the request drops its handler in Dispose() and the
    // handler's state is checked after that.
    auto handler = request->downloadHandler();
    request->SendWebRequest();
    request->Dispose();
    // The server does not answer this path, so only Dispose() can have ended the request, and it
    // has done so before returning.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->downloadHandler(), nullptr);
    EXPECT_TRUE(handler->IsDisposed());
    EXPECT_THROW((void)handler->data(), base::InvalidOperationException);

    auto kept = WebRequest::Get(server.Url("/hang"));
    // With the flag off, Dispose() still ends the request but leaves the handler usable for
    // whoever else holds it.
    kept->SetDisposeDownloadHandlerOnDispose(false);
    auto keptHandler = kept->downloadHandler();
    kept->SendWebRequest();
    kept->Dispose();
    EXPECT_FALSE(keptHandler->IsDisposed());
}

TEST_F(EngineWebRequest, RedirectsToPlainHttpElsewhereAreNotFollowed) {
    server.SetKnobs("/away", {.statuses = {302}, .body = "", .headers = {{"Location", "http://192.0.2.1/x"}}});
    // A relative Location is resolved against the URL that answered, so it stays on the same
    // server.
    server.SetKnobs("/near", {.statuses = {302}, .body = "", .headers = {{"Location", "/target"}}});
    server.SetKnobs("/target", {.body = "here"});
    auto away = WebRequest::Get(server.Url("/away"));
    auto near = WebRequest::Get(server.Url("/near"));
    away->SendWebRequest();
    near->SendWebRequest();
    WaitDone(*away);
    WaitDone(*near);
    EXPECT_EQ(away->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(near->result(), WebRequestResult::Success);
    EXPECT_EQ(Body(*near), "here");
}

// The request a redirect sends on, seen from a second server: who the player is stays with the
// first origin, and the method and body follow what the status asks.
TEST_F(EngineWebRequest, RedirectsKeepTheMethodTheStatusAsksAndLeaveIdentityBehind) {
    // Both servers run on this machine and differ by port, which is enough to make them different
    // origins.
    devserver::DevServer other;
    ASSERT_TRUE(other.Start());
    server.SetKnobs("/land", {.body = "landed here"});
    other.SetKnobs("/land", {.body = "landed there"});
    const std::string otherPort = std::to_string(other.port());
    struct Case {
        int status;
        std::string location;
        bool toOther;        // lands on the second server
        std::string method;  // as it lands
        bool keepsBody;
        bool keepsIdentity;
    };
    // 301, 302, 307 and 308 repeat the POST with its body; 303 turns it into a GET without one.
    // Identity depends on the origin alone: it survives a relative target and the first server's
    // full URL, and is dropped for the other port whatever the status or host name.
    const Case cases[] = {
        {307, "/land", false, "POST", true, true},
        {308, server.Url("/land"), false, "POST", true, true},
        {307, "http://localhost:" + otherPort + "/land", true, "POST", true, false},
        {308, "http://127.0.0.1:" + otherPort + "/land", true, "POST", true, false},
        {301, "http://127.0.0.1:" + otherPort + "/land", true, "POST", true, false},
        {302, "http://localhost:" + otherPort + "/land", true, "POST", true, false},
        {303, "http://127.0.0.1:" + otherPort + "/land", true, "GET", false, false},
        {303, "/land", false, "GET", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
        server.ClearLog();
        other.ClearLog();
        server.SetKnobs("/go", {.statuses = {c.status}, .body = "moved", .headers = {{"Location", c.location}}});
        auto request = WebRequest::Post(server.Url("/go"), "score=7");
        request->SetRequestHeader("x-zell-quid", "player-1");
        request->SetRequestHeader("x-zell-qaid", "42");
        // Carries nothing about the player, so it must cross to the other server where the two
        // headers above must not.
        request->SetRequestHeader("Accept", "application/json");
        request->SendWebRequest();
        WaitDone(*request);
        EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_EQ(Body(*request), c.toOther ? "landed there" : "landed here");
        // Filtered by path because the first server also logs the request to /go, which would make
        // two entries when the redirect stays there.
        const auto landed = (c.toOther ? other : server).RequestsTo("/land");
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_EQ(landed[0].method, c.method);
        EXPECT_EQ(landed[0].body, c.keepsBody ? "score=7" : "");
        // The type describes the body, so it has to go when the body does.
        EXPECT_EQ(landed[0].HasHeader("Content-Type"), c.keepsBody);
        EXPECT_EQ(landed[0].HasHeader("x-zell-quid"), c.keepsIdentity);
        EXPECT_EQ(landed[0].HasHeader("x-zell-qaid"), c.keepsIdentity);
        EXPECT_EQ(landed[0].Header("Accept"), "application/json");
    }
}

// Plain http leaves this machine never. A connection to 0.0.0.0 reaches the second server on
// loopback, yet that name is no loopback name, so the redirect stops before any connection; the
// documentation address would be a network target, and is refused the same way.
TEST_F(EngineWebRequest, RedirectsThatMayNotBeFollowedEndTheRequest) {
    devserver::DevServer other;
    ASSERT_TRUE(other.Start());
    other.SetKnobs("/land", {.body = "landed there"});
    server.SetKnobs("/loop", {.statuses = {302}, .body = "", .headers = {{"Location", "/loop"}}});
    // An address that is not a loopback name, a remote address over plain http, and a scheme other
    // than http or https.
    const std::string targets[] = {"http://0.0.0.0:" + std::to_string(other.port()) + "/land", "http://192.0.2.1/x",
                                   "ftp://127.0.0.1/x"};
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        server.SetKnobs("/go", {.statuses = {302}, .body = "moved", .headers = {{"Location", target}}});
        auto request = WebRequest::Post(server.Url("/go"), "score=7");
        request->SetRequestHeader("x-zell-quid", "player-1");
        request->SendWebRequest();
        WaitDone(*request);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_NE(request->error().find("Redirect refused"), std::string::npos) << request->error();
        // The redirect's own body, "moved", is not passed off as the answer.
        EXPECT_EQ(Body(*request), "");
    }
    // Checked after all targets: the first one would really reach this server, so an empty log
    // shows that the refusal came before connecting.
    EXPECT_TRUE(other.Requests().empty());
    server.ClearLog();
    auto looping = WebRequest::Get(server.Url("/loop"));
    looping->SendWebRequest();
    WaitDone(*looping);
    EXPECT_EQ(looping->result(), WebRequestResult::ConnectionError);
    // The first request plus ten followed redirects make 11; the eleventh redirect is not followed
    // and ends the request.
    EXPECT_EQ(server.RequestsTo("/loop").size(), 11u);
}

TEST(EngineRedirectRule, OnlyHttpsOrLoopbackToLoopback) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/a", "http://localhost:9/b", true},
        {"http://localhost/a", "http://[::1]:80/b", true},
        {"http://LOCALHOST:1/a", "http://127.0.0.1:2/b", true},
        {"http://127.0.0.1/a", "https://cdn.example.com/b", true},
        {"https://api.example.com/a", "https://cdn.example.com/b", true},
        {"http://api.example.com/a", "https://api.example.com/b", true},
        {"https://127.0.0.1/a", "http://127.0.0.1/b", false},  // never from secure to plain
        {"https://api.example.com/a", "http://api.example.com/b", false},
        {"http://127.0.0.1/a", "http://example.com/b", false},
        {"http://127.0.0.1/a", "http://127.0.0.2/b", false},
        {"http://127.0.0.1/a", "http://localhost.example.com/b", false},
        {"http://127.0.0.1/a", "http://0.0.0.0/b", false},
        {"http://example.com/a", "http://127.0.0.1/b", false},
        {"http://127.0.0.1/a", "ftp://127.0.0.1/b", false},
        {"http://127.0.0.1/a", "file:///etc/passwd", false},
        {"http://127.0.0.1/a", "not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::MayFollowRedirect(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

}  // namespace
