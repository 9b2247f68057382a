/*
 * Runs the daily challenge backend client against a real local HTTP server and checks what it
 * sends, what it hands back and what it logs. The fixture wires a server, a request queue,
 * settings and fakes together; Request builds the client when none is held yet, sends one content
 * request and runs engine frames until a callback fills an Outcome. Tests steer the server through
 * service options or per-path knobs before calling Request, then read the Outcome, the server's
 * request log and the recorded analytics. As the client is kept between calls, a test that wants a
 * new one must reset or replace it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/net/DownloadHandler.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;

// Stands in for the AB test controller with two fixed groups, which the content request joins as
// "a1,b2" in its groups header. Setting fail makes reading the groups throw, to prove that a
// request survives without them.
class DcGroups final : public wrappers::IZellAbController {
public:
    bool fail = false;
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override {
        if (fail) throw std::runtime_error("groups are not ready");
        return {"a1", "b2"};
    }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // Clears the output as well as returning false, so a caller cannot go on with a group left
        // over from an earlier lookup.
        group.reset();
        return false;
    }
};

class DcBackend : public dc_test::DcFixture {
protected:
    void SetUp() override {
        DcFixture::SetUp();
        // Reachability is process-wide and one test here switches it off, so it is set again
        // before each test.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        service->Install(server);
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs,
        // with api and queue still null.
        ASSERT_TRUE(server.Start());
        queue = std::make_shared<network::QNetwork>();
        settings = std::make_shared<DailyChallengeSettings>();
        // The base address is read once the server has started, and the trailing slash is one of
        // the two forms the client must accept.
        settings->Url = server.BaseUrl() + "/dailychallenge/";
        // Fixes the value expected later in the screen resolution header, 1080x1920.
        engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        // The client goes first, then the queue it was given, and the server stops last, so
        // neither is still held by the fixture when the server goes away.
        api.reset();
        queue.reset();
        server.Stop();
        DcFixture::TearDown();
    }

    // What one request came to. On success response, serverTime and hash are filled and failed
    // stays false; on failure fallback holds the payload and the rest keep their defaults. A 304
    // is a success with an empty response, so failed and response have to be checked separately.
    struct Outcome {
        bool done = false;
        bool failed = false;
        std::optional<DailyChallengeBackendResponseModel> response;
        std::uint32_t serverTime = 0;
        std::string hash;
        std::shared_ptr<core::IFallbackData> fallback;
    };

    // Sends one content request and blocks until it ends. A zero from or to stands for the default
    // window, February to May 2026, which covers four months because both ends count.
    Outcome Request(const std::string& etag = "", std::uint32_t from = 0, std::uint32_t to = 0) {
        if (!api) api = std::make_shared<DailyChallengeBackendApi>(settings, app, groups, queue);
        if (from == 0) from = DT::ToUnixTimestamp(DateTime::FromFields(2026, 2, 1));
        if (to == 0) to = DT::ToUnixTimestamp(DateTime::FromFields(2026, 5, 1));
        // Shared with the callbacks by value, so a callback that arrives after the wait has run
        // out still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        api->RequestContent(
            settings->Url, etag, "1.2.3", from, to,
            [outcome](std::shared_ptr<core::IFallbackData> data) {
                outcome->done = outcome->failed = true;
                outcome->fallback = std::move(data);
            },
            {},
            [outcome](std::optional<DailyChallengeBackendResponseModel> response, std::uint32_t time,
                      const std::string& hash) {
                outcome->done = true;
                outcome->response = std::move(response);
                outcome->serverTime = time;
                outcome->hash = hash;
            });
        // Gives up after 4000 passes, which is about 66 seconds of engine time and at least 4
        // seconds of real time. Running out fails the expectation below but still returns an
        // Outcome, with done false and no response.
        for (int i = 0; i < 4000 && !outcome->done; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(outcome->done);
        return *outcome;
    }

    // A fixed clock for the service, so the server time a test reads back is an exact number.
    static constexpr std::int64_t kServerNow = 1779027780;  // 2026-05-17 14:23 UTC
    std::shared_ptr<devserver::DailyChallengeService> service =
        std::make_shared<devserver::DailyChallengeService>([] { return kServerNow; });
    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<DailyChallengeSettings> settings;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<DcGroups> groups = std::make_shared<DcGroups>();
    std::shared_ptr<DailyChallengeBackendApi> api;
};

// Follows one good answer from end to end: February to May gives four entries, the first dated 1
// February and the last carrying the May cup.
TEST_F(DcBackend, TheContentAnswerListsEveryAskedMonthWithItsPackAndCup) {
    const Outcome outcome = Request();
    ASSERT_FALSE(outcome.failed);
    ASSERT_TRUE(outcome.response.has_value());
    const auto& r = *outcome.response;
    ASSERT_EQ(r.Content->size(), 4u);
    EXPECT_EQ(r.Content->front().Date, DT::ToUnixTimestamp(DateTime::FromFields(2026, 2, 1)));
    EXPECT_EQ(r.Content->back().AwardId, devserver::AwardsService::CupId(2026, 5));
    EXPECT_EQ(r.FilesDictionary.size(), 4u);
    // The dictionary is keyed by the timestamp of the month's first day.
    EXPECT_EQ(r.ContentDictionary.count(DT::ToUnixTimestamp(DateTime::FromFields(2026, 3, 1))), 1u);
    // The address ends in a slash, since a pack's own path is appended to it without a separator.
    EXPECT_EQ(r.Cdn->front(), server.BaseUrl() + "/cdn/");
    EXPECT_FALSE(r.IsRepeatable);
    EXPECT_EQ(outcome.serverTime, static_cast<std::uint32_t>(kServerNow));
    EXPECT_FALSE(outcome.hash.empty());
    const auto finish = analytics->Named("dc_download_catalog_finish");
    ASSERT_EQ(finish.size(), 1u);
    // Analytics write a month as year and padded month, 2026_02, while the request headers write
    // the same month as 2_2026.
    EXPECT_EQ(finish[0].params["from"], "2026_02");
    EXPECT_EQ(finish[0].params["to"], "2026_05");
    EXPECT_EQ(finish[0].params["success"], 1);
}

TEST_F(DcBackend, TheRequestCarriesItsHeadersAndOneSlash) {
    app->SetQuid("player-7");
    // Tries the base address with and without its final slash. Both must reach the same content
    // path: a doubled or a missing slash would be another path, and the count below would not be
    // one.
    for (const std::string& base : {server.BaseUrl() + "/dailychallenge", server.BaseUrl() + "/dailychallenge/"}) {
        settings->Url = base;
        // Empties the server's log so that the count of one holds for this base alone.
        server.ClearLog();
        Request();
        const auto requests = server.RequestsTo(devserver::DailyChallengeService::kContentPath);
        ASSERT_EQ(requests.size(), 1u) << base;
        const auto& q = requests[0];
        EXPECT_EQ(q.Header("x-zell-from"), "2_2026");
        EXPECT_EQ(q.Header("x-zell-to"), "5_2026");
        EXPECT_EQ(q.Header("x-zell-status"), "published");
        EXPECT_EQ(q.Header("Content-Type"), "application/octet-stream");
        EXPECT_EQ(q.Header("x-zell-platform"), "android");
        EXPECT_EQ(q.Header("x-zell-ram"), std::to_string(engine::Application::SystemMemorySizeMb()));
        EXPECT_EQ(q.Header("x-zell-qaid"), "332244");
        EXPECT_EQ(q.Header("x-zell-quid"), "player-7");
        EXPECT_EQ(q.Header("x-zell-app-version"), "1.2.3");
        EXPECT_EQ(q.Header("x-zell-module-version"), "3.1.4");
        EXPECT_EQ(q.Header("x-zell-screen-resolution"), "1080x1920");
        EXPECT_EQ(q.Header("x-zell-ab"), "a1,b2");
        EXPECT_EQ(q.Header("user-agent"), "qaid/1.2.3");
        // An empty etag leaves the conditional header out altogether instead of sending it blank.
        EXPECT_FALSE(q.HasHeader("If-None-Match"));
    }
}

// The shipped address is mapped under the app's server base like every other service's.
TEST_F(DcBackend, TheShippedAddressGoesToTheGivenServer) {
    settings->Url = "https://dailychallenge.quorvanta.example/";
    // The server override is process-wide. It is taken back straight after the request and before
    // the checks, so it does not leak into later tests.
    engine::Application::SetServerUrl(server.BaseUrl());
    const Outcome outcome = Request();
    engine::Application::SetServerUrl(std::nullopt);
    EXPECT_FALSE(outcome.failed);
    EXPECT_TRUE(outcome.response.has_value());
    EXPECT_EQ(server.RequestsTo(devserver::DailyChallengeService::kContentPath).size(), 1u);
    const auto finish = analytics->Named("dc_download_catalog_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].params["success"], 1);
}

TEST_F(DcBackend, TheBuiltHeadersKeepTheirOrderAndLeaveOutWhatCannotBeSent) {
    // A line break inside a value would split the header, so the user id must be missing from the
    // list below. The groups are missing too, because reading them throws.
    app->SetQuid("bad\r\nvalue");
    groups->fail = true;
    api = std::make_shared<DailyChallengeBackendApi>(settings, app, groups, queue);
    // Only the month and year of the dates reach the headers: 5 January 2021 becomes 1_2021, with
    // no padding and no day.
    const auto headers = api->GetContentHeaders("1.0", "etag-1", DT::ToUnixTimestamp(DateTime::FromFields(2021, 1, 5)),
                                                DT::ToUnixTimestamp(DateTime::FromFields(2024, 12, 1)));
    std::vector<std::string> names;
    for (const auto& [name, value] : headers) names.push_back(name);
    // Compares the whole list, so a header that is added, dropped or moved fails here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"x-zell-from", "x-zell-to", "x-zell-status", "Content-Type", "x-zell-platform",
                                        "x-zell-ram", "x-zell-qaid", "x-zell-app-version", "x-zell-module-version",
                                        "x-zell-screen-resolution", "If-None-Match", "user-agent"}));
    EXPECT_EQ(headers[0].second, "1_2021");
    EXPECT_EQ(headers[1].second, "12_2024");
    // Against the server: no groups header, and the request still goes.
    EXPECT_FALSE(Request().failed);
    EXPECT_FALSE(server.RequestsTo(devserver::DailyChallengeService::kContentPath)[0].HasHeader("x-zell-ab"));
}

// The second request sends the hash the first one returned. The 304 counts as a success without
// content, and the callback gets the sent etag back, so the caller can keep its stored one.
TEST_F(DcBackend, AMatchingEtagAnswers304WithNoResponseAndTheSentEtag) {
    const Outcome first = Request();
    const Outcome second = Request(first.hash);
    EXPECT_FALSE(second.failed);
    EXPECT_FALSE(second.response.has_value());
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(server.RequestsTo(devserver::DailyChallengeService::kContentPath).back().Header("If-None-Match"),
              first.hash);
    // The unchanged answer is logged like a full one, which makes two finish events for two
    // requests.
    EXPECT_EQ(analytics->Named("dc_download_catalog_finish").size(), 2u);
}

// One server fault with everything it should lead to. Code decides which payload type is expected:
// 10005 carries a server message and status, while 10003 stands here for an answer that arrived
// but could not be used, where message is empty and serverCode is 0.
struct FailureCase {
    const char* name;
    devserver::DailyChallengeService::Options options;
    int code;             // fallback code
    const char* message;  // server payload message, or empty
    int serverCode;
    // Tells whether the download itself worked. It is 1 for an unusable body, since the transfer
    // succeeded and the reading failed afterwards.
    int finishSuccess;
    std::vector<std::string> errors;  // "dc_error" messages
};

// Runs the faults one after another through the same client, so this also shows that a failure
// does not spoil the next request.
TEST_F(DcBackend, EachFailureGivesItsPayloadAndAnalytics) {
    using Options = devserver::DailyChallengeService::Options;
    // Starts from default options and changes one thing, which keeps the faults from mixing.
    auto with = [](auto set) {
        Options options;
        set(options);
        return options;
    };
    const FailureCase cases[] = {
        {"400", with([](Options& o) { o.status = 400; }), 10005, "ResponseCode", 400, 0, {}},
        {"406", with([](Options& o) { o.status = 406; }), 10005, "ResponseCode", 406, 0, {}},
        {"422", with([](Options& o) { o.status = 422; }), 10005, "ResponseCode", 422, 0, {}},
        {"500 after its retries",
         with([](Options& o) { o.status = 500; }),
         10005,
         "MaxRetryAttemptsAchieved",
         500,
         0,
         {}},
        {"unparsable body", with([](Options& o) { o.unparsableBody = true; }), 10003, "", 0, 1, {}},
        {"empty cdn", with([](Options& o) { o.emptyCdn = true; }), 10003, "", 0, 1, {}},
        {"every file id 0",
         with([](Options& o) { o.zeroFileId = 36; }),
         10003,
         "",
         0,
         1,
         {"5:FileId=0", "5:FileId=0", "5:FileId=0", "5:FileId=0"}},
    };
    for (const auto& c : cases) {
        service->SetOptions(c.options);
        // Clears the events of the case before, as the counts below are per case. A 500 is
        // retried, yet it still gives a single finish event.
        analytics->Clear();
        const Outcome outcome = Request();
        ASSERT_TRUE(outcome.failed) << c.name;
        ASSERT_TRUE(outcome.fallback) << c.name;
        EXPECT_EQ(outcome.fallback->Code(), c.code) << c.name;
        if (c.code == 10005) {
            auto payload = std::dynamic_pointer_cast<core::ServerFallbackData>(outcome.fallback);
            ASSERT_TRUE(payload) << c.name;
            EXPECT_EQ(payload->Message, c.message) << c.name;
            EXPECT_EQ(payload->ServerCode, c.serverCode) << c.name;
            EXPECT_EQ(payload->Url, settings->Url + "api/v1/dc-content") << c.name;
        } else {
            auto exception = std::dynamic_pointer_cast<core::ExceptionFallbackData>(outcome.fallback);
            ASSERT_TRUE(exception) << c.name;
            // The answer was refused by the client's own checks and nothing was thrown, so the
            // payload carries no exception.
            EXPECT_FALSE(exception->Exception) << c.name;
        }
        const auto finish = analytics->Named("dc_download_catalog_finish");
        ASSERT_EQ(finish.size(), 1u) << c.name;
        EXPECT_EQ(finish[0].params["success"], c.finishSuccess) << c.name;
        // The finish event repeats the server message on failure and is empty when the transfer
        // worked, even if the content was then refused.
        EXPECT_EQ(finish[0].params["error"], c.finishSuccess ? "" : c.message) << c.name;
        std::vector<std::string> errors;
        // Collects the messages in the order they were logged. With zero file ids in all four
        // months there are four equal entries, one for each month.
        for (const auto& e : analytics->Named("dc_error")) errors.push_back(e.params["message"]);
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

// Separates faults that cost an entry from those that are merely logged. The zero date removes one
// of the four entries, while the zero cup id is reported and its entry stays, leaving three.
TEST_F(DcBackend, ZeroDatesAreDroppedZeroCupsKeptAndBadTimesReadAsZero) {
    devserver::DailyChallengeService::Options options;
    options.zeroDate = 1;
    options.zeroAwardId = 2;
    options.serverTime = "12abc";
    service->SetOptions(options);
    const Outcome outcome = Request();
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_EQ(outcome.response->Content->size(), 3u);
    // A time with trailing letters is refused as a whole: "12abc" reads as 0 and not as 12.
    EXPECT_EQ(outcome.serverTime, 0u);
    std::vector<std::string> errors;
    for (const auto& e : analytics->Named("dc_error")) errors.push_back(e.params["message"]);
    EXPECT_EQ(errors, (std::vector<std::string>{"5:Date=0", "5:AwardId=0"}));
    // Entries with file id 0 are kept when packs are supplied locally.
    settings->UseCustomQvr = true;
    // Goes back to defaults first, so the zero date, zero cup and bad time of the first half do
    // not affect the second.
    options = {};
    options.zeroFileId = 36;
    service->SetOptions(options);
    // Drops the held client, so the next Request builds a new one from the changed settings.
    api.reset();
    EXPECT_FALSE(Request().failed);
}

TEST_F(DcBackend, MalformedMonthsAnswer400AndNoInternetFailsAtOnce) {
    // From after to: the server refuses the window.
    const Outcome outcome = Request("", DT::ToUnixTimestamp(DateTime::FromFields(2026, 5, 1)),
                                    DT::ToUnixTimestamp(DateTime::FromFields(2026, 2, 1)));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(std::dynamic_pointer_cast<core::ServerFallbackData>(outcome.fallback)->ServerCode, 400);
    // From here on the request fails before any HTTP status exists, which is why the payload
    // reports -1 as its server code.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Removes the event of the refused window, so that the first finish event below belongs to the
    // offline request.
    analytics->Clear();
    const Outcome offline = Request();
    auto payload = std::dynamic_pointer_cast<core::ServerFallbackData>(offline.fallback);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->Message, "NoInternet");
    EXPECT_EQ(payload->ServerCode, -1);
    EXPECT_EQ(analytics->Named("dc_download_catalog_finish")[0].params["error"], "NoInternet");
}

TEST_F(DcBackend, HostileAnswersAreRefusedWithoutAStoredEtag) {
    // A body over the limit, and an etag that is too long or not printable. The request is capped
    // at the limit, so the long body fails as a transfer, after the queue's retries.
    devserver::Knobs big;
    // One byte over the limit is enough to fail the request.
    big.body = std::string(DailyChallengeBackendApi::MaxBodyBytes + 1, 'x');
    server.SetKnobs(devserver::DailyChallengeService::kContentPath, big);
    Outcome outcome = Request();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.fallback->Code(), 10005);
    auto payload = std::dynamic_pointer_cast<core::ServerFallbackData>(outcome.fallback);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->Message, "MaxRetryAttemptsAchieved");
    // The status had already arrived as 200 when the body was cut off, so the payload pairs a good
    // status with a retry failure.
    EXPECT_EQ(payload->ServerCode, 200);
    // A valid body for the same four months, so that the etag is the one thing wrong with the
    // answers below.
    const std::string body = devserver::DailyChallengeService::ContentBody(2026, 2, 2026, 5, {}, "http://x/cdn/");
    // One etag is 257 characters long, the other is short but ends in a byte pair outside ASCII.
    for (const std::string& etag : {std::string(257, 'e'), std::string("caf\xC3\xA9")}) {
        devserver::Knobs knobs;
        knobs.body = body;
        knobs.headers = {{"x-zell-etag", etag}};
        server.SetKnobs(devserver::DailyChallengeService::kContentPath, knobs);
        outcome = Request();
        EXPECT_TRUE(outcome.response.has_value());
        // The content is accepted and the etag alone is thrown away. An empty hash passed to the
        // next request means no conditional header.
        EXPECT_EQ(outcome.hash, "");
    }
}

}  // namespace

namespace {

using namespace dailychallenge;

// Joins the catalogue to the files it lists: each listed address is fetched through the same
// client, and the checksum of the received bytes must equal the one in the catalogue.
TEST_F(DcBackend, EachListedPackDownloadsFromTheCdnWithItsCrc) {
    const Outcome outcome = Request();
    ASSERT_TRUE(outcome.response.has_value());
    const auto& r = *outcome.response;
    for (const auto& file : *r.Files) {
        bool done = false;
        std::uint32_t crc = 0;
        std::int64_t status = 0;
        api->RequestResource(
            r.Cdn->front() + file.Url, "1.2.3",
            [&](const network::QNetworkRequestSucceedResult& result) {
                status = result.ResponseCode;
                // Starts from 0 and covers the whole body at once, which is how the listed
                // checksum can be compared directly.
                crc = core::CrcCalculator::Append(0, result.DownloadHandler->data());
                done = true;
            },
            [&](const network::QNetworkRequestFailedResult& result) {
                status = result.ResponseCode;
                done = true;
            });
        // Waits in the same way as Request. If neither callback comes, status stays 0 and the
        // check below fails with the file's address.
        for (int i = 0; i < 4000 && !done; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(status, 200) << file.Url;
        EXPECT_EQ(crc, file.Crc) << file.Url;
    }
    const auto packs = server.RequestsTo("/cdn/dailychallenge/202605.qvr");
    ASSERT_EQ(packs.size(), 1u);
    // The pack download identifies itself exactly as the content request does, from the version
    // passed in the call.
    EXPECT_EQ(packs[0].Header("user-agent"), "qaid/1.2.3");
}

}  // namespace

namespace {

TEST_F(DcBackend, AHangingServerEndsInATimeOutAfterTheSettingsSeconds) {
    devserver::Knobs hang;
    hang.hang = true;
    server.SetKnobs(devserver::DailyChallengeService::kContentPath, hang);
    // One second falls well within the time Request is willing to wait, so the client's own
    // timeout ends the request and not the loop.
    settings->RequestTimeoutContent = 1;
    const Outcome outcome = Request();
    ASSERT_TRUE(outcome.failed);
    auto payload = std::dynamic_pointer_cast<core::ServerFallbackData>(outcome.fallback);
    ASSERT_TRUE(payload);
    // A timeout is reported under its own message and not as used-up retries, and without a status
    // the code is -1.
    EXPECT_EQ(payload->Message, "TimeOut");
    EXPECT_EQ(payload->ServerCode, -1);
    EXPECT_EQ(analytics->Named("dc_download_catalog_finish")[0].params["error"], "TimeOut");
}

}  // namespace

namespace {

// Calls the parser directly with a finished result whose body can no longer be read. The parser
// must turn the exception into a fallback and an event and return false, without letting it escape
// to the caller.
TEST_F(DcBackend, AFailureWhileReadingTheBodyIsReportedWithItsType) {
    api = std::make_shared<DailyChallengeBackendApi>(settings, app, groups, queue);
    network::QNetworkRequestSucceedResult result;
    result.ResponseCode = 200;
    result.DownloadHandler = std::make_shared<engine::DownloadHandlerBuffer>();
    result.DownloadHandler->Dispose();  // reading it now fails
    std::optional<DailyChallengeBackendResponseModel> content;
    std::string hash;
    std::shared_ptr<core::IFallbackData> fallback;
    EXPECT_FALSE(api->TryParseContent(result, content, hash, fallback));
    EXPECT_FALSE(content.has_value());
    auto exception = std::dynamic_pointer_cast<core::ExceptionFallbackData>(fallback);
    ASSERT_TRUE(exception);
    EXPECT_TRUE(exception->Exception) << "the payload carries what was raised";
    const auto errors = analytics->Named("dc_error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].params["type"], "dc_content");
    // Compares the start of the message alone, since a position of 0 means it begins with "6:".
    // What follows may vary with the exception.
    EXPECT_EQ(errors[0].params["message"].get<std::string>().rfind("6:", 0), 0u);
}

}  // namespace
