#include "engine/net/WebRequest.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Exceptions.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using engine::DownloadHandlerBuffer;
using engine::DownloadHandlerFile;
using engine::WebRequest;
using engine::WebRequestResult;

class EngineWebRequest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // The worker finishes transfers on its own thread; the main thread only looks at the flag.
    static void WaitDone(const WebRequest& request) {
        for (int i = 0; i < 3000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(request.isDone());
    }

    static std::string Body(const WebRequest& request) {
        auto* buffer = request.downloadHandler().get();
        return buffer ? buffer->text() : std::string();
    }

    devserver::DevServer server;
};

TEST_F(EngineWebRequest, EachMethodArrivesWithItsBody) {
    server.SetKnobs("/echo", {.body = "answer"});
    struct Case {
        std::unique_ptr<WebRequest> request;
        std::string method;
        std::string sentBody;
        std::string answer;
    };
    std::vector<Case> cases;
    cases.push_back({WebRequest::Get(server.Url("/echo")), "GET", "", "answer"});
    cases.push_back({WebRequest::Post(server.Url("/echo"), "POST"), "POST", "POST", "answer"});
    cases.push_back({WebRequest::Put(server.Url("/echo"), {'a', 'b', 'c'}), "PUT", "abc", "answer"});
    cases.push_back({WebRequest::Delete(server.Url("/echo")), "DELETE", "", ""});
    cases.push_back({WebRequest::Head(server.Url("/echo")), "HEAD", "", ""});
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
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
    raw->SetUploadHandler(std::make_shared<engine::UploadHandlerRaw>(std::vector<std::uint8_t>{1, 2, 0, 3}));
    raw->SendWebRequest();
    WaitDone(*raw);
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[1].body, std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(log[1].Header("Content-Type"), "application/octet-stream");
}

TEST_F(EngineWebRequest, RequestHeadersAreSentAndReadIgnoringCase) {
    server.SetKnobs("/h", {.body = "", .headers = {{"X-Zell-Etag", "\"v1\""}}});
    auto request = WebRequest::Get(server.Url("/h"));
    request->SetRequestHeader("x-zell-locale", "en-US");
    request->SetRequestHeader("X-Zell-Locale", "fr-FR");
    EXPECT_NO_THROW(request->SetRequestHeader("x-empty", ""));
    EXPECT_EQ(request->GetRequestHeader("X-ZELL-LOCALE"), "fr-FR");
    EXPECT_EQ(request->GetRequestHeader("missing"), "");
    request->SendWebRequest();
    WaitDone(*request);
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Header("x-zell-locale"), "fr-FR");
    EXPECT_EQ(request->GetResponseHeader("x-zell-etag"), "\"v1\"");
    EXPECT_THROW(request->SetRequestHeader("late", "1"), base::InvalidOperationException);
}

TEST_F(EngineWebRequest, HeadersLibcurlCannotCarryAreRefused) {
    struct Case {
        std::string name, value;
    };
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
        EXPECT_EQ(request.GetRequestHeader("ok"), "");
    }
}

TEST_F(EngineWebRequest, FailuresAreToldApart) {
    server.SetKnobs("/missing", {.statuses = {404}, .body = "gone"});
    server.SetKnobs("/slow", {.body = "late", .delayMs = 3000});
    auto protocol = WebRequest::Get(server.Url("/missing"));
    auto timedOut = WebRequest::Get(server.Url("/slow"));
    timedOut->SetTimeout(1);
    // A port nobody listens on: the server's own, once it has stopped, is not known to be free,
    // so use one that refuses connections.
    auto refused = WebRequest::Get("http://127.0.0.1:1/x");
    auto capped = std::make_unique<WebRequest>("GET", server.Url("/missing"));
    capped->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>(2));
    for (auto* r : {protocol.get(), timedOut.get(), refused.get(), capped.get()}) r->SendWebRequest();
    for (auto* r : {protocol.get(), timedOut.get(), refused.get(), capped.get()}) WaitDone(*r);

    EXPECT_EQ(protocol->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(protocol->responseCode(), 404);
    EXPECT_EQ(Body(*protocol), "gone");
    EXPECT_EQ(protocol->error(), "HTTP/1.1 404");

    EXPECT_EQ(timedOut->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(timedOut->error(), "Request timeout");

    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(refused->error().empty());

    EXPECT_EQ(capped->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(capped->error(), "Download larger than 2 bytes");
}

TEST_F(EngineWebRequest, FileDownloadIsWrittenAndDeletedOnAbort) {
    const auto folder = std::filesystem::temp_directory_path() / ("net-file-" + std::to_string(server.port()));
    std::filesystem::create_directories(folder);
    const std::string body(50'000, 'q');
    server.SetKnobs("/file", {.body = body});
    server.SetKnobs("/stall", {.body = body, .stallAfterBytes = 1000, .stallMs = 20'000});

    auto whole = std::make_unique<WebRequest>("GET", server.Url("/file"));
    whole->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(folder / "whole.bin"));
    whole->SendWebRequest();
    WaitDone(*whole);
    EXPECT_EQ(whole->result(), WebRequestResult::Success);
    EXPECT_EQ(std::filesystem::file_size(folder / "whole.bin"), body.size());
    EXPECT_EQ(whole->downloadedBytes(), body.size());
    EXPECT_FLOAT_EQ(whole->downloadProgress(), 1.0f);

    auto stalled = std::make_unique<WebRequest>("GET", server.Url("/stall"));
    stalled->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(folder / "part.bin"));
    stalled->SendWebRequest();
    for (int i = 0; i < 3000 && stalled->downloadedBytes() < 1000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(stalled->downloadedBytes(), 1000u);
    EXPECT_FALSE(stalled->isDone());
    EXPECT_TRUE(std::filesystem::exists(folder / "part.bin"));
    stalled->Abort();
    EXPECT_TRUE(stalled->isDone());
    EXPECT_EQ(stalled->error(), "Request aborted");
    EXPECT_FALSE(std::filesystem::exists(folder / "part.bin"));
    std::filesystem::remove_all(folder);
}

TEST_F(EngineWebRequest, DisposeLetsGoOfTheHandlerAndAbortsAHang) {
    server.SetKnobs("/hang", {.hang = true});
    auto request = WebRequest::Get(server.Url("/hang"));
    auto handler = request->downloadHandler();
    request->SendWebRequest();
    request->Dispose();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->downloadHandler(), nullptr);
    EXPECT_TRUE(handler->IsDisposed());
    EXPECT_THROW((void)handler->data(), base::InvalidOperationException);

    auto kept = WebRequest::Get(server.Url("/hang"));
    kept->SetDisposeDownloadHandlerOnDispose(false);
    auto keptHandler = kept->downloadHandler();
    kept->SendWebRequest();
    kept->Dispose();
    EXPECT_FALSE(keptHandler->IsDisposed());
}

TEST_F(EngineWebRequest, RedirectsToPlainHttpElsewhereAreNotFollowed) {
    server.SetKnobs("/away", {.statuses = {302}, .body = "", .headers = {{"Location", "http://192.0.2.1/x"}}});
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

}  // namespace
