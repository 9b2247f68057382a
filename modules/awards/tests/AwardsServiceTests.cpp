/*
 * Runs the awards backend and the catalog manager over HTTP against a devserver::AwardsService
 * installed in a local server. A test calls the backend or the manager, steps frames until a
 * callback has run, then looks at the answer, the stored timestamp or the preferences. The service
 * takes its time from the fixture's clock, so a test changes the server's date by assigning to it.
 * The stored request timestamp decides between a full list and a not-modified answer, and tests
 * set it to 0 to ask for everything again.
 */
#include "engine/testing/ScratchProfile.hpp"
#include "modules/awards/tests/AwardsTestKit.hpp"

#include "modules/awards/Catalog/AwardsMetaManager.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "tools/devserver/AwardsService.hpp"

namespace awards {
namespace {

using namespace awards::testing;

// 2026-03-10 12:00:00 UTC.
constexpr std::int64_t kNow = 1773144000;

// The backend and the catalog holder against the loopback awards and user-profile servers.
class AwardsServiceTest : public AwardsServerFixture {
protected:
    // The base starts the server and makes the queue, which the service and the backend need. The
    // service is installed before the backend exists, so its first request already finds the
    // routes.
    void SetUp() override {
        AwardsServerFixture::SetUp();
        service = devserver::AwardsService::WithDefaultContent([this] { return now.load(); }, ServerPlayers());
        service->Install(server);
        data = MakeDataManager();
        MakeBackend(data);
    }

    // The outcome of one awards request. With none of the three set, no callback has run yet.
    struct Fetch {
        std::optional<std::vector<UserAwardsResponseAwardModel>> awards;
        bool failed = false;
        bool notModified = false;
        bool done() const { return awards || failed || notModified; }
    };
    // The callbacks write into the local fetch by reference, so frames are stepped until one of
    // them has run. On a timeout the expectation fails and the returned fetch has nothing set.
    Fetch Get() {
        Fetch fetch;
        backend->GetUserAwards([&](auto a) { fetch.awards = std::move(a); }, [&](const auto&) { fetch.failed = true; },
                               [&] { fetch.notModified = true; });
        EXPECT_TRUE(RunUntil([&] { return fetch.done(); }));
        return fetch;
    }

    // Virtual so that a derived fixture can pick other players. It is called from SetUp and not
    // from a constructor, so the override takes effect.
    virtual devserver::AwardsService::Players ServerPlayers() const {
        return devserver::AwardsService::Players::Seeded;
    }

