/*
 * Runs the awards backend against a local test server and checks both what it sends and how it
 * reports the answers. Most tests set the server's reply for a path, make a call, pump with
 * RunUntil until a callback has fired, then read the server's request log. Where a callback must
 * arrive inside the call itself, the test asserts straight away without pumping. Settle is used
 * before checking that something did not happen, to give a stray request time to show up.
 */
#include "modules/awards/tests/AwardsTestKit.hpp"

#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {
namespace {

using namespace awards::testing;

// One path serves both the GET of the user's awards and the POST of claims, so a reply set on it
// applies to either.
constexpr const char* kUp = "/profile/api/v2/awards";
constexpr const char* kCatalog = "/awards/api/v1/awards";
constexpr const char* kMigrate = "/awards/api/v1/migrate";

// Builds a reply whose awards can be told apart by time as well as by id: id 324 gets obtained_at
// 424. With no ids the awards field stays unset rather than holding an empty list.
UserAwardsResponseModel Answer(std::int64_t timestamp, std::vector<std::uint32_t> ids) {
    UserAwardsResponseModel answer;
    answer.timestamp = timestamp;
    std::vector<UserAwardsResponseAwardModel> awards;
    for (auto id : ids) {
        UserAwardsResponseAwardModel award;
        award.id = id;
        award.type = "dc";
        award.obtained_at = 100 + id;
        awards.push_back(award);
    }
    if (!awards.empty()) answer.awards = std::move(awards);
    return answer;
}

// Collects whichever of the three callbacks fires. notModified is a counter, not a flag, so a
// callback that came twice would be noticed.
struct GetOutcome {
    std::optional<std::vector<UserAwardsResponseAwardModel>> awards;
    std::optional<network::QNetworkRequestFailedResult> failure;
    int notModified = 0;
    bool done() const { return awards || failure || notModified > 0; }
};

class AwardsBackendTest : public AwardsServerFixture {
protected:
    // The callbacks write through a reference, so the outcome has to stay in scope until the
    // request has ended; the tests wait for done() before leaving it.
    void Get(GetOutcome& outcome) {
        backend->GetUserAwards([&outcome](auto awards) { outcome.awards = std::move(awards); },
                               [&outcome](const auto& failure) { outcome.failure = failure; },
                               [&outcome] { ++outcome.notModified; });
    }

