/*
 * Drives the manager through whole sessions: starts, claims, cup progress, options, exports
 * between devices, migration of legacy awards and damaged server answers. A test prepares prefs,
 * knobs or the user id, starts the manager, waits with RunUntil where an effect comes from
 * background work, and checks memory, saved record and request log against each other. Where
 * something must not happen, Settle lets pending work run before the check. Many tests start
 * without a user id, which holds back the profile sync, so the seeded awards do not mix with the
 * claimed ones.
 */
#include "modules/awards/tests/AwardsManagerTestKit.hpp"

namespace awards {
namespace {

using namespace awards::testing;

// With no record and no legacy awards there is nothing to migrate, so the data is confirmed inside
// Init and "data" comes before "init". A start with a legacy award fires only "init" at first.
TEST_F(AwardsManagerTest, AFirstStartWritesTheRecordConfirmsTheDataAndNeverMigrates) {
    NoUserId();
    Start();
    EXPECT_EQ(AwardsManager::Instance(), manager.get());
    EXPECT_EQ(events, (std::vector<std::string>{"data", "init"}));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->DataActualized());
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->VersionStr, std::optional<std::string>("2.2.0"));
    EXPECT_TRUE(saved->IsDataMigratedToAwardsApi);
    EXPECT_EQ(saved->Options(), ActiveOptions::Challenges | ActiveOptions::Events);
    // Gives an unwanted request time to show up; an empty log right after Start would prove
    // little.
    Settle(20);
    EXPECT_TRUE(server.RequestsTo(devserver::AwardsService::kMigratePath).empty());
    EXPECT_TRUE(ProfileRequests("GET").empty()) << "no user id yet";
}

// Follows the six seeded cups through two sessions: the first merges and saves them, the second
// posts them and clears their sync flag.
TEST_F(AwardsManagerTest, SyncWaitsForTheUserIdThenMergesTheServersAwards) {
    NoUserId();
    StartWithCatalog();
    Settle(10);
    EXPECT_TRUE(ProfileRequests("GET").empty());
    app->SetQuid("quid-1");
    // The routine looks again after a real-time second.
    ASSERT_TRUE(RunUntil([this] { return !ProfileRequests("GET").empty(); }, 3000));
    const auto get = ProfileRequests("GET").front();
    for (const char* header : {"x-zell-qaid", "x-zell-quid", "user-agent", "Content-Type"})
        EXPECT_TRUE(get.HasHeader(header)) << header;
    // No time is stored before the first answer, so there is none to send. The second session
    // below has one.
    EXPECT_FALSE(get.HasHeader("x-zell-from"));
    EXPECT_EQ(get.Header("x-zell-quid"), "quid-1");

    // The seeded cups come back as completed cups, watched, to be posted back with the merge time.
    ASSERT_TRUE(RunUntil([this] { return manager->DataManager()->Data().ChallengeModels->size() == 6; }));
    // The result points at the manager's own entry, not at a copy, so it must not be used after
    // the reset below.
    const auto* cup = [&]() -> const AwardChallengeModel* {
        for (const auto& c : *manager->DataManager()->Data().ChallengeModels)
            if (c.AwardId() == Cup(2025, 4)) return &c;
        return nullptr;
    }();
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->State(), AwardState::Accepted);
    EXPECT_EQ(cup->CurrentValue, 1);
    EXPECT_EQ(cup->RequiredValue, 1);
    EXPECT_TRUE(cup->IsWatched());
    EXPECT_TRUE(cup->IsSyncRequired());
    EXPECT_GE(cup->ReceivedTimestamp(), static_cast<std::uint64_t>(kNow)) << "the merge time, not the server's";
    // Trophies and medals: the server's time, watched, not posted back.
    const auto& trophies = *manager->DataManager()->Data().EventModels;
    ASSERT_EQ(trophies.size(), 2u);
    for (const auto& trophy : trophies) {
        EXPECT_EQ(trophy.State(), AwardState::Accepted);
        EXPECT_TRUE(trophy.IsWatched());
        EXPECT_FALSE(trophy.IsSyncRequired());
    }
    // Five days before kNow: 1773144000 - 432000 = 1772712000.
    EXPECT_EQ(trophies[0].ReceivedTimestamp(), static_cast<std::uint64_t>(kNow - 5 * 86400));
    EXPECT_EQ(trophies[1].AdditionalParams->at(AdditionalParamsKeys::RankKey), 3u);
    EXPECT_EQ(manager->GetTotalUnwatched(), 0) << "merged awards count as seen";
    Settle(20);
    EXPECT_TRUE(ProfileRequests("POST").empty()) << "merged cups wait for the next sync";
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->ChallengeModels->size(), 6u);

    // The next start sends the stored time; the 304 posts the cups, and the confirmation is saved.
    manager.reset();
    // Cleared so that front() below is the GET of the second session, not of the first.
    server.ClearLog();
    OpenStore();
    const std::int64_t stamp = prefs->GetValue<std::int64_t>("Awards.UserAwardsTimestamp", 0);
    // The server stamps its answer from the fixture's clock, which stands still at kNow, so the
    // exact value can be checked.
    EXPECT_EQ(stamp, kNow);
    Start();
    ASSERT_TRUE(RunUntil([this] { return !ProfileRequests("GET").empty(); }));
    EXPECT_EQ(ProfileRequests("GET").front().Header("x-zell-from"), std::to_string(stamp));
    ASSERT_TRUE(RunUntil([this] { return !ProfileRequests("POST").empty(); }));
    std::optional<UserClaimedAwardsModel> posted;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(ProfileRequests("POST").front().body), posted));
    EXPECT_EQ(posted->Awards().size(), 6u);
    // A logged POST does not mean that its answer was handled, so the saved record is polled until
    // no cup needs sync.
    ASSERT_TRUE(RunUntil([this] {
        const auto saved = Saved();
        return saved && std::none_of(saved->ChallengeModels->begin(), saved->ChallengeModels->end(),
                                     [](const auto& c) { return c.IsSyncRequired(); });
    }));
    EXPECT_EQ(manager->DataManager()->GetUserAwardsRequestTimestamp(), stamp) << "a 304 keeps the time";
}