    // The server's clock in Unix seconds. It is atomic because a test may change it while the
    // service reads it through the callback.
    std::atomic<std::int64_t> now{kNow};
    std::shared_ptr<devserver::AwardsService> service;
    std::shared_ptr<AwardsDataManager> data;
};

TEST_F(AwardsServiceTest, APlayerSyncsTheSeededAwardsThenOnlyChanges) {
    const Fetch first = Get();
    ASSERT_TRUE(first.awards);
    EXPECT_EQ(first.awards->size(), 8u) << "six cups of the last year, a trophy and a medal";
    // The sync stores the server's time, which the next request relies on.
    EXPECT_EQ(data->GetUserAwardsRequestTimestamp(), kNow);
    const auto medal = std::find_if(first.awards->begin(), first.awards->end(), [](auto& a) { return a.id == 2005; });
    ASSERT_NE(medal, first.awards->end());
    EXPECT_EQ(medal->additional_params->at(AwardEventModel::CrownTypeKey), 200u) << "a silver crown";

    // Nothing has changed since the stored timestamp, so no list is sent and the timestamp stays.
    EXPECT_TRUE(Get().notModified);
    EXPECT_EQ(data->GetUserAwardsRequestTimestamp(), kNow);

    // A claim posted twice is held once; the next list carries it.
    std::vector<std::uint32_t> confirmed;
    UserClaimedAwardModel claim;
    claim.id = 2003;
    claim.obtained_at = kNow;
    // Both posts are sent before either is confirmed, and each must be confirmed even though only
    // one award results: 8 + 1 = 9.
    for (int i = 0; i < 2; ++i)
        backend->PostUserClaimedAwards({claim}, [&](auto awards) { confirmed.push_back(awards.at(0).id); });
    ASSERT_TRUE(RunUntil([&] { return confirmed.size() == 2; }));
    const Fetch after = Get();
    ASSERT_TRUE(after.awards);
    EXPECT_EQ(after.awards->size(), 9u);
    // The clock still stands at kNow, so the later timestamp comes from the claim itself. Without
    // that step the new award would look already synced.
    EXPECT_GT(data->GetUserAwardsRequestTimestamp(), kNow);

    // Another player has only the seeded awards.
    app->SetQuid("quid-2");
    // The stored timestamp belongs to the first player; 0 asks for the full list of the second.
    data->SetUserAwardsRequestTimestamp(0);
    EXPECT_EQ(Get().awards->size(), 8u);
    // And a player without an id gets nothing.
    app->SetQuid("");
    EXPECT_TRUE(Get().failed);
}

// The back-end a player meets: a new player owns nothing until they win it.
class AwardsServiceForNewPlayers : public AwardsServiceTest {
protected:
    devserver::AwardsService::Players ServerPlayers() const override { return devserver::AwardsService::Players::New; }
};

TEST_F(AwardsServiceForNewPlayers, ANewPlayerOwnsNothingUntilAClaim) {
    const Fetch first = Get();
    ASSERT_TRUE(first.awards);
    // An empty list is still an answer: awards is set and empty, which differs from not-modified
    // and from failed.
    EXPECT_TRUE(first.awards->empty());
    UserClaimedAwardModel claim;
    claim.id = 2003;
    claim.obtained_at = kNow;
    bool confirmed = false;
    backend->PostUserClaimedAwards({claim}, [&](auto) { confirmed = true; });
    ASSERT_TRUE(RunUntil([&] { return confirmed; }));
    // Asks for the full list, so the single entry is everything the player owns and not just what
    // changed.
    data->SetUserAwardsRequestTimestamp(0);
    const Fetch after = Get();
    ASSERT_TRUE(after.awards);
    ASSERT_EQ(after.awards->size(), 1u);
    EXPECT_EQ(after.awards->front().id, 2003u);
}

// The catalog holds monthly cups around the server's date. With the clock in March 2026 they run
// from March 2024 to April 2026, and the months just outside must be missing.
TEST_F(AwardsServiceTest, TheCatalogIsDatedByTheServerClockAndUpdatedByEtag) {
    AwardsMetaManager meta(backend, data, prefs);
    std::vector<bool> results;
    // Each finished update adds one result, so the size of this list tells which update a wait is
    // for.
    auto connection = meta.OnUpdated.Connect([&](bool ok) { results.push_back(ok); });
    meta.UpdateAwardsCatalog();
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    ASSERT_TRUE(results[0]);
    const auto* march = meta.ProvideMeta(devserver::AwardsService::CupId(2026, 3));
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(march->uiParams->at("dc_month"), "3");
    EXPECT_EQ(march->localization->at("title"), "March 2026");
    EXPECT_NE(meta.ProvideMeta(devserver::AwardsService::CupId(2024, 3)), nullptr) << "24 months back";
    EXPECT_NE(meta.ProvideMeta(devserver::AwardsService::CupId(2026, 4)), nullptr) << "one month ahead";
    EXPECT_EQ(meta.ProvideMeta(devserver::AwardsService::CupId(2024, 2)), nullptr);
    EXPECT_EQ(meta.ProvideMeta(devserver::AwardsService::CupId(2026, 5)), nullptr);
    ASSERT_EQ(meta.ProvideCdns().size(), 1u);
    EXPECT_EQ(meta.ProvideCdns()[0], server.BaseUrl() + "/cdn/awards/");
    const std::string etag = prefs->GetValue<std::string>("Awards.CatalogEtag");
    EXPECT_FALSE(etag.empty());

    // The second update sends the stored ETag back and still reports a result. The ETag in the
    // preferences stays the same.
    meta.UpdateAwardsCatalog();
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    const auto sent = server.RequestsTo(devserver::AwardsService::kCatalogPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Header("If-None-Match"), etag);
    EXPECT_EQ(prefs->GetValue<std::string>("Awards.CatalogEtag"), etag);

    // A month later the cups move on, and so does the ETag.
    now += 31 * 86400;
    meta.UpdateAwardsCatalog();
    ASSERT_TRUE(RunUntil([&] { return results.size() == 3; }));
    EXPECT_NE(meta.ProvideMeta(devserver::AwardsService::CupId(2026, 5)), nullptr);
    EXPECT_NE(prefs->GetValue<std::string>("Awards.CatalogEtag"), etag);
}

// Unknown ids are left out of the answer instead of failing it, and the others keep the order of
// the request. Three ids go in and two come out, so callers match by legacy id and not by
// position.
TEST_F(AwardsServiceTest, MigrationMapsKnownLegacyIdsAndLeavesOutTheRest) {
    std::optional<std::vector<AwardsMigrationResponseAwardModel>> mapped;
    backend->Migrate(
        {"liveops_2", "who_knows", "tournament_gold"}, [&](auto a) { mapped = std::move(a); }, [] {});
    ASSERT_TRUE(RunUntil([&] { return mapped.has_value(); }));
    ASSERT_EQ(mapped->size(), 2u);
    EXPECT_EQ((*mapped)[0].LegacyAwardId(), "liveops_2");
    EXPECT_EQ((*mapped)[0].AwardId(), 2001u);
    EXPECT_EQ((*mapped)[1].AwardId(), 2005u);
}

// Posts raw bodies through the queue, past the backend, which builds its own request bodies.
TEST_F(AwardsServiceTest, UnreadableRequestsAreRefused) {
    struct Case {
        const char* path;
        const char* method;
        std::string body;
    };
    for (const Case& c : std::vector<Case>{{devserver::AwardsService::kProfilePath, "POST", "junk"},
                                           {devserver::AwardsService::kCatalogPath, "POST", ""},
                                           {devserver::AwardsService::kMigratePath, "POST", "\x01\x02"}}) {
        SCOPED_TRACE(c.path);
        std::optional<network::QNetworkRequestFailedResult> failure;
        // The player id is present, so the refusal has to come from the body and not from a
        // missing player.
        network::QNetworkHeaders headers{{"x-zell-quid", std::string("quid-1")}};
        queue->Post(network::QNetworkRequestModel(
            server.Url(c.path), network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, headers,
            AsBytes(c.body), 0, {}, [&](const auto& f) { failure = f; }));
        ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
        EXPECT_EQ(failure->ResponseCode, 400);
    }
}

// Player ids come from the client: past the limit a new one is refused and remembered nowhere,
// while the players already known are still served.
TEST_F(AwardsServiceTest, ANewPlayerPastTheLimitIsRefusedAndTheKnownOnesStay) {
    // This sync makes quid-1 a known player, which fills the limit of 1 set next.
    ASSERT_TRUE(Get().awards);
    service->SetPlayerLimit(1);
    // Sends the id of an unknown player and returns the response code: 200 on success, the
    // server's code on failure, and -1 if no answer came in time.
    auto stranger = [&] {
        std::optional<std::int64_t> code;
        network::QNetworkHeaders headers{{"x-zell-quid", std::string("stranger")}};
        queue->Post(network::QNetworkRequestModel(
            server.Url(devserver::AwardsService::kProfilePath),
            network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, headers, std::nullopt, 0,
            [&](const auto&) { code = 200; }, [&](const auto& f) { code = f.ResponseCode; }));
        EXPECT_TRUE(RunUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    };
    EXPECT_EQ(stranger(), 503);
    EXPECT_TRUE(Get().notModified) << "the known player is still served";
    // Had the first refusal kept the id, this request would count as one from a known player and
    // be served.
    EXPECT_EQ(stranger(), 503) << "the refused id was not kept";
}

// A knob set on the server answers in place of the installed service, and clearing it brings the
// service back.
TEST_F(AwardsServiceTest, KnobsOnAServicePathTakeItsPlace) {
    server.SetKnobs(devserver::AwardsService::kProfilePath, devserver::Knobs{.statuses = {500}});
    EXPECT_TRUE(Get().failed);
    server.ClearKnobs();
    // A full list arrives, so the failed request has not moved the stored timestamp forward.
    ASSERT_TRUE(Get().awards);
}

TEST_F(AwardsServiceTest, KnobsListAwardsTwiceAndShortenMigrateAnswers) {
    // These knobs belong to the service and change the content of its answers: 8 awards listed
    // twice are 16, and a migration of two ids loses the last one.
    service->SetKnobs({.duplicateIds = true, .migrateDropLast = 1});
    const Fetch fetch = Get();
    ASSERT_TRUE(fetch.awards);
    EXPECT_EQ(fetch.awards->size(), 16u) << "every award twice";
    std::optional<std::vector<AwardsMigrationResponseAwardModel>> mapped;
    backend->Migrate(
        {"liveops_1", "liveops_2"}, [&](auto answer) { mapped = std::move(answer); }, [] {});
    ASSERT_TRUE(RunUntil([&] { return mapped.has_value(); }));
    ASSERT_EQ(mapped->size(), 1u);
    EXPECT_EQ(mapped->front().LegacyAwardId(), "liveops_1");
}

// The back-end's players outlive a restart in its state file; a damaged file is set aside, named,
// and the service starts over without it.
TEST_F(AwardsServiceTest, PlayersLiveOnInTheStateFileAndADamagedOneIsSetAside) {
    const fs::path folder = engine::testing::TestFolderPath("awards-state");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "awards.json";
    // The file is attached before the first sync, so the player is recorded from the start.
    ASSERT_TRUE(service->UseStateFile(file));
    const Fetch first = Get();
    ASSERT_TRUE(first.awards);
    UserClaimedAwardModel claim;
    claim.id = 2003;
    claim.obtained_at = kNow;
    bool confirmed = false;
    backend->PostUserClaimedAwards({claim}, [&](auto) { confirmed = true; });
    ASSERT_TRUE(RunUntil([&] { return confirmed; }));

    // A later server on the same file knows the player as it was, not as a new one.
    auto restarted = [&] {
        service = devserver::AwardsService::WithDefaultContent([this] { return now.load(); }, ServerPlayers());
        service->Install(server);
        data->SetUserAwardsRequestTimestamp(0);
    };
    // A day has passed at the restart, so a date taken anew from the clock would differ from the
    // stored one in the comparison below.
    now = kNow + 86400;
    restarted();
    ASSERT_TRUE(service->UseStateFile(file));
    const Fetch again = Get();
    ASSERT_TRUE(again.awards);
    // The claim made before the restart is the one extra award, and it is last in the list.
    ASSERT_EQ(again.awards->size(), first.awards->size() + 1);
    for (std::size_t i = 0; i < first.awards->size(); ++i) {
        EXPECT_EQ(again.awards->at(i).id, first.awards->at(i).id);
        EXPECT_EQ(again.awards->at(i).obtained_at, first.awards->at(i).obtained_at);
        EXPECT_EQ(again.awards->at(i).additional_params, first.awards->at(i).additional_params);
    }
    EXPECT_EQ(again.awards->back().id, 2003u);

    // The damages reach deeper one by one: text that is no JSON, players that are no object, a
    // newest that is no number, a bad entry inside an award, and a folder in place of the file.
    const std::string damages[] = {"not json", R"({"players": 5})", R"({"players": {"q": {"newest": "x"}}})",
                                   R"({"players": {"q": {"newest": 1, "awards": [{"id": 1, "obtained_at": 2,
                                   "additional_params": {"x": 1}}]}}})",
                                   "(a folder)"};
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        // The last round leaves a fresh state file and a damaged copy. Both go first, so the copy
        // found below was made in this round.
        fs::remove_all(file);
        fs::remove_all(folder / "awards.json.damaged");
        if (damage == "(a folder)") fs::create_directories(file);
        else WriteFile(file, AsBytes(damage));
        restarted();
        const auto kept = service->UseStateFile(file);
        // The call reports the damage as an error, yet the service goes on working with the same
        // path, as the sync below shows.
        ASSERT_FALSE(kept);
        EXPECT_NE(kept.error().message.find("awards.json"), std::string::npos) << kept.error().message;
        EXPECT_TRUE(fs::exists(folder / "awards.json.damaged"));
        // A new player's awards, written to a fresh file another server reads.
        const Fetch fresh = Get();
        ASSERT_TRUE(fresh.awards);
        // The count is back to the seeded awards, without the earlier claim.
        EXPECT_EQ(fresh.awards->size(), first.awards->size());
        restarted();
        // Another service reads the rewritten file without error, so the damage is gone from it.
        EXPECT_TRUE(service->UseStateFile(file));
    }
    fs::remove_all(folder);
}