    // Builds fresh knobs on each call, so anything not passed in, such as a delay, is at its
    // default.
    void ServeBody(const std::string& path, const Bytes& body, std::vector<int> statuses = {},
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
        devserver::Knobs knobs;
        knobs.body = AsString(body);
        knobs.statuses = std::move(statuses);
        knobs.headers = std::move(headers);
        server.SetKnobs(path, std::move(knobs));
    }
};

TEST_F(AwardsBackendTest, TheUserAwardsGetSendsTheIdsAndThenTheStoredTimestamp) {
    auto data = MakeDataManager();
    MakeBackend(data);
    ServeBody(kUp, AwardsSystemSerializer::Serialize(Answer(1'700'000'123, {324, 325})));
    GetOutcome first;
    Get(first);
    ASSERT_TRUE(RunUntil([&] { return first.done(); }));
    ASSERT_TRUE(first.awards);
    EXPECT_EQ(first.awards->size(), 2u);
    EXPECT_EQ(data->GetUserAwardsRequestTimestamp(), 1'700'000'123);

    auto sent = server.RequestsTo(kUp);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].Header("x-zell-qaid"), app->Qaid());
    EXPECT_EQ(sent[0].Header("x-zell-quid"), "quid-1");
    EXPECT_EQ(sent[0].Header("user-agent"), app->Qaid() + "/" + engine::Application::Version());
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/octet-stream");
    // Nothing has been stored yet at the first request, so there is no timestamp to send.
    EXPECT_FALSE(sent[0].HasHeader("x-zell-from"));
    EXPECT_FALSE(sent[0].HasHeader("If-None-Match"));

    // The next start: a 304 reaches only notModified and keeps the timestamp.
    OpenStore();
    // A second data manager takes over from the first, so the timestamp checked below must have
    // come through the store and not from the first one's memory.
    data = MakeDataManager();
    MakeBackend(data);
    server.SetKnobs(kUp, devserver::Knobs{.statuses = {304}});
    GetOutcome second;
    Get(second);
    ASSERT_TRUE(RunUntil([&] { return second.done(); }));
    EXPECT_EQ(second.notModified, 1);
    EXPECT_FALSE(second.awards || second.failure);
    EXPECT_EQ(data->GetUserAwardsRequestTimestamp(), 1'700'000'123);
    sent = server.RequestsTo(kUp);
    // The log still holds the first GET, so the new request is the one at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Header("x-zell-from"), "1700000123");
}

TEST_F(AwardsBackendTest, UnreadableUserAwardsFailAndKeepTheTimestamp) {
    auto data = MakeDataManager();
    // Differs from the 999 inside the bodies, so a timestamp taken from a rejected answer would
    // show.
    data->SetUserAwardsRequestTimestamp(77);
    MakeBackend(data);
    const Bytes good = AwardsSystemSerializer::Serialize(Answer(999, {1, 2, 3}));
    Bytes wrongMarker = good;
    // Changes the byte at index 38 and nothing else. Each damaged body starts from its own copy of
    // the good one, so it fails for a single reason.
    wrongMarker[19 + 19] = 7;
    Bytes count = good;
    // Indices 39 and 40, right after the byte changed in the other copy. Set to 0xFF they claim
    // far more awards than the three the body holds.
    count[20 + 19] = 0xFF;
    count[21 + 19] = 0xFF;
    const std::vector<std::pair<const char*, Bytes>> bodies = {
        {"empty", {}},
        {"text", AsBytes("<html>oops</html>")},
        {"truncated", Bytes(good.begin(), good.end() - 5)},
        {"wrong marker", wrongMarker},
        {"oversized count", count},
        {"another message", AwardsSystemSerializer::Serialize(AwardsCatalogResponseModel{})},
    };
    // All six bodies go to the same backend and data manager, so the timestamp has to survive the
    // whole run, not just one failure.
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        ServeBody(kUp, body);
        GetOutcome outcome;
        Get(outcome);
        ASSERT_TRUE(RunUntil([&] { return outcome.done(); }));
        ASSERT_TRUE(outcome.failure);
        // The server did answer, so the failure describes no HTTP error: it has the reason
        // Undefined, the code -1 and a placeholder for the address.
        EXPECT_EQ(outcome.failure->Reason, network::QNetworkRequestFailedReason::Undefined);
        EXPECT_EQ(outcome.failure->ResponseCode, -1);
        EXPECT_EQ(outcome.failure->Url, "not_set");
        EXPECT_EQ(data->GetUserAwardsRequestTimestamp(), 77);
    }
    // Six unreadable answers in a row do not switch requests to this server off.
    EXPECT_TRUE(backend->RequestsIsAllowedToUp());
}

TEST_F(AwardsBackendTest, ClaimsArePostedOneAtATimeInClaimOrder) {
    auto data = MakeDataManager();
    MakeBackend(data);
    UserAwardsManager users(backend);
    UserClaimedAwardsModel confirmation;
    confirmation.awards = std::vector<UserClaimedAwardModel>{UserClaimedAwardModel{}};
    devserver::Knobs knobs;
    knobs.body = AsString(AwardsSystemSerializer::Serialize(confirmation));
    // The delay keeps each post open long enough for the next to overlap it if they were not sent
    // one by one.
    knobs.delayMs = 60;
    server.SetKnobs(kUp, knobs);

    std::vector<AwardEventModel> trophies(3);
    // Ids run 10 to 12, times 500 to 502 and ranks 1 to 3, so a mixed-up field or order cannot
    // pass unnoticed.
    for (std::uint32_t i = 0; i < 3; ++i) {
        trophies[i].AwardIdField = 10 + i;
        trophies[i].ReceivedTimestampField = 500 + i;
        trophies[i].IsSyncRequiredField = true;
        trophies[i].AdditionalParams = AdditionalParamsMap{{AwardEventModel::RankKey, i + 1}};
    }
    AwardChallengeModel unsynced;
    unsynced.AwardIdField = 99;
    std::vector<std::uint32_t> confirmed;
    // Claimed before the trophies, so if it were posted it would take the first place in the log
    // and make four requests instead of three.
    users.OnUserClaimedAward(unsynced, [](auto) {});
    for (const auto& trophy : trophies)
        users.OnUserClaimedAward(trophy, [&confirmed, id = trophy.AwardIdField](auto) { confirmed.push_back(id); });
    ASSERT_TRUE(RunUntil([&] { return confirmed.size() == 3; }));
    EXPECT_EQ(confirmed, (std::vector<std::uint32_t>{10, 11, 12}));

    const auto sent = server.RequestsTo(kUp);
    ASSERT_EQ(sent.size(), 3u) << "an award that needs no sync is not posted";
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].method, "POST");
        EXPECT_EQ(sent[i].Header("Content-Type"), "application/octet-stream");
        std::optional<UserClaimedAwardsModel> body;
        ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(sent[i].body), body));
        ASSERT_EQ(body->Awards().size(), 1u);
        // For the second post, i is 1, so the body must carry id 11, time 501 and rank 2.
        EXPECT_EQ(body->Awards()[0].id, 10 + i);
        EXPECT_EQ(body->Awards()[0].obtained_at, 500 + i);
        EXPECT_EQ(body->Awards()[0].additional_params->at(AwardEventModel::RankKey), i + 1);
    }
    // One after another: the server saw at most one of them at a time.
    EXPECT_LT(sent[0].order, sent[1].order);
    EXPECT_LT(sent[1].order, sent[2].order);
}