TEST_F(AwardsManagerTest, ClaimsAreStoredOncePostedInOrderAndConfirmed) {
    StartWithCatalog();
    // The seeded trophy 2001 and medal 2005 arrive first.
    ASSERT_TRUE(RunUntil([this] { return manager->DataManager()->Data().EventModels->size() == 2; }));
    manager->SetTabWatched(AwardsTabType::Challenges);
    // Drops the requests of the start, so that each POST logged from here on stems from a claim.
    server.ClearLog();
    int counted = 0;
    auto conn = manager->AwardsCountChanged.Connect([&] { ++counted; });
    manager->ClaimAward(ClaimAwardModel(Cup(2026, 3), AwardType::Challenge, true));
    // The same cup again: the list stays at 7, the signal at one call, and no second POST follows.
    manager->ClaimAward(ClaimAwardModel(Cup(2026, 3), AwardType::Challenge, true));
    EXPECT_EQ(manager->DataManager()->Data().ChallengeModels->size(), 7u) << "six merged cups and this one";
    EXPECT_EQ(counted, 1) << "the second claim changes nothing";
    EXPECT_EQ(Saved()->ChallengeModels->size(), 7u);

    for (std::uint32_t id : {2000u, 2003u, 2006u}) manager->ClaimAward(ClaimAwardModel(id, AwardType::Event, true));
    ASSERT_TRUE(RunUntil([this] { return ProfileRequests("POST").size() >= 4; }));
    // Waiting for four posts alone would miss a fifth, so pending work runs on before the exact
    // count.
    Settle(20);
    const auto posts = ProfileRequests("POST");
    ASSERT_EQ(posts.size(), 4u) << "the cup once and each trophy once";
    std::vector<std::uint32_t> order;
    for (const auto& post : posts) {
        std::optional<UserClaimedAwardsModel> body;
        ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(post.body), body));
        // A claim posts its own award only. The merged cups need sync as well, but they are not
        // added to this body.
        ASSERT_EQ(body->Awards().size(), 1u);
        order.push_back(body->Awards()[0].Id());
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{Cup(2026, 3), 2000, 2003, 2006}));
    ASSERT_TRUE(RunUntil([this] {
        const auto saved = Saved();
        return saved && std::none_of(saved->EventModels->begin(), saved->EventModels->end(),
                                     [](const auto& t) { return t.IsSyncRequired(); });
    }));
    // Sets show their heaviest award: the seen 2001 and 2005 stand for sets 1 and 2, 2006 is new.
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Events), 1);
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Challenges), 0) << "a locked cup is not yet won";
}

