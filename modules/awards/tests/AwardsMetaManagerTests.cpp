/*
 * Runs the awards catalog manager against a local development server and checks what it keeps in
 * memory, on disk and in the preferences. A test sets the server's answer with Serve, starts an
 * update, steps until OnUpdated reports, then compares the cached entries, the saved file, the
 * stored ETag and the logged request headers. The manager is built on first use, so dropping it
 * and asking for it again stands for a new start from saved state.
 */
#include "modules/awards/tests/AwardsTestKit.hpp"

#include "modules/awards/Catalog/AwardsMetaManager.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {
namespace {

using namespace awards::testing;

constexpr const char* kMetaCatalog = "/awards/api/v1/awards";

// Makes one entry per id in the given order, repeats included: Catalog({2}) yields res "res/2" and
// title "Gold 2". With no ids the content is still set, to an empty list.
AwardsCatalogResponseModel Catalog(std::vector<std::uint32_t> ids, const std::string& title = "Gold") {
    AwardsCatalogResponseModel catalog;
    catalog.cdn = std::vector<std::string>{"https://cdn.example/awards/"};
    std::vector<AwardsCatalogResponseAwardModel> content;
    for (auto id : ids) {
        AwardsCatalogResponseAwardModel entry;
        entry.res = "res/" + std::to_string(id);
        entry.meta.award_id = id;
        entry.meta.type = "liveops";
        entry.meta.localization = StringMap{{"title", title + " " + std::to_string(id)}};
        content.push_back(entry);
    }
    catalog.content = std::move(content);
    return catalog;
}

class AwardsMetaManagerTest : public AwardsServerFixture {
protected:
    void SetUp() override {
        AwardsServerFixture::SetUp();
        // The data manager has to exist before the backend, which is made from it.
        data = MakeDataManager();
        MakeBackend(data);
    }
    void TearDown() override {
        // The manager was built from backend, data and prefs, so it goes before the base fixture
        // tears down.
        meta.reset();
        AwardsServerFixture::TearDown();
    }

    // Creation waits for the first call, so a test can still change the language, the server or
    // the saved file beforehand. References returned here dangle after meta.reset().
    AwardsMetaManager& Meta() {
        if (!meta) meta = std::make_unique<AwardsMetaManager>(backend, data, prefs);
        return *meta;
    }

    // Replaces the whole server setup for the catalog path, so a call without an etag also drops
    // the header set by an earlier call. The body stays in force for later requests until the next
    // call.
    void Serve(const Bytes& body, std::vector<int> statuses = {}, std::optional<std::string> etag = std::nullopt,
               int delayMs = 0) {
        devserver::Knobs knobs;
        knobs.body = AsString(body);
        knobs.statuses = std::move(statuses);
        if (etag) knobs.headers = {{"x-zell-etag", *etag}};
        knobs.delayMs = delayMs;
        server.SetKnobs(kMetaCatalog, std::move(knobs));
    }

    // Starts an update and steps until it reports.
    std::vector<bool> Update() {
        std::vector<bool> results;
        // Connected before the update starts, because an update refused while another one runs
        // reports inside the call itself.
        auto connection = Meta().OnUpdated.Connect([&](bool ok) { results.push_back(ok); });
        Meta().UpdateAwardsCatalog();
        // If nothing is reported in time, this fails and the empty vector returned also fails the
        // caller's comparison.
        EXPECT_TRUE(RunUntil([&] { return !results.empty(); }));
        return results;
    }

    fs::path CatalogFile() const { return ModuleFolder() / "Catalog"; }

    std::shared_ptr<AwardsDataManager> data;
    std::unique_ptr<AwardsMetaManager> meta;
};

TEST_F(AwardsMetaManagerTest, AReadableAnswerIsSavedWithItsEtagAndAskedForByItNextTime) {
    const Bytes body = AwardsSystemSerializer::Serialize(Catalog({1, 2, 3}));
    Serve(body, {}, "etag-A");
    language->code = "de";
    EXPECT_EQ(Update(), std::vector<bool>{true});
    EXPECT_EQ(ReadFile(CatalogFile()), body) << "byte for byte";
    EXPECT_EQ(prefs->GetValue<std::string>("Awards.CatalogEtag"), "etag-A");
    ASSERT_NE(Meta().ProvideMeta(2), nullptr);
    EXPECT_EQ(Meta().ProvideMeta(2)->Localization().at("title"), "Gold 2");
    EXPECT_EQ(Meta().ProvideCdns(), Catalog({}).Cdn());
    auto sent = server.RequestsTo(kMetaCatalog);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Nothing has been stored yet, so there is no ETag to ask by.
    EXPECT_FALSE(sent[0].HasHeader("If-None-Match"));
    EXPECT_EQ(sent[0].Header("accept-language"), "de");
    std::optional<AwardsCatalogRequestModel> request;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(sent[0].body), request));
    EXPECT_EQ(sent[0].body.size(), 32u);

    // The next start loads the saved catalog and its ETag; a 304 keeps them.
    meta.reset();
    server.ClearLog();
    Serve({}, {304});
    // Read before any update, so these three entries can only come from the saved file.
    EXPECT_EQ(Meta().CachedAwards().size(), 3u);
    EXPECT_EQ(Update(), std::vector<bool>{true});
    sent = server.RequestsTo(kMetaCatalog);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("If-None-Match"), "etag-A");
    EXPECT_EQ(ReadFile(CatalogFile()), body);
    EXPECT_EQ(Meta().CachedAwards().size(), 3u);
}