TEST_F(AwardsBackendTest, AFailedPostIsNotRetriedAndTheNextOneGoesOut) {
    auto data = MakeDataManager();
    MakeBackend(data);
    // The first post gets 400 and the second 200, and the body can't be read as a confirmation in
    // either case.
    server.SetKnobs(kUp, devserver::Knobs{.statuses = {400, 200}, .body = std::string("not a container")});
    int confirmations = 0;
    backend->PostUserClaimedAwards({UserClaimedAwardModel{}}, [&](auto) { ++confirmations; });
    backend->PostUserClaimedAwards({UserClaimedAwardModel{}}, [&](auto) { ++confirmations; });
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo(kUp).size() == 2; }));
    // Two requests are already logged here; a retry of the failed post would appear as a third
    // during this wait.
    Settle();
    EXPECT_EQ(server.RequestsTo(kUp).size(), 2u);
    EXPECT_EQ(confirmations, 0) << "an unreadable confirmation is ignored";
}

TEST_F(AwardsBackendTest, AServerErrorToTheCatalogSwitchesTheAwardsServerOff) {
    auto data = MakeDataManager();
    MakeBackend(data);
    server.SetKnobs(kCatalog, devserver::Knobs{.statuses = {503}});
    std::optional<network::QNetworkRequestFailedResult> failure;
    backend->GetAwardMetas(
        std::string(""), [](const auto&) {}, [&](const auto& f) { failure = f; });
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->ResponseCode, 503);
    EXPECT_FALSE(backend->RequestsIsAllowedToAwards());
    EXPECT_EQ(backend->ErrorCodeToAwards(), 503);
    const auto sent = server.RequestsTo(kCatalog);
    // Asks for at least one request, not exactly one, so the test does not fix how many attempts
    // are made on a 503.
    ASSERT_FALSE(sent.empty());
    EXPECT_FALSE(sent[0].HasHeader("If-None-Match")) << "an empty ETag sends none";
    EXPECT_EQ(sent[0].Header("accept-language"), "en");

    // Empties the log so that the check for no requests further down covers only the calls made
    // after the switch-off.
    server.ClearLog();
    std::optional<network::QNetworkRequestFailedResult> later;
    backend->GetAwardMetas(
        std::string("etag"), [](const auto&) {}, [&](const auto& f) { later = f; });
    // No pumping before this: with the server off, the failure has to arrive before GetAwardMetas
    // returns. It repeats the 503 that caused the switch-off.
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ResponseCode, 503);
    EXPECT_EQ(later->Reason, network::QNetworkRequestFailedReason::ResponseCode);
    EXPECT_EQ(later->Url, "not_set");
    bool migrateFailed = false;
    backend->Migrate(
        {"0321"}, [](auto) {}, [&] { migrateFailed = true; });
    EXPECT_TRUE(migrateFailed) << "answered inside the call";
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    // The two servers are switched off separately, so user awards can still be requested.
    EXPECT_TRUE(backend->RequestsIsAllowedToUp());
}