// A repeated claim of a held trophy adds no second record. Its parameter map replaces the stored
// one only when it has more entries.
TEST_F(AwardsManagerTest, ATrophyTakesALargerParameterMapOnly) {
    NoUserId();
    Start();
    manager->ClaimAward(ClaimAwardModel(2005, AwardType::Event, false, AdditionalParamsMap{{1, 100}}));
    struct Case {
        AdditionalParamsMap params;
        std::size_t kept;
    };
    // Stored against offered size: 1 against 1 and 1 against 0 keep the map, 1 against 2 takes the
    // new one, 2 against 1 keeps it. The cases work on one record, so their order matters.
    for (const Case& c : {Case{{{1, 300}}, 1u}, Case{{}, 1u}, Case{{{1, 200}, {2, 4}}, 2u}, Case{{{1, 7}}, 2u}}) {
        manager->ClaimAward(ClaimAwardModel(2005, AwardType::Event, false, c.params));
        ASSERT_EQ(manager->DataManager()->Data().EventModels->size(), 1u);
        EXPECT_EQ(manager->DataManager()->Data().EventModels->front().AdditionalParams->size(), c.kept);
    }
    // Key 2 came with the third case only, so finding it here shows that the fourth did not
    // replace the map.
    EXPECT_EQ(manager->DataManager()->Data().EventModels->front().AdditionalParams->at(2), 4u);
}

// A cup completes when its current value equals the required one. It then counts as seen if its
// stored progress was still 0, and as new if there was progress before.
TEST_F(AwardsManagerTest, CupProgressCompletesOnceAndCountsAsSeenOnlyWithoutEarlierProgress) {
    NoUserId();
    StartWithCatalog();
    struct Step {
        std::uint32_t id;
        std::int32_t current, required;
        AwardState state;
        bool watched;
        std::int32_t storedCurrent;
    };
    const std::uint32_t a = Cup(2026, 1), b = Cup(2026, 2), c = Cup(2025, 12), d = Cup(2025, 11);
    // These claims create the cups locked and without progress. An update changes a cup that is
    // already held, so they have to come first.
    for (std::uint32_t id : {a, b, c, d}) manager->ClaimAward(ClaimAwardModel(id, AwardType::Challenge, false));
    const std::vector<Step> steps = {
        {a, 30, 30, AwardState::Accepted, true, 30},   // 0/0 to done in one update: seen
        {b, 29, 30, AwardState::Locked, false, 29},    // progress
        {b, 30, 30, AwardState::Accepted, false, 30},  // done after progress: new
        {b, 3, 30, AwardState::Accepted, false, 30},   // a completed cup keeps its values
        {c, 0, 0, AwardState::Accepted, true, 0},      // equal values complete it
        {d, 1, 30, AwardState::Locked, false, 1},
    };
    // The steps share the four cups. Cup b must pass through 29 before 30, or it would complete as
    // seen like a.
    for (const Step& s : steps) {
        manager->SetChallengeAwardValues(ChallengeAwardValueModel(s.id, s.current, s.required));
        const auto* cup = [&]() -> const AwardChallengeModel* {
            for (const auto& x : *manager->DataManager()->Data().ChallengeModels)
                if (x.AwardId() == s.id) return &x;
            return nullptr;
        }();
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->State(), s.state) << s.id << " " << s.current;
        EXPECT_EQ(cup->IsWatched(), s.watched) << s.id << " " << s.current;
        EXPECT_EQ(cup->CurrentValue, s.storedCurrent) << s.id << " " << s.current;
    }
    // Only b counts: a and c completed as seen, and d is still locked.
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Challenges), 1);
    EXPECT_EQ(manager->GetTotalUnwatched(), 1);
    manager->SetTabWatched(AwardsTabType::Challenges);
    EXPECT_EQ(manager->GetTotalUnwatched(), 0);
    // The new total reaches the saved record too, so the badge stays cleared after a restart.
    EXPECT_EQ(Saved()->TotalUnwatched, 0);
}