TEST_F(AwardsMetaManagerTest, LastingSubscribersKeepHearingAfterANotModified) {
    // Nothing is cached yet, but a 304 still counts as a successful update and reports true.
    Serve({}, {304});
    std::vector<bool> lasting;
    auto connection = Meta().OnUpdated.Connect([&](bool ok) { lasting.push_back(ok); });
    // Update adds its own short-lived subscriber each time; the lasting one has to hear both
    // reports next to it.
    EXPECT_EQ(Update(), std::vector<bool>{true});
    Serve(AwardsSystemSerializer::Serialize(Catalog({4})), {}, "etag-B");
    EXPECT_EQ(Update(), std::vector<bool>{true});
    EXPECT_EQ(lasting, (std::vector<bool>{true, true}));
    EXPECT_NE(Meta().ProvideResponseAwardModel(4), nullptr);
}

TEST_F(AwardsMetaManagerTest, UnreadableOrFailedAnswersKeepTheAppliedCatalog) {
    const Bytes good = AwardsSystemSerializer::Serialize(Catalog({1, 2}));
    Serve(good, {}, "etag-A");
    ASSERT_EQ(Update(), std::vector<bool>{true});
    // Both patches hit fixed offsets of the serialized Catalog({1, 2}): byte 56 for the marker,
    // bytes 57 and 58 for the count. Changing what Catalog writes, or the format, can move those
    // fields and make the cases test something else.
    Bytes marker = good;
    marker[19 + 37] = 9;
    Bytes count = good;
    count[20 + 37] = 0xFF;
    count[21 + 37] = 0xFF;
    struct Case {
        const char* name;
        Bytes body;
        std::vector<int> statuses;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"truncated", Bytes(good.begin(), good.end() - 3), {}},
        {"wrong marker", marker, {}},
        {"oversized count", count, {}},
        {"client error", good, {400}},
    };
    // The cases share one manager and run on top of each other, so each must leave the file, the
    // ETag and the two entries exactly as the first update left them. The "etag-X" sent along must
    // never be stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.body, c.statuses, "etag-X");
        EXPECT_EQ(Update(), std::vector<bool>{false});
        EXPECT_EQ(ReadFile(CatalogFile()), good);
        EXPECT_EQ(prefs->GetValue<std::string>("Awards.CatalogEtag"), "etag-A");
        EXPECT_EQ(Meta().CachedAwards().size(), 2u);
        EXPECT_FALSE(Meta().IsUpdating());
    }
}

TEST_F(AwardsMetaManagerTest, AnAnswerWithoutAnEtagSendsNoneNextButKeepsTheStoredOne) {
    Serve(AwardsSystemSerializer::Serialize(Catalog({1})), {}, "etag-A");
    ASSERT_EQ(Update(), std::vector<bool>{true});
    Serve(AwardsSystemSerializer::Serialize(Catalog({1, 2})));
    ASSERT_EQ(Update(), std::vector<bool>{true});
    EXPECT_EQ(Meta().CachedAwards().size(), 2u);
    server.ClearLog();
    ASSERT_EQ(Update(), std::vector<bool>{true});
    // The preferences still hold "etag-A" here, yet the request goes out without it: what is sent
    // follows the last answer, not the stored value.
    EXPECT_FALSE(server.RequestsTo(kMetaCatalog).at(0).HasHeader("If-None-Match"));
    EXPECT_EQ(prefs->GetValue<std::string>("Awards.CatalogEtag"), "etag-A");
}

TEST_F(AwardsMetaManagerTest, ASecondUpdateWhileOneRunsFailsAtOnceAndTheFirstStillCompletes) {
    // The delay keeps the first request running while the second call is made.
    Serve(AwardsSystemSerializer::Serialize(Catalog({1})), {}, "e", 120);
    std::vector<bool> results;
    auto connection = Meta().OnUpdated.Connect([&](bool ok) { results.push_back(ok); });
    Meta().UpdateAwardsCatalog();
    Meta().UpdateAwardsCatalog();
    // No stepping has happened yet, so the refusal arrives inside the second call and comes ahead
    // of the first update's result.
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(server.RequestsTo(kMetaCatalog).size(), 1u);
}