TEST_F(AwardsBackendTest, MigrationSendsTheIdsAndFailsOnUnreadableAnswers) {
    auto data = MakeDataManager();
    MakeBackend(data);
    AwardsMigrationResponseModel answer;
    // Only one of the two ids asked for below is mapped, so the result has one entry, not two.
    answer.awards = std::vector<AwardsMigrationResponseAwardModel>{{5, std::string("0321")}};
    ServeBody(kMigrate, AwardsSystemSerializer::Serialize(answer));
    std::optional<std::vector<AwardsMigrationResponseAwardModel>> mapped;
    backend->Migrate(
        {"0321", "0421"}, [&](auto awards) { mapped = std::move(awards); }, [] {});
    ASSERT_TRUE(RunUntil([&] { return mapped.has_value(); }));
    ASSERT_EQ(mapped->size(), 1u);
    EXPECT_EQ((*mapped)[0].LegacyAwardId(), "0321");
    const auto sent = server.RequestsTo(kMigrate);
    ASSERT_EQ(sent.size(), 1u);
    std::optional<AwardsMigrationRequestModel> request;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(sent[0].body), request));
    EXPECT_EQ(request->LegacyAwardIds(), (std::vector<std::string>{"0321", "0421"}));
    EXPECT_FALSE(sent[0].HasHeader("accept-language"));

    // An answer with no bytes and one with meaningless bytes must both end in the failure
    // callback.
    for (const Bytes& body : {Bytes{}, AsBytes("junk")}) {
        ServeBody(kMigrate, body);
        bool failed = false;
        backend->Migrate(
            {"0321"}, [](auto) { FAIL() << "no success on an unreadable answer"; }, [&] { failed = true; });
        ASSERT_TRUE(RunUntil([&] { return failed; }));
    }
    // An unreadable migration answer counts as a failed call but, unlike the 503 above, does not
    // switch the server off.
    EXPECT_TRUE(backend->RequestsIsAllowedToAwards());
}

TEST_F(AwardsBackendTest, LanguageChangesDuringACatalogRequestAskAgainOnceItEnds) {
    auto data = MakeDataManager();
    MakeBackend(data);
    // The delay keeps the request running while the language changes twice. The content of the
    // body does not matter, since both callbacks below set done.
    server.SetKnobs(kCatalog, devserver::Knobs{.body = std::string("x"), .delayMs = 150});
    int needUpdate = 0;
    auto connection = backend->OnNeedUpdateCatalog.Connect([&] { ++needUpdate; });
    bool done = false;
    backend->GetAwardMetas(
        std::nullopt, [&](const auto&) { done = true; }, [&](const auto&) { done = true; });
    language->Change("de");
    EXPECT_EQ(needUpdate, 0) << "queued while the request runs";
    language->Change("fr");
    EXPECT_EQ(needUpdate, 1) << "a second change during the request asks at once";
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The request went out in \"en\" and the language is now \"fr\". The count so far goes 0 after
    // \"de\", 1 after \"fr\" and 2 when the request ends.
    EXPECT_EQ(needUpdate, 2) << "the queued check asks for the language of now";

    // The queued check has run: a change with no request running asks once, and one back to the
    // language of the last request asks nothing.
    language->Change("it");
    EXPECT_EQ(needUpdate, 3);
    language->Change("en");
    EXPECT_EQ(needUpdate, 3);
}

TEST_F(AwardsBackendTest, OfflineCallsFailInsideTheCall) {
    auto data = MakeDataManager();
    MakeBackend(data);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GetOutcome outcome;
    Get(outcome);
    // Asserted without pumping, so the failure must already have been delivered when Get returned.
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->Reason, network::QNetworkRequestFailedReason::NoInternet);
    bool catalogFailed = false;
    backend->GetAwardMetas(
        std::nullopt, [](const auto&) {}, [&](const auto&) { catalogFailed = true; });
    EXPECT_TRUE(catalogFailed);
    // Posted twice to cover the queue as well: neither the first claim nor the one behind it may
    // reach the server.
    backend->PostUserClaimedAwards({UserClaimedAwardModel{}}, [](auto) {});
    backend->PostUserClaimedAwards({UserClaimedAwardModel{}}, [](auto) {});
    Settle();
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace awards