// One award stands for each set, the one with the largest weight. 2002 is claimed after the
// lighter awards of its set and 2005 before a lighter one, so the test covers both replacing the
// heaviest and keeping it.
TEST_F(AwardsManagerTest, ListsKeepTheHeaviestOfEachSetAndLeaveOutAwardsWithoutMeta) {
    NoUserId();
    StartWithCatalog();
    // Catalog sets: 2000-2002 set 1 (weights 1-3), 2003-2005 set 2; 9999 is in no catalog.
    for (std::uint32_t id : {2001u, 9999u, 2000u, 2005u, 2002u, 2003u})
        manager->ClaimAward(ClaimAwardModel(id, AwardType::Event, false));
    std::vector<std::uint32_t> shown;
    for (const auto* award : manager->GetAwards(AwardsTabType::Events)) shown.push_back(award->AwardId());
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{2002, 2005}));
    // Five of the claimed trophies have meta, yet the count is 2, because it follows the shown
    // list and not the records.
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Events), 2);
    EXPECT_TRUE(manager->GetAwards(AwardsTabType::None).empty());
    const auto tabs = manager->GetAllTabsWithCount();
    ASSERT_EQ(tabs.size(), 2u);
    // The challenges tab is listed with 0 although no cup is held: the active options decide which
    // tabs exist, not the awards.
    EXPECT_EQ(tabs[0], std::make_pair(AwardsTabType::Challenges, 0));
    EXPECT_EQ(tabs[1], std::make_pair(AwardsTabType::Events, 2));
}

TEST_F(AwardsManagerTest, WithoutBadgesEveryCountIsZero) {
    NoUserId();
    // Init receives the settings, so the change has to come before the start.
    settings.ShowNewAwardsBadges = false;
    StartWithCatalog();
    int notified = 0;
    auto conn = manager->UnwatchedCountChanged.Connect([&] { ++notified; });
    manager->ClaimAward(ClaimAwardModel(2000, AwardType::Event, false));
    EXPECT_EQ(manager->GetTotalUnwatched(), 0);
    EXPECT_EQ(manager->GetUnwatchedCountByTab(AwardsTabType::Events), 0);
    // Even this call leaves the stored total at 0 and raises no signal while badges are off.
    manager->CheckUnwatched(false);
    EXPECT_EQ(manager->DataManager()->Data().TotalUnwatched, 0);
    EXPECT_EQ(notified, 0);
}

TEST_F(AwardsManagerTest, OptionsAreSavedOnlyWhenTheyChange) {
    NoUserId();
    settings.Options = ActiveOptions::None;
    Start();
    EXPECT_TRUE(manager->GetAllTabs().empty());
    manager->SetOptions(ActiveOptions::Events);
    EXPECT_EQ(manager->GetAllTabs(), (std::vector<AwardsTabType>{AwardsTabType::Events}));
    EXPECT_EQ(Saved()->Options(), ActiveOptions::Events);
    const auto stamp = fs::last_write_time(ModuleFolder() / "ModuleData");
    // Moves the file time an hour back. A rewrite would set the current time, which could equal
    // `stamp` on a file system with coarse times; an hour makes it visible.
    fs::last_write_time(ModuleFolder() / "ModuleData", stamp - std::chrono::hours(1));
    manager->SetOptions(ActiveOptions::Events);
    EXPECT_EQ(fs::last_write_time(ModuleFolder() / "ModuleData"), stamp - std::chrono::hours(1));
}

