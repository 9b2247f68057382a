/*
 * Checks the exchange with the tournaments backend from the inside out: the headers sent, the
 * times read from answer headers, the retry policy after a failure, the rules for accepting an
 * answer, and finally the endpoint over a loopback server. The earlier parts call the code
 * directly with hand-made tables, and where time matters they fix the clock. The last part sends
 * real requests, so its tests wait with RunUntil until a callback has filled a local variable.
 * Fakes for the app, the test groups and the configuration feed the values from which headers and
 * defaults are built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/tournaments/Backend/BackendControllerBase.hpp"
#include "modules/tournaments/Backend/BackendErrorResponseController.hpp"
#include "modules/tournaments/Backend/SingleResponseBuilder.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "modules/tournaments/tests/TournamentsTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "tools/devserver/DevServer.hpp"

namespace tournaments {
namespace {

using Table = TournamentsHeaders::Table;
using core::QTime;

class FakeAb final : public wrappers::IZellAbController {
public:
    // The one thing a test can vary here. It is returned by ActualGroups and ends up in the
    // X-Zell-Ab header; the other queries behave as if no group existed.
    std::vector<std::string> groups;
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return groups; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // The output is cleared even though nothing is found, so a caller that reuses its variable
        // does not see an old group.
        group.reset();
        return false;
    }
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
};

// Holds the fakes by shared pointer and passes the same objects to the provider. A test can
// therefore change a fake after the provider was built, as the endpoint test does with its
// configuration.
struct Apps {
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<FakeAb> ab = std::make_shared<FakeAb>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    AppInfoProvider Info() const { return AppInfoProvider(app, ab, config); }
};

TEST(TournamentsHeadersTest, EachHeaderAppearsOnlyWithAValue) {
    Apps apps;
    // With nothing filled in, four headers still appear, because they come from the app or are
    // fixed. The others must be absent and not merely empty.
    HeadersInfo info;
    auto headers = TournamentsHeaders::Build(info, apps.Info());
    const std::string qaid = apps.app->Qaid();
    EXPECT_EQ(headers.at("X-Zell-Qaid"), qaid);
    EXPECT_EQ(headers.at("user-agent"), qaid + "/" + AppInfoProvider::AppVersion());
    EXPECT_EQ(headers.at("keep-alive"), "timeout=600, max=1000");
    EXPECT_EQ(headers.at("connection"), "keep-alive");
    for (const char* absent :
         {"X-Zell-Quid", "X-Zell-Ab", "X-Zell-State", "X-Zell-Action", "X-Zell-Tournament", "X-Zell-Last-Error"})
        EXPECT_FALSE(headers.contains(absent)) << absent;

    // The groups are set on the fake and not in the info, since that header is built from the
    // provider. They are joined by a comma without a space.
    apps.ab->groups = {"a", "b"};
    info.authToken = "token-1";
    info.reason = RequestReason::session;
    info.lastState = "s1";
    info.tournamentId = "week-42";
    headers = TournamentsHeaders::Build(info, apps.Info());
    EXPECT_EQ(headers.at("X-Zell-Quid"), "token-1");
    EXPECT_EQ(headers.at("X-Zell-Ab"), "a,b");
    EXPECT_EQ(headers.at("X-Zell-Action"), "session");
    EXPECT_EQ(headers.at("X-Zell-State"), "s1");
    EXPECT_EQ(headers.at("X-Zell-Tournament"), "week-42");
}

TEST(TournamentsHeadersTest, TheLastErrorAndEchoedServerTextFollowTheirRules) {
    Apps apps;
    struct Case {
        std::int32_t code;
        std::string message;
        std::optional<std::string> header;
    };
    // Codes 0 and -1 mean that there was no error, and then a message alone is not sent. A real
    // code goes out by itself when the message is empty, otherwise as "429,slow down".
    const Case cases[] = {
        {0, "ignored", std::nullopt}, {-1, "", std::nullopt}, {503, "", "503"}, {429, "slow down", "429,slow down"}};
    for (const Case& c : cases) {
        HeadersInfo info;
        info.lastErrorCode = c.code;
        info.lastErrorMessage = c.message;
        const auto headers = TournamentsHeaders::Build(info, apps.Info());
        const auto found = headers.find("X-Zell-Last-Error");
        // An absent header is turned into nullopt, so "not sent" and "sent with this text" are
        // compared in the same way.
        EXPECT_EQ(found == headers.end() ? std::nullopt : found->second, c.header) << c.code;
    }
    // The server's state and ids are echoed only as short printable text.
    HeadersInfo info;
    // A line break in a header value would begin a header of its own. The value is dropped as a
    // whole, not stripped of the break.
    info.lastState = "line\r\nX-Injected: 1";
    // One character over the limit: 257 is refused here, while 256 passes unchanged in the last
    // check.
    info.tournamentId = std::string(257, 't');
    const auto headers = TournamentsHeaders::Build(info, apps.Info());
    EXPECT_FALSE(headers.contains("X-Zell-State"));
    EXPECT_FALSE(headers.contains("X-Zell-Tournament"));
    EXPECT_EQ(TournamentsHeaders::SafeEcho(std::string(256, 't')).size(), 256u);
}

TEST(TournamentsHeadersTest, ServerTimeAndNextUpdateFallBackInOrder) {
    // The clock stands still, so the times computed from the device clock can be compared exactly
    // with now.
    QTime::ScopedTestClock clock(std::chrono::sys_days(std::chrono::year(2026) / 5 / 17));
    const std::int64_t now = TimeStampController::DeviceUtcSeconds();
    // X-Zell-Time comes first, but "12ab" is not a number from end to end, so the value of
    // X-Zell-Timestamp is used. In the next check both can be read and the first wins over the 5.
    EXPECT_EQ(TournamentsHeaders::ServerTime({{"X-Zell-Time", "12ab"}, {"X-Zell-Timestamp", "1700000000"}}),
              1700000000);
    EXPECT_EQ(TournamentsHeaders::ServerTime({{"X-Zell-Time", "1700000001"}, {"X-Zell-Timestamp", "5"}}), 1700000001);
    // Twenty nines do not fit into 64 bits. The value counts as unreadable, and with the other
    // header empty no time is left.
    EXPECT_EQ(TournamentsHeaders::ServerTime({{"X-Zell-Time", ""}, {"X-Zell-Timestamp", "99999999999999999999"}}),
              std::nullopt);
    EXPECT_EQ(TournamentsHeaders::NextUpdateTime({{"X-Zell-Update-Time", "1800000000"}}, 6), 1800000000);
    // The second argument is a number of hours used when the header is missing: 2 gives now + 7200
    // seconds. A negative default counts as zero, so "soon" with -5 gives now.
    EXPECT_EQ(TournamentsHeaders::NextUpdateTime({}, 2), now + 2 * 3600);
    EXPECT_EQ(TournamentsHeaders::NextUpdateTime({{"X-Zell-Update-Time", "soon"}}, -5), now);
}

// ---- the failure policy ----

class FailurePolicy : public ::testing::Test {
protected:
    // Shared with the error controller, which puts the time of the next request into it; the tests
    // read the resulting delay from here.
    std::shared_ptr<TimeStampController> clock = std::make_shared<TimeStampController>();
    std::vector<std::pair<int, int>> draws;
    // Draws the lowest value, recording each range asked for.
    BackendErrorResponseController errors{clock, [this](int lo, int hi) {
                                              draws.emplace_back(lo, hi);
                                              return lo;
                                          }};
    int retries = 0;
    void Fail(Table headers, std::string body = "") {
        // The callback only counts, so a retry in these tests sends nothing.
        errors.RegisterFail(std::vector<std::uint8_t>(body.begin(), body.end()), headers, [this] { ++retries; });
    }
    // Holds the time still while the test body runs, so delays can be checked to the second.
    QTime::ScopedTestClock time{std::chrono::sys_days(std::chrono::year(2026) / 5 / 17)};
};

TEST_F(FailurePolicy, GatewayFailuresRetryThreeTimesThenStop) {
    for (int i = 0; i < 4; ++i) Fail({{"responseCode", "502"}});
    // The ranges are minutes and grow from step to step. The fixture picks the lowest value, so
    // the third failure leaves a delay of 300 * 60 = 18000 seconds.
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{3, 5}, {10, 15}, {300, 359}}));
    EXPECT_EQ(retries, 3) << "the fourth failure schedules nothing";
    EXPECT_EQ(errors.CurrentRetry(), 3);
    EXPECT_EQ(clock->GetNextRequestDelay(), 300 * 60);
    EXPECT_EQ(errors.LastErrorCode(), 502);

    // Success starts the sequence over. The code returns to -1, which the header rules treat as no
    // error.
    errors.RegisterSuccess();
    EXPECT_EQ(errors.CurrentRetry(), 0);
    EXPECT_EQ(errors.LastErrorCode(), -1);
}

TEST_F(FailurePolicy, EachAnswerKindSchedulesItsOwnWay) {
    struct Case {
        const char* name;
        Table headers;
        std::vector<std::pair<int, int>> draws;
        // retries counts calls of the callback, while counter is the step the policy has reached.
        // They differ: a time-out calls back once but leaves the counter at 0.
        int retries, counter;
        std::int64_t delay;
    };
    const std::int64_t now = TimeStampController::DeviceUtcSeconds();
    // The draws are in minutes and the delay in seconds. A 503 without a next update goes straight
    // to the last step, so its counter is 3 and its delay 300 * 60. A 429 that names now + 900
    // needs no draw and waits 900. Code 0 is handled like a first gateway failure, 3 * 60, while a
    // missing or unreadable code calls back without setting any delay.
    const Case cases[] = {
        {"503 without a next update: the longest wait", {{"responseCode", "503"}}, {{300, 359}}, 1, 3, 300 * 60},
        {"429 naming its next update",
         {{"responseCode", "429"}, {"X-Zell-Update-Time", std::to_string(now + 900)}},
         {},
         1,
         0,
         900},
        {"302 naming its next update: nothing", {{"responseCode", "302"}, {"X-Zell-Update-Time", "1"}}, {}, 0, 0, 0},
        {"no answer at all (a time-out)", {}, {}, 1, 0, 0},
        {"no answer code 0", {{"responseCode", "0"}}, {{3, 5}}, 1, 1, 3 * 60},
        {"an unreadable code", {{"responseCode", "five"}}, {}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draws.clear();
        retries = 0;
        // Moves the next update to the present, so a row that sets no delay reads 0 and not the
        // delay of the row before.
        clock->UpdateNextUpdateTimeStamp(clock->ServerTimeStamp());
        // Puts the counter back to 0. Without it the first row would leave the counter at 3 for
        // the rows after it.
        errors.RegisterSuccess();
        Fail(c.headers);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(retries, c.retries);
        EXPECT_EQ(errors.CurrentRetry(), c.counter);
        EXPECT_EQ(clock->GetNextRequestDelay(), c.delay);
    }
    // The same 503 again waits the longest again.
    draws.clear();
    // After the first of these the counter already stands at the last step, yet the second draws
    // again. The stop that ends a run of 502 answers does not apply to 503.
    Fail({{"responseCode", "503"}});
    Fail({{"responseCode", "503"}});
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{300, 359}, {300, 359}}));
}

TEST_F(FailurePolicy, TheErrorBodyIsCutThenCleaned) {
    std::string body;
    for (int i = 0; i < 30; ++i) body += "Error, #" + std::to_string(i % 10);  // 9 characters a time
    // Thirty pieces of 9 characters make 270; the padding brings the body to 300, well over the
    // length allowed for a message.
    body.resize(300, '!');
    Fail({{"responseCode", "500"}}, body);
    const std::string& message = errors.LastErrorMessage();
    EXPECT_LT(message.size(), 256u);
    EXPECT_EQ(message.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "),
              std::string::npos);
    // Cleaning keeps letters, digits and spaces, so "Error, #0" shrinks to "Error 0" and the
    // pieces join without a gap.
    EXPECT_EQ(message.substr(0, 14), "Error 0Error 1");
    // An empty body keeps the message.
    Fail({{"responseCode", "500"}}, "");
    EXPECT_EQ(errors.LastErrorMessage(), message);
    // The bytes 0xff and 0xc3 are neither letters, digits nor spaces and are dropped one by one,
    // which leaves "ok".
    EXPECT_EQ(BackendErrorResponseController::CleanErrorMessage({0xff, 'o', 'k', 0xc3}), "ok");
}

// ---- accepting an answer ----

TournamentsResponseTournamentData Tournament(const char* uuid, bool valid = true) {
    TournamentsResponseTournamentData t;
    t.Uuid = uuid;
    // The time zone of 40 is what makes the tournament fail its check; the rest equals a valid
    // one.
    if (!valid) t.TimeZone = 40;
    return t;
}

// Builds the bytes of a server answer with the module's own serializer. Either part may be left
// out, so an answer can carry a running tournament, a finished one's result, both or neither.
std::vector<std::uint8_t> Answer(std::optional<TournamentsResponseTournamentData> tournament,
                                 std::optional<TournamentsResponseTournamentData> result) {
    TournamentsResponseData answer = TournamentsResponseData::Empty();
    answer.SetTournament(std::move(tournament));
    answer.SetTournamentResult(std::move(result));
    return TournamentsSerializerFacade::Serialize(answer);
}

TEST(TournamentsAnswers, AnAnswerMustBelongToTheSavedTournament) {
    TournamentsResponseData savedA = TournamentsResponseData::Empty();
    savedA.SetTournament(Tournament("A"));
    // A saved answer without a tournament is not the same as no saved answer. With nullptr a valid
    // tournament is accepted as the first one, while a result needs a saved tournament to belong
    // to.
    const TournamentsResponseData savedNone = TournamentsResponseData::Empty();
    auto killed = Tournament("Z");
    // This status marks a force kill, which is accepted even though no saved tournament matches
    // it.
    killed.Status = "not.found";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        const TournamentsResponseData* saved;
        bool accepted;
    };
    // When the answer has a result, the result's id must equal the saved one, and the tournament
    // beside it may be new: saved A with result A and tournament B passes. Without a result the
    // tournament itself must be the saved one, so B alone is refused. An answer with neither is
    // accepted and means that nothing is running.
    const Case cases[] = {
        {"first answer, valid", Answer(Tournament("A"), std::nullopt), nullptr, true},
        {"first answer, invalid tournament", Answer(Tournament("A", false), std::nullopt), nullptr, false},
        {"first answer, invalid result", Answer(std::nullopt, Tournament("A", false)), nullptr, false},
        {"same tournament", Answer(Tournament("A"), std::nullopt), &savedA, true},
        {"another tournament", Answer(Tournament("B"), std::nullopt), &savedA, false},
        {"nothing running", Answer(std::nullopt, std::nullopt), &savedA, true},
        {"result of the saved one and the next", Answer(Tournament("B"), Tournament("A")), &savedA, true},
        {"result of another", Answer(Tournament("B"), Tournament("C")), &savedA, false},
        {"result with nothing saved", Answer(std::nullopt, Tournament("A")), &savedNone, false},
        {"force kill of anything", Answer(std::nullopt, killed), &savedNone, true},
        {"empty body", {}, &savedA, false},
        {"not a container", {1, 2, 3}, &savedA, false},
        {"another container", TournamentsSerializerFacade::Serialize(UserTokenData{}), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleResponseBuilder::BuildResponseData(c.body, c.saved).has_value(), c.accepted);
    }
}

// ---- the endpoint against the loopback server ----

class TournamentsEndpoint : public testing::TournamentsServerFixture {
protected:
    void SetUp() override {
        TournamentsServerFixture::SetUp();
        // The provider is built once per test but shares the fakes in apps, so later changes to
        // them still reach it.
        info = std::make_shared<AppInfoProvider>(apps.Info());
    }

    Apps apps;
    std::shared_ptr<AppInfoProvider> info;
};

TEST_F(TournamentsEndpoint, APostCarriesTheContainerAndReportsTheServerClockFirst) {
    const auto answer = Answer(Tournament("A"), std::nullopt);
    server.SetService("/tournaments/2.0", [&](const devserver::LoggedRequest&) {
        return devserver::ServiceAnswer{200,
                                        std::string(answer.begin(), answer.end()),
                                        {{"X-Zell-Time", "1700000000"}, {"X-Zell-Update-Time", "1700000600"}}};
    });
    BackendControllerBase endpoint("/2.0", provider, link, info);
    // Three callbacks write into this one list, because their sequence matters: the clock is
    // reported first, then the next update, and the answer last.
    std::vector<std::string> order;
    endpoint.OnTimeStampReceived.Add([&](std::int64_t t) { order.push_back("time " + std::to_string(t)); });
    endpoint.OnNextUpdateTimeStampReceived.Add([&](std::int64_t t) { order.push_back("next " + std::to_string(t)); });
    std::optional<std::vector<std::uint8_t>> body;
    HeadersInfo headers;
    headers.authToken = "quid-7";
    headers.reason = RequestReason::game;
    TournamentsRequestData request;
    request.TimeZone = 2;
    request.ScoreGroup = -100;
    request.Games = std::vector<TournamentsRequestGameData>{{1700000000, 1}};
    const auto id = endpoint.Request(headers, request, [&](bool success, const auto& bytes, const auto&) {
        order.push_back(success ? "answer" : "failure");
        // Set after the entry in the list, so the wait below ends only when the sequence is
        // complete.
        body = bytes;
    });
    // A request that was sent has an id other than 0; the last test shows 0 for one that was not.
    EXPECT_NE(id, 0);
    ASSERT_TRUE(RunUntil([&] { return body.has_value(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"time 1700000000", "next 1700000600", "answer"}));
    EXPECT_EQ(*body, answer);

    const auto sent = server.RequestsTo("/tournaments/2.0");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].Header("X-Zell-Quid"), "quid-7");
    EXPECT_EQ(sent[0].Header("X-Zell-Action"), "game");
    // Reading the body back with the serializer proves that the container itself was posted and
    // that the games survived the trip.
    const auto decoded = TournamentsSerializerFacade::TryDeserialize<TournamentsRequestData>(
        std::vector<std::uint8_t>(sent[0].body.begin(), sent[0].body.end()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(ItemsOf(decoded->Games), request.Games.value());
}

TEST_F(TournamentsEndpoint, AFailedPostStillReportsItsDefaultNextUpdate) {
    // The default is given in hours and used because the 503 below carries no next update of its
    // own.
    apps.config->SetConfigJson(R"({"tournaments_next_update_h": 2})");
    server.SetKnobs("/tournaments/2.0", devserver::Knobs{.statuses = {503}});
    BackendControllerBase endpoint("/2.0", provider, link, info);
    std::optional<std::int64_t> next;
    endpoint.OnNextUpdateTimeStampReceived.Add([&](std::int64_t t) { next = t; });
    std::optional<Table> failedHeaders;
    endpoint.Request({}, {}, [&](bool success, const auto&, const Table& h) {
        EXPECT_FALSE(success);
        failedHeaders = h;
    });
    ASSERT_TRUE(RunUntil([&] { return failedHeaders.has_value(); }));
    // The next update is reported before the answer callback, so it must be present once the wait
    // has ended.
    ASSERT_TRUE(next);
    // The clock runs in this test, so the 7200 seconds are compared with a tolerance of 5.
    EXPECT_NEAR(static_cast<double>(*next - TimeStampController::DeviceUtcSeconds()), 2 * 3600.0, 5.0);
    // The status code travels in the header table under this key, the same key the failure policy
    // reads.
    EXPECT_EQ(failedHeaders->at("responseCode"), "503");
}

TEST_F(TournamentsEndpoint, AGetReadsOnlyTheClockAndARequestThatCannotBeWrittenIsNotSent) {
    server.SetService("/tournaments/timestamp", [](const devserver::LoggedRequest&) {
        return devserver::ServiceAnswer{200, "ignored", {{"X-Zell-Timestamp", "1700000123"}}};
    });
    BackendControllerBase clockEndpoint("/timestamp", provider, link, info);
    std::optional<std::int64_t> time;
    // RequestGet takes no answer callback, so this event is how the result becomes visible. The
    // body "ignored" plays no part.
    clockEndpoint.OnTimeStampReceived.Add([&](std::int64_t t) { time = t; });
    EXPECT_NE(clockEndpoint.RequestGet({}), 0);
    ASSERT_TRUE(RunUntil([&] { return time.has_value(); }));
    EXPECT_EQ(*time, 1700000123);

    BackendControllerBase endpoint("/2.0", provider, link, info);
    TournamentsRequestData tooMany;
    // More games than the container can be written with. The request fails before it is sent: the
    // id is 0, the callback stays silent and the server logs nothing.
    tooMany.Games = std::vector<TournamentsRequestGameData>(70'000);
    bool called = false;
    EXPECT_EQ(endpoint.Request({}, tooMany, [&](bool, const auto&, const auto&) { called = true; }), 0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.RequestsTo("/tournaments/2.0").empty());
    // An empty path is refused on construction, so an endpoint without one cannot exist.
    EXPECT_THROW(BackendControllerBase("", provider, link, info), base::ArgumentException);
}

}  // namespace
}  // namespace tournaments