TEST_F(AwardsMetaManagerTest, LookupsFetchOnceForMissingIdsAndWaitForARunningRequest) {
    Serve(AwardsSystemSerializer::Serialize(Catalog({1, 2})));
    ASSERT_EQ(Update(), std::vector<bool>{true});
    EXPECT_EQ(Meta().ProvideResponseAwardModel(0), nullptr);

    // All present: answered inside the call, no request.
    server.ClearLog();
    // An optional tells a callback that never ran from one that ran with an empty list.
    std::optional<AwardsMetaManager::Entries> present;
    Meta().ProvideMetas(
        {2, 1}, [&](auto e) { present = std::move(e); }, [] {});
    ASSERT_TRUE(present);
    // Entries follow the order of the ids asked for, {2, 1}, not the catalog's order 1, 2.
    EXPECT_EQ(present->at(0).meta.award_id, 2u);
    EXPECT_TRUE(server.Requests().empty());

    // One id missing even after the update: the others in their order.
    Serve(AwardsSystemSerializer::Serialize(Catalog({1, 2, 3})), {}, std::nullopt, 80);
    // Asking for {3, 9, 1} starts an update because 3 and 9 are not cached. The new catalog brings
    // 3 but not 9, so the result is 3, 1 without an error.
    std::optional<AwardsMetaManager::Entries> first;
    std::optional<AwardsMetaManager::Entries> second;
    int errors = 0;
    Meta().ProvideMetas(
        {3, 9, 1}, [&](auto e) { first = std::move(e); }, [&] { ++errors; });
    EXPECT_TRUE(Meta().IsUpdating());
    // This lookup also lacks its id, but the delayed answer is still on its way, so it waits for
    // that one.
    Meta().ProvideMeta(
        3, [&](auto e) { second = std::move(e); }, [&] { ++errors; });
    ASSERT_TRUE(RunUntil([&] { return first && second; }));
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at(0).meta.award_id, 3u);
    EXPECT_EQ(first->at(1).meta.award_id, 1u);
    EXPECT_EQ(second->at(0).meta.award_id, 3u);
    EXPECT_EQ(server.RequestsTo(kMetaCatalog).size(), 1u) << "the waiting lookup shares the running request";

    // A failed update reaches the error callback; a cancelled lookup hears nothing.
    Serve({}, {400});
    base::CancellationTokenSource source;
    bool cancelledHeard = false;
    Meta().ProvideMeta(
        42, [&](auto) { cancelledHeard = true; }, [&] { cancelledHeard = true; }, source.Token());
    source.Cancel();
    Meta().ProvideMeta(
        43, [](auto) { FAIL(); }, [&] { ++errors; });
    // errors was 0 until here, so the single count belongs to the lookup for 43.
    ASSERT_TRUE(RunUntil([&] { return errors == 1; }));
    // A few more steps give a late callback for the cancelled lookup the chance to show itself.
    Settle(5);
    EXPECT_FALSE(cancelledHeard);
}

TEST_F(AwardsMetaManagerTest, TheFirstEntryOfARepeatedIdStaysAndADamagedFileStartsEmpty) {
    auto catalog = Catalog({5, 6});
    auto repeated = catalog.Content()[0];
    // Only res differs between the two entries for id 5, so the lookup below shows which one was
    // kept.
    repeated.res = "second";
    catalog.Content().push_back(repeated);
    Serve(AwardsSystemSerializer::Serialize(catalog), {}, "etag-A");
    ASSERT_EQ(Update(), std::vector<bool>{true});
    EXPECT_EQ(Meta().ProvideResponseAwardModel(5)->res, "res/5");

    // The old manager is dropped before the file is overwritten, so the next Meta() has to load
    // the damaged bytes.
    meta.reset();
    WriteFile(CatalogFile(), AsBytes("damaged"));
    EXPECT_TRUE(Meta().CachedAwards().empty());
    EXPECT_FALSE(Meta().AwardsCatalog().has_value());
    // The ETag has to go along with the unreadable catalog: a 304 to it would confirm content that
    // is no longer held, and the entries would stay empty.
    EXPECT_FALSE(prefs->HasKey("Awards.CatalogEtag"));
    server.ClearLog();
    Serve(AwardsSystemSerializer::Serialize(Catalog({5})), {}, "etag-B");
    ASSERT_EQ(Update(), std::vector<bool>{true});
    EXPECT_FALSE(server.RequestsTo(kMetaCatalog).at(0).HasHeader("If-None-Match"));
}

TEST_F(AwardsMetaManagerTest, InitializeAsksAtOnceAndAgainWhenTheLanguageChanges) {
    Serve(AwardsSystemSerializer::Serialize(Catalog({1})), {}, "etag-A");
    std::vector<bool> results;
    auto connection = Meta().OnUpdated.Connect([&](bool ok) { results.push_back(ok); });
    Meta().Initialize();
    // The first update must finish before the language changes, or the second would run into the
    // one still active.
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    language->Change("ar");
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    const auto sent = server.RequestsTo(kMetaCatalog);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Header("accept-language"), "ar");
    EXPECT_EQ(sent[1].Header("If-None-Match"), "etag-A");
}

}  // namespace
}  // namespace awards