// An export holds the completed cup and the trophy but not the locked cup. An import adds what the
// store lacks, and repeating it still returns true.
TEST_F(AwardsManagerTest, SyncDataRoundTripsAndRefusesBadOrEarlyInput) {
    NoUserId();
    Start();
    manager->ClaimAward(ClaimAwardModel(Cup(2026, 1), AwardType::Challenge, false));
    manager->SetChallengeAwardValues(ChallengeAwardValueModel(Cup(2026, 1), 31, 31));
    manager->ClaimAward(ClaimAwardModel(2004, AwardType::Event, false));
    manager->ClaimAward(ClaimAwardModel(Cup(2026, 2), AwardType::Challenge, false));  // locked: not exported
    const auto bytes = manager->GetSyncData();
    ASSERT_TRUE(bytes);

    // Another player's device takes it.
    manager.reset();
    // With the record gone the second start finds no awards, so what the manager holds later can
    // only come from the exported bytes.
    fs::remove_all(ModuleFolder());
    Start();
    // Removes earlier reports, so the failure list below holds only what the two refused inputs
    // cause.
    engine::android::DesktopAnalyticsHost::Clear();
    EXPECT_FALSE(manager->SetSyncData({}));
    Bytes garbage = *bytes;
    garbage.resize(garbage.size() / 2);
    EXPECT_FALSE(manager->SetSyncData(garbage));
    // Only the halved export is reported; the empty input is refused without a report.
    EXPECT_EQ(Failures(), (std::vector<std::pair<std::string, std::string>>{{"SetSyncData", "parse_error"}}));
    EXPECT_TRUE(manager->DataManager()->Data().ChallengeModels->empty()) << "a bad export changes nothing";
    EXPECT_TRUE(manager->SetSyncData(*bytes));
    const auto& data = manager->DataManager()->Data();
    ASSERT_EQ(data.ChallengeModels->size(), 1u);
    EXPECT_EQ(data.ChallengeModels->front().State(), AwardState::Accepted);
    // The imported cup is marked for posting and will go to the profile with a sync. The imported
    // trophy is checked for the seen flag instead, so it raises no badge.
    EXPECT_TRUE(data.ChallengeModels->front().IsSyncRequired());
    ASSERT_EQ(data.EventModels->size(), 1u);
    EXPECT_EQ(data.EventModels->front().AwardId(), 2004u);
    EXPECT_TRUE(data.EventModels->front().IsWatched());
    EXPECT_TRUE(manager->SetSyncData(*bytes)) << "nothing new is still a success";
}

TEST_F(AwardsManagerTest, SyncDataWaitsForConfirmedData) {
    // A legacy award to migrate keeps the data unconfirmed until the awards server answers.
    server.SetKnobs(devserver::AwardsService::kMigratePath, {.hang = true});
    prefs->SetValue(std::string("AwardsManager.Data"),
                    std::string(R"({"VersionStr":"1.6.0","MedalsChallenges":[],"MedalsEvents":[{"id":"liveops_1",)"
                                R"("award_type":2,"state":4,"received_timestamp":20240101120000,"is_watched":true,)"
                                R"("award_id":0}]})"));
    NoUserId();
    Start();
    EXPECT_FALSE(manager->DataActualized());
    // Init does not wait for the migration, so "init" has fired while "data" is still due.
    EXPECT_EQ(events, (std::vector<std::string>{"init"}));
    AwardsSyncData sync;
    // A well-formed export with trophy 2000, so the refusal comes from the unconfirmed data and
    // not from the bytes.
    sync.EventAwardsDict = std::map<std::uint32_t, std::uint64_t>{{2000, 5}};
    EXPECT_FALSE(manager->SetSyncData(AwardsDataModelsSerializer::Serialize(sync)));
    EXPECT_TRUE(manager->DataManager()->Data().EventModels->empty());
}

