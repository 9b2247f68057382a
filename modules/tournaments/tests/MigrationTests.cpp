/*
 * Drives the commands that carry older tournament data into the local storage: from the key-value
 * store, from the host's own records, and from records an earlier module version wrote. A test
 * seeds a source, runs a command and reads the result back through data wrappers, usually after
 * the storage has been flushed and opened again. The migration record in that storage decides
 * whether the move from the key-value store runs at all. Tests that need a second full run
 * therefore delete that record first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/tournaments/ApiMigration/MigrateToTournamentModuleCommand.hpp"
#include "modules/tournaments/ApiMigration/TournamentsLegacyProgressDataExtractor.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateTo21Command.hpp"
#include "modules/tournaments/ApiMigration/TournamentsMigrateToLocalStorageCommand.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"

namespace tournaments {
namespace {

// A key-value store in memory that logs every key it is asked about.
class MigrationKeyValueStore final : public core::IDataProvider {
public:
    // The transparent comparator lets find and contains take a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> values;
    // Delete, HasKey and ReadText add to this list, while WriteText and DeleteAll do not. An empty
    // list means that no key was looked up or deleted singly.
    std::vector<std::string> touched;

    void Delete(std::string_view key) override {
        touched.emplace_back(key);
        // A missing key is no error, but it has been logged by now. The entry is erased through
        // its iterator, since the lookup by string_view has already found it.
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    void DeleteAll() override { values.clear(); }
    bool HasKey(std::string_view key) override {
        touched.emplace_back(key);
        return values.contains(key);
    }
    void ForceSave() override {}

protected:
    const core::IJsonProvider& Json() const override { return json_; }
    // The subscript needs a real string as its key, so the view is copied; a value already there
    // is replaced.
    void WriteText(std::string_view key, std::string text) override { values[std::string(key)] = std::move(text); }
    std::optional<std::string> ReadText(std::string_view key) override {
        touched.emplace_back(key);
        const auto it = values.find(key);
        // A missing key gives nullopt, which keeps it apart from a key stored with an empty text.
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

private:
    core::LibraryJsonProvider json_;
};

class TournamentsMigrationTest : public testing::TournamentModelStorage {
protected:
    // The command is built anew on each call, so a second run can know of the first only through
    // the storage. The flush lets the checks that follow see the written files.
    void Move() {
        TournamentsMigrateToLocalStorageCommand(store, *storage).Execute();
        Flush();
    }
    // Flushing comes first so that pending writes are not left behind when the storage is opened
    // again. The tests create their wrappers anew afterwards. The key-value store is not touched.
    void Reopen() {
        Flush();
        OpenStorage();
    }
    std::shared_ptr<MigrationKeyValueStore> store = std::make_shared<MigrationKeyValueStore>();
};

TEST_F(TournamentsMigrationTest, EveryLegacyKeyMovesIntoItsFileOnce) {
    // Of the three saved games only ResultId 5 can move: 6 has the score "x", which is no number,
    // and 0 is not a valid id. Numbers inside RequestInfo are texts in this model, while the
    // second model tested below stores them as plain numbers.
    store->values = {
        {"TournamentsUserToken", "user-7"},
        {"TournamentsTournament", R"({"id":"legacy-week"})"},
        {"TournamentsTutorialShown", "True"},
        {"TournamentsBannerShown", "False"},
        {"TournamentsAppVersion", "1.9.0"},
        {"TournamentsCachedResources", R"({"Resources":["old_bundle"]})"},
        {"TournamentsSingleRequestInfo", R"({"timezone":3,"score_group":2,"serverState":"s-1"})"},
        {"TournamentsSingleRequest",
         R"({"application":{"has_max_score":true},"tournament":{"uuid":"w1","games_left":1,
             "info":{"name":"Weekly","start_time":10,"end_time":20,"trophies":[{"award":"2000","type":"total_score","medal":"gold","max_place":1}]},
             "scores":[{"u":"me","p":true,"ts":12,"tt":5}],
             "achievements":[{"trophy":"t","award":"abc","type":"total_score","medal":"gold"}]}})"},
        {"TournamentsSavedGameResults",
         R"({"Results":[{"ResultId":5,"Token":"user-7","Result":{"RequestInfo":{"score":"12","time":"100"},"hasServerTimeStamp":true}},
                        {"ResultId":6,"Token":"user-7","Result":{"RequestInfo":{"score":"x","time":"100"}}},
                        {"ResultId":0,"Token":"user-7","Result":{"RequestInfo":{"score":"1","time":"100"}}}]})"},
        {"TournamentGamesMigratedKey", "False"},
    };
    Move();
    EXPECT_TRUE(store->values.empty()) << "every moved key is deleted";
    Reopen();
    EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "user-7");
    EXPECT_EQ(TextOf(TournamentInfoDataWrapper::Create(*storage)->Data().Id), "legacy-week");
    // Two separate keys, one for the tutorial and one for the banner, end up in this one record.
    // The texts "True" and "False" become real flags.
    const auto ui = TournamentsUiDataWrapper::Create(*storage)->Data();
    EXPECT_TRUE(ui.IsTutorialShown);
    EXPECT_FALSE(ui.IsBannerShown);
    const auto cached = CachedResourcesDataWrapper::Create(*storage)->Data();
    // The app version had a key of its own and now sits beside the resource list.
    EXPECT_EQ(TextOf(cached.CachedAppVersion), "1.9.0");
    EXPECT_EQ(ItemsOf(cached.CachedResources), (std::vector<std::string>{"old_bundle"}));
    const auto last = LastRequestDataWrapper::Create(*storage)->Data();
    EXPECT_EQ(last.TimeZone, 3);
    EXPECT_EQ(last.ScoreGroup, 2);
    EXPECT_EQ(TextOf(last.ServerState), "s-1");

    const auto response = TournamentsResponseDataWrapper::Create(*storage)->Data();
    ASSERT_NE(response.Tournament(), nullptr);
    const auto& t = *response.Tournament();
    EXPECT_EQ(TextOf(t.Uuid), "w1");
    ASSERT_NE(t.Info(), nullptr);
    // In the old answer this flag belongs to the "application" object next to the tournament; the
    // move puts it into the tournament's info.
    EXPECT_TRUE(t.Info()->HasMaxScore);
    EXPECT_FALSE(t.Info()->HasTotalScore) << "the version migration sets it";
    // The award id was the text "2000" and is now a number. The achievement's "abc" below cannot
    // be converted and becomes 0, but the achievement itself is kept.
    EXPECT_EQ(ItemsOf(t.Info()->Trophies).at(0).AwardResourceId, 2000u);
    EXPECT_EQ(ItemsOf(t.Scores).at(0).Ts, 12);
    EXPECT_EQ(ItemsOf(t.Achievements).at(0).Award, 0u) << "an award that is no number";

    const auto games = ItemsOf(TournamentsSavedGameResultsDataWrapper::Create(*storage)->Data().GameResults);
    ASSERT_EQ(games.size(), 1u) << "only valid games move";
    EXPECT_EQ(games[0].Result.GameInfo.Score, 12);
    EXPECT_EQ(games[0].Result.GameInfo.Time, 100);
    EXPECT_TRUE(games[0].Result.HasServerTimeStamp);
    const auto migration = TournamentsMigrationDataWrapper::Create(*storage)->Data();
    // The old key said "False"; the flag is true now because the games have just been moved.
    EXPECT_TRUE(migration.AreGamesMigrated);
    EXPECT_TRUE(migration.IsDataMigratedToLocalStorage);

    // The second start reads only its own record.
    store->touched.clear();
    // A fresh value under an old key would be picked up if the command looked at the store again.
    // The empty log shows that the migration record alone stopped it.
    store->values["TournamentsUserToken"] = "someone-else";
    Move();
    EXPECT_TRUE(store->touched.empty());
}

TEST_F(TournamentsMigrationTest, SavedGamesOfTheSecondModelMove) {
    // This model is a bare array with a GameInfo object, not a "Results" object with RequestInfo.
    // ResultId 10 has an empty token and 11 a time of zero, so 9 is the only game that counts as
    // valid.
    store->values["TournamentsSavedGameResults"] =
        R"([{"ResultId":9,"Token":"u","Result":{"GameInfo":{"time":50,"score":3},"hasServerTimeStamp":false}},
            {"ResultId":10,"Token":"","Result":{"GameInfo":{"time":50,"score":3}}},
            {"ResultId":11,"Token":"u","Result":{"GameInfo":{"time":0,"score":3}}}])";
    Move();
    Reopen();
    const auto games = ItemsOf(TournamentsSavedGameResultsDataWrapper::Create(*storage)->Data().GameResults);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].ResultId, 9);
    EXPECT_EQ(games[0].Result.GameInfo.Time, 50);
}

TEST_F(TournamentsMigrationTest, AMalformedValueCountsAsAbsentAndIsReported) {
    struct Case {
        const char* key;
        const char* value;
    };
    // The values fail in different ways: "\"text\"" is sound JSON but no object, "[1,2" breaks off
    // early, and "maybe" is no truth value.
    const Case cases[] = {
        {"TournamentsTournament", "not json"},
        {"TournamentsTutorialShown", "maybe"},
        {"TournamentsSingleRequestInfo", "[1,2"},
        {"TournamentsSingleRequest", "\"text\""},
        {"TournamentsCachedResources", "{\"Resources\":"},
    };
    for (const Case& c : cases) {
        // Reports of the round before have to go, or the count of exactly one below would fail
        // from the second row on.
        engine::android::DesktopAnalyticsHost::Clear();
        // The round before marked the data as migrated. With that record in place the command
        // would skip the store and report nothing.
        TournamentsMigrationDataWrapper::Create(*storage)->Delete();
        // The assignment replaces the whole store, so a round holds one bad value and one good
        // token.
        store->values = {{c.key, c.value}, {"TournamentsUserToken", "user-1"}};
        EXPECT_NO_THROW(Move()) << c.key;
        // The unreadable value is deleted like a moved one, so a later start does not meet it
        // again.
        EXPECT_FALSE(store->values.contains(c.key)) << c.key;
        const auto reports = Sent("game_handled_exception");
        ASSERT_EQ(reports.size(), 1u) << c.key;
        EXPECT_EQ(reports[0]["source"], "tournaments_migration");
        EXPECT_EQ(reports[0]["reason"], "invalid_value");
        EXPECT_EQ(reports[0]["object"], c.key);
        EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "user-1") << "the rest still moves";
        EXPECT_TRUE(TournamentsMigrationDataWrapper::Create(*storage)->Data().IsDataMigratedToLocalStorage);
    }
}

TEST_F(TournamentsMigrationTest, AnEmptyStoreWritesTheDefaultsOnce) {
    Move();
    // The interface, cached resources and migration records are written even when there was
    // nothing to move. The user token is not, so the absence of its file still tells that no user
    // was known.
    EXPECT_TRUE(TournamentsUiDataWrapper::Create(*storage)->IsExistsOnDisk());
    EXPECT_TRUE(CachedResourcesDataWrapper::Create(*storage)->IsExistsOnDisk());
    EXPECT_TRUE(TournamentsMigrationDataWrapper::Create(*storage)->IsExistsOnDisk());
    EXPECT_FALSE(UserTokenDataWrapper::Create(*storage)->IsExistsOnDisk());
    // The first run did ask the store for its keys; clearing the log leaves only what the second
    // run asks for.
    store->touched.clear();
    Move();
    EXPECT_TRUE(store->touched.empty());
    // No store at all behaves the same.
    Reopen();
    // The flag checked at the end is already set by the runs above, so the record has to go before
    // the command without a store can prove anything.
    TournamentsMigrationDataWrapper::Create(*storage)->Delete();
    TournamentsMigrateToLocalStorageCommand(nullptr, *storage).Execute();
    Flush();
    EXPECT_TRUE(TournamentsMigrationDataWrapper::Create(*storage)->Data().IsDataMigratedToLocalStorage);
}

TEST_F(TournamentsMigrationTest, TheVersionMigrationRunsFor21Only) {
    struct Case {
        const char* stored;
        // Stands for three effects that come together: the server state is emptied,
        // ShouldUpgradeEvent is set and HasTotalScore is set. In the other rows none of them may
        // happen.
        bool applies;
    };
    // The repair covers only part of 2.1: 2.1.5 still applies and 2.1.8 no longer does, so the
    // upper bound lies between them. An empty version counts as old enough, while a text that
    // cannot be read as a version, such as "abc" or "2.1.x", is left alone.
    const Case cases[] = {{"2.1.5", true},  {"2.1.0", true},  {"2.1", true},    {"", true},     {"2.1.8", false},
                          {"2.2.0", false}, {"2.4.2", false}, {"2.0.9", false}, {"abc", false}, {"2.1.x", false}};
    for (const Case& c : cases) {
        Reopen();
        auto last = LastRequestDataWrapper::Create(*storage);
        last->Data().ServerState = "state";
        // The command receives only the storage and the persistent wrapper, so this record and the
        // response below must be written before it runs.
        ASSERT_TRUE(last->Write().IsSuccess());
        auto response = TournamentsResponseDataWrapper::Create(*storage);
        response->Data().SetTournament(testing::OpenTournament("w", 0, 1, 0, false, true));
        ASSERT_TRUE(response->Write().IsSuccess());
        auto persistent = CommonPersistentDataWrapper::Create(*storage);
        // Resetting the data clears an upgrade flag from an earlier row before the version under
        // test is set.
        persistent->Data() = {};
        persistent->Data().ModuleVersion = std::string(c.stored);
        // The stored version reaches the command through the wrapper in memory; it is not written
        // to the storage beforehand.
        TournamentsMigrateTo21Command(*storage, persistent, "2.4.2").Execute();
        Reopen();
        EXPECT_EQ(TextOf(LastRequestDataWrapper::Create(*storage)->Data().ServerState).empty(), c.applies) << c.stored;
        EXPECT_EQ(CommonPersistentDataWrapper::Create(*storage)->Data().ShouldUpgradeEvent, c.applies) << c.stored;
        EXPECT_EQ(TournamentsResponseDataWrapper::Create(*storage)->Data().Tournament()->Info()->HasTotalScore,
                  c.applies)
            << c.stored;
        // A row that applies leaves ShouldUpgradeEvent stored. Without this delete the next row
        // that does not apply would read it back as true.
        CommonPersistentDataWrapper::Create(*storage)->Delete();
    }
    // Nothing to repair: an empty version writes nothing.
    Reopen();
    // In the table an empty version led to a repair, but there were records to repair. Removing
    // both leaves the same version with nothing to do, and no record may be created on the way.
    LastRequestDataWrapper::Create(*storage)->Delete();
    TournamentsResponseDataWrapper::Create(*storage)->Delete();
    auto persistent = CommonPersistentDataWrapper::Create(*storage);
    TournamentsMigrateTo21Command(*storage, persistent, "2.4.2").Execute();
    EXPECT_FALSE(persistent->Data().ShouldUpgradeEvent);
    EXPECT_FALSE(LastRequestDataWrapper::Create(*storage)->IsExistsOnDisk());
}

TEST(TournamentsLegacyProgressTest, TheHostsProgressBecomesTheRecord) {
    // Stands in for the host: it knows the tournament "w1" only and leaves SeenPlayerScores unset,
    // which must come out as an empty list.
    GetLegacyProgress getter = [](const std::string& uuid) -> std::optional<TournamentsEventProgress> {
        if (uuid != "w1") return std::nullopt;
        TournamentsEventProgress progress;
        progress.SeenPlayerRanks = std::vector<std::int32_t>{2};
        progress.PendingScore = 4;
        // The host keeps a list that may name a key twice, while the record keeps a map, so one of
        // the two values has to give way.
        progress.CustomValues = std::vector<SimpleKeyValue>{{"BannerShowed", "True"}, {"BannerShowed", "later"}};
        return progress;
    };
    EXPECT_FALSE(TournamentsLegacyProgressDataExtractor::Extract(getter, "").has_value());
    // Calling an empty std::function throws, so the extractor has to test the getter before it
    // asks for progress.
    EXPECT_FALSE(TournamentsLegacyProgressDataExtractor::Extract({}, "w1").has_value());
    EXPECT_FALSE(TournamentsLegacyProgressDataExtractor::Extract(getter, "w2").has_value());
    const auto data = TournamentsLegacyProgressDataExtractor::Extract(getter, "w1");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(ItemsOf(data->SeenPlayerRanks), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(ItemsOf(data->SeenPlayerScores).empty());
    EXPECT_EQ(data->PendingScore, 4);
    EXPECT_EQ(data->CustomValues->at("BannerShowed"), "later") << "a later entry wins";
    // The getter sets no tournament id; it comes from the uuid that was asked for.
    EXPECT_EQ(TextOf(data->TournamentId), "w1");
}

TEST_F(TournamentsMigrationTest, AHostsEarlierDataImportsItsValidGamesTokenAndTournament) {
    // GameInfo is filled by position, time first and score second, in the order of the parameters.
    auto game = [](std::int64_t id, const char* token, std::int64_t time, std::int32_t score) {
        TournamentsSavedGameResultData result;
        result.ResultId = id;
        result.Token = std::string(token);
        result.Result.GameInfo = {time, score};
        return result;
    };
    TournamentsHostMigrationData host;
    // Three games go in and one comes out: the second has the id 0 and the third an empty token.
    host.SavedGames = {game(5, "host-user", 100, 12), game(0, "host-user", 100, 1), game(6, "", 100, 3)};
    host.SavedUserToken = "host-user";
    host.IsTutorialPopUpShown = true;
    host.SavedTournament = "week-9";
    TournamentsEventProgressData progress;
    progress.PendingScore = 40;
    // This id must not survive. The progress is stored under the imported tournament "week-9" and
    // takes over that id, as the checks on the stored record show.
    progress.TournamentId = std::string("something else");
    host.SavedTournamentProgress = progress;
    MigrateToTournamentModuleCommand::Execute(host, *storage);
    Reopen();

    const auto games = ItemsOf(TournamentsSavedGameResultsDataWrapper::Create(*storage)->Data().GameResults);
    ASSERT_EQ(games.size(), 1u) << "only valid games move";
    EXPECT_EQ(games[0].ResultId, 5);
    EXPECT_TRUE(TournamentsMigrationDataWrapper::Create(*storage)->Data().AreGamesMigrated);
    EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "host-user");
    EXPECT_TRUE(TournamentsUiDataWrapper::Create(*storage)->Data().IsTutorialShown);
    EXPECT_EQ(TextOf(TournamentInfoDataWrapper::Create(*storage)->Data().Id), "week-9");
    const auto stored = TournamentsEventProgressDataWrapper::Create(*storage, std::string("week-9"))->Data();
    EXPECT_EQ(TextOf(stored.TournamentId), "week-9");
    EXPECT_EQ(stored.PendingScore, 40);
    // The host left these collections unset; the import fills them in, so readers of the stored
    // record find them present.
    EXPECT_TRUE(stored.SeenPlayerRanks && stored.SeenPlayerScores && stored.CustomValues);
}

TEST_F(TournamentsMigrationTest, AHostImportStopsWhereItsDataEnds) {
    // No data, no valid game and no token: nothing is written at all.
    MigrateToTournamentModuleCommand::Execute(std::nullopt, *storage);
    TournamentsHostMigrationData host;
    // The tournament is the only thing set here. The token is missing, so the import stops before
    // it reaches the tournament.
    host.SavedTournament = "week-9";
    MigrateToTournamentModuleCommand::Execute(host, *storage);
    Reopen();
    EXPECT_FALSE(TournamentsMigrationDataWrapper::Create(*storage)->Data().AreGamesMigrated);
    EXPECT_TRUE(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value).empty());
    EXPECT_TRUE(TextOf(TournamentInfoDataWrapper::Create(*storage)->Data().Id).empty())
        << "a tournament without a user is not imported";

    // A user without a tournament keeps no tournament either.
    host = {};
    // The host data was reset just above, so the token is its only content. That is enough to
    // import the user, while the tutorial flag and the tournament keep their defaults.
    host.SavedUserToken = "host-user";
    MigrateToTournamentModuleCommand::Execute(host, *storage);
    Reopen();
    EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "host-user");
    EXPECT_FALSE(TournamentsUiDataWrapper::Create(*storage)->Data().IsTutorialShown);
    EXPECT_TRUE(TextOf(TournamentInfoDataWrapper::Create(*storage)->Data().Id).empty());
}

}  // namespace
}  // namespace tournaments