TEST(AwardsServiceContent, TheCommittedFixtureLoadsAndABrokenOneFailsByName) {
    auto shipped = devserver::AwardsService::FromContent(devserver::DevServer::DefaultContentDirectory());
    ASSERT_TRUE(shipped) << shipped.error().message;
    const fs::path broken = engine::testing::TestFolderPath("awards-fixture");
    fs::remove_all(broken);
    fs::create_directories(broken / "awards");
    // The three files are copied whole and one is then overwritten, so the failure can only come
    // from seeded.json.
    for (const char* name : {"catalog.json", "seeded.json", "legacy.json"})
        fs::copy_file(devserver::DevServer::DefaultContentDirectory() / "awards" / name, broken / "awards" / name);
    // The id is a string where a number is expected; the text itself is valid JSON.
    WriteFile(broken / "awards" / "seeded.json", AsBytes(R"({"awards": [{"id": "x"}]})"));
    // Seeded players need seeded.json, so the broken file fails the load here. The same folder
    // loads below with the default players.
    const auto failed = devserver::AwardsService::FromContent(broken, {}, devserver::AwardsService::Players::Seeded);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("awards"), std::string::npos) << failed.error().message;
    // New players never read the seeded player.
    EXPECT_TRUE(devserver::AwardsService::FromContent(broken)) << "the seeded fixture is the tests' only";
    fs::remove_all(broken);
}

}  // namespace
}  // namespace awards