// The confirmation has to wait for the server, which maps liveops_2 to 2001. So "init" comes
// before "data" here, the reverse of a start without legacy awards.
TEST_F(AwardsManagerTest, MigratedLegacyAwardsConfirmTheDataAfterTheServerAnswers) {
    prefs->SetValue(std::string("AwardsManager.Data"),
                    std::string(R"({"VersionStr":"1.6.0","MedalsChallenges":[],"MedalsEvents":[{"id":"liveops_2",)"
                                R"("award_type":2,"state":4,"received_timestamp":20240101120000,"is_watched":true,)"
                                R"("award_id":0}]})"));
    NoUserId();
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->DataActualized(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"init", "data"}));
    ASSERT_EQ(manager->DataManager()->Data().EventModels->size(), 1u);
    EXPECT_EQ(manager->DataManager()->Data().EventModels->front().AwardId(), 2001u);

    // Trophies handed in later by their legacy ids run the mapping again.
    server.ClearLog();
    // Only liveops_1 adds a trophy: the empty id is passed over, and liveops_2 is already held as
    // 2001. That makes two trophies in all, for one request.
    manager->MigrateSyncEventAwardsData(
        std::map<std::string, std::int64_t>{{"", 1}, {"liveops_2", 1}, {"liveops_1", 20240202120000}});
    ASSERT_TRUE(RunUntil([this] { return manager->DataManager()->Data().EventModels->size() == 2; }));
    EXPECT_EQ(server.RequestsTo(devserver::AwardsService::kMigratePath).size(), 1u);
    const auto legacy = AwardsManager::GetLegacyAwards(prefs);
    ASSERT_TRUE(legacy);
    // The legacy list in prefs grows along with the trophies, from one entry to two.
    EXPECT_EQ(legacy->size(), 2u);
    EXPECT_TRUE(legacy->back().is_watched);
}

TEST_F(AwardsManagerTest, LegacyAwardsOfAStoreAreReadAndReplacedOnlyWhenARecordExists) {
    EXPECT_FALSE(AwardsManager::GetLegacyAwards(nullptr));
    EXPECT_FALSE(AwardsManager::GetLegacyAwards(prefs));
    AwardsManager::SetLegacyAwards(prefs, std::vector<AwardEvent>{});
    EXPECT_EQ(prefs->GetValue<std::string>("AwardsManager.Data", ""), "") << "no record, nothing written";
    // Text that is no JSON gives no list, the same result as a missing key or a null store, and
    // does not throw.
    prefs->SetValue(std::string("AwardsManager.Data"), std::string("{not json"));
    EXPECT_FALSE(AwardsManager::GetLegacyAwards(prefs));
    prefs->SetValue(std::string("AwardsManager.Data"), std::string(R"({"MedalsEvents":[]})"));
    AwardEvent trophy;
    // The quote has to be escaped on writing. Left as it is, it would end the JSON text early and
    // the id could not be read back.
    trophy.id = "a\"b";
    AwardsManager::SetLegacyAwards(prefs, std::vector<AwardEvent>{trophy});
    const auto read = AwardsManager::GetLegacyAwards(prefs);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().id, "a\"b");
}

// Without legacy awards the data needs no server to be confirmed. The user id is left in place, so
// the missing POST comes from the network state alone.
TEST_F(AwardsManagerTest, AnOfflineStartDoesNotBlockAndPostsNothing) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Start();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->DataActualized());
    manager->ClaimAward(ClaimAwardModel(2000, AwardType::Event, true));
    Settle(20);
    EXPECT_TRUE(ProfileRequests("POST").empty());
    EXPECT_TRUE(Saved()->EventModels->front().IsSyncRequired()) << "kept for the next start";
}

}  // namespace
}  // namespace awards

namespace awards {
namespace {

using namespace awards::testing;

// A user-awards answer, as the profile server would encode it.
std::string ProfileAnswer(const std::vector<UserAwardsResponseAwardModel>& list) {
    // The module's own serializer writes the answer, so it is well formed until a test damages it.
    UserAwardsResponseModel answer;
    answer.awards = list;
    answer.timestamp = kNow;
    return AsString(AwardsSystemSerializer::Serialize(answer));
}

// Within one answer the first entry wins outright. The later time and the larger map of the second
// are both ignored, unlike a repeated ClaimAward, which takes a larger map.
TEST_F(AwardsManagerTest, AnAwardListedTwiceKeepsItsFirstEntry) {
    UserAwardsResponseAwardModel first;
    first.id = 2003;
    first.type = "liveops";
    first.obtained_at = 100;
    UserAwardsResponseAwardModel second = first;
    second.obtained_at = 200;
    second.additional_params = AdditionalParamsMap{{1, 100}, {2, 1}};
    // The fixed body takes the place of the seeded player's list, so 2003 is the only trophy that
    // can arrive.
    server.SetKnobs(devserver::AwardsService::kProfilePath, {.body = ProfileAnswer({first, second})});
    Start();
    ASSERT_TRUE(RunUntil([this] { return !manager->DataManager()->Data().EventModels->empty(); }));
    Settle(10);
    const auto& trophies = *manager->DataManager()->Data().EventModels;
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies[0].ReceivedTimestamp(), 100u);
    // An entry without parameters gets an empty map, not an absent one, so the map can be read
    // without a check here.
    EXPECT_TRUE(trophies[0].AdditionalParams->empty());
}

// A failed sync must leave both the trophy list and the bytes of the saved record as they were.
// The cases share one record, so damage from an earlier case would also show in the later ones.
TEST_F(AwardsManagerTest, HostileProfileAnswersChangeNoRecord) {
    // A first start with one claimed trophy, saved.
    NoUserId();
    Start();
    manager->ClaimAward(ClaimAwardModel(2000, AwardType::Event, false));
    // Compared as raw bytes, so a rewrite that only changed a time or a flag would be noticed too.
    const Bytes before = ReadFile(ModuleFolder() / "ModuleData");
    manager.reset();
    // A valid answer with trophy 2003, which several cases cut or prefix. Had the manager taken
    // that entry, the list would hold two trophies instead of one.
    const std::string good = ProfileAnswer({UserAwardsResponseAwardModel{2003, std::string("liveops"), 5, {}}});
    struct Case {
        const char* name;
        devserver::Knobs knobs;
    };
    // The oversized count passes its length of 8 explicitly, because the zero byte inside it would
    // otherwise end the string early.
    const std::vector<Case> cases = {
        {"server error", {.statuses = {503}}},
        {"empty body", {.body = std::string()}},
        {"not a message", {.body = std::string("<html>oops</html>")}},
        {"cut short", {.body = good.substr(0, good.size() / 2)}},
        {"oversized count", {.body = std::string("\x01\x01\x00\x0c\xff\xff\xff\x7f", 8) + good}},
        {"closed early", {.body = good, .truncateAfterBytes = good.size() / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the wait below would end at once on the GET of the previous case.
        server.ClearLog();
        server.SetKnobs(devserver::AwardsService::kProfilePath, c.knobs);
        // The first start had no user id and so sent no GET. With one the sync runs and meets the
        // damaged answer.
        app->SetQuid("quid-1");
        Start();
        ASSERT_TRUE(RunUntil([this] { return !ProfileRequests("GET").empty(); }));
        // The GET is logged before the manager has handled its answer, so a wrong merge needs time
        // to show up.
        Settle(30);
        ASSERT_EQ(manager->DataManager()->Data().EventModels->size(), 1u);
        EXPECT_EQ(ReadFile(ModuleFolder() / "ModuleData"), before);
        manager.reset();
    }
}

// Two legacy awards are sent and migrateDropLast is 2, so the answer maps neither. The manager
// reports the failure but confirms the data all the same; unconfirmed data would go on refusing
// imports.
TEST_F(AwardsManagerTest, AMigrateAnswerThatMapsNothingIsReportedAndStillConfirmsTheData) {
    service->SetKnobs({.migrateDropLast = 2});
    prefs->SetValue(
        std::string("AwardsManager.Data"),
        std::string(R"({"VersionStr":"1.6.0","MedalsChallenges":[],"MedalsEvents":[)"
                    R"({"id":"liveops_1","award_type":2,"state":4,"received_timestamp":20240101120000},)"
                    R"({"id":"liveops_2","award_type":2,"state":4,"received_timestamp":20240102120000}]})"));
    NoUserId();
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->DataActualized(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"init", "data"}));
    EXPECT_TRUE(manager->DataManager()->Data().EventModels->empty());
    EXPECT_EQ(Failures(), (std::vector<std::pair<std::string, std::string>>{{"Awards.MigrateTo200", "invalid_value"}}));
    const auto reports = Events("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    // rfind with start 0 gives 0 only if the message begins with this text. What follows the brace
    // is left open.
    EXPECT_EQ(reports[0].value("message", "").rfind("missing award: {", 0), 0u) << reports[0].dump();
}

TEST_F(AwardsManagerTest, CatalogResultsReachTheManagerAlsoAfterANotModified) {
    NoUserId();
    StartWithCatalog();
    manager.reset();
    server.ClearLog();
    // The next start holds the saved catalog and asks with its ETag.
    std::vector<bool> results;
    // Start would run Init before the test could connect to OnCatalogUpdated, so its steps are
    // written out here.
    manager = std::make_unique<AwardsManager>();
    auto conn = manager->OnCatalogUpdated.Connect([&](bool ok) { results.push_back(ok); });
    AwardsManagerSetup setup(prefs, json, app, nullptr, queue, nullptr, nullptr, nullptr);
    setup.Language = language;
    manager->Init(setup, settings);
    EXPECT_TRUE(manager->IsCatalogDownloaded()) << "the saved catalog";
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    // An answer of not modified brings no new catalog, yet it is reported as true, since the held
    // one is still current.
    EXPECT_EQ(results, std::vector<bool>{true});
    const auto first = server.RequestsTo(devserver::AwardsService::kCatalogPath);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].HasHeader("If-None-Match"));
    // A held catalog is not asked for again by the manager; the catalog's own update still reports.
    manager->UpdateAwardsCatalog();
    Settle(10);
    EXPECT_EQ(server.RequestsTo(devserver::AwardsService::kCatalogPath).size(), 1u);
    manager->MetaManager()->UpdateAwardsCatalog();
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(results[1]);
}

// One call for several cups raises one signal and sends one POST, where separate updates would do
// so for each cup.
TEST_F(AwardsManagerTest, ProgressOfSeveralCupsIsSavedOnceAndPostedTogether) {
    StartWithCatalog();
    ASSERT_TRUE(RunUntil([this] { return manager->DataManager()->Data().EventModels->size() == 2; }));
    // The first sync has to be over by now, or its requests could land in the log after it is
    // cleared.
    Settle(10);
    // Months the seeded player has not won.
    const std::uint32_t a = Cup(2025, 1), b = Cup(2025, 3), missing = Cup(2030, 1);
    for (std::uint32_t id : {a, b}) manager->ClaimAward(ClaimAwardModel(id, AwardType::Challenge, false));
    server.ClearLog();
    int counted = 0;
    auto conn = manager->AwardsCountChanged.Connect([&] { ++counted; });
    // Cup a completes with 31 of 31, and b only moves to 4 of 28. `missing` was never claimed and
    // has no record to update; created as 1 of 1 it would be complete and appear in the POST.
    manager->SetChallengeAwardsValues({{a, 31, 31}, {b, 4, 28}, {missing, 1, 1}});
    EXPECT_EQ(counted, 1);
    ASSERT_TRUE(RunUntil([this] { return !ProfileRequests("POST").empty(); }));
    Settle(10);
    const auto posts = ProfileRequests("POST");
    ASSERT_EQ(posts.size(), 1u);
    std::optional<UserClaimedAwardsModel> body;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(posts[0].body), body));
    ASSERT_EQ(body->Awards().size(), 1u) << "only the completed cup needs sync";
    EXPECT_EQ(body->Awards()[0].Id(), a);
    manager->SetChallengeAwardsValues({});
    EXPECT_EQ(counted, 1) << "nothing changed";
}

}  // namespace
}  // namespace awards
