/*
 * Checks how old award records are carried over to the newer data model, along with the version
 * and date parsing this relies on. A migrator test writes a legacy JSON record to the preferences,
 * calls Start to build the data manager, backend and migrator, sets the server's answer and runs
 * ActualizeFor200. It then steps until the completion signal or the request shows up, and looks at
 * the copied models, the saved records and the reported events. Calling Start again on the same
 * storage stands for the next launch.
 */
#include "modules/awards/tests/AwardsTestKit.hpp"

#include "modules/awards/Data/DateTimeExtensions.hpp"
#include "modules/awards/Migration/AwardsMigrator.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {
namespace {

using namespace awards::testing;

constexpr const char* kMigrateRequest = "/awards/api/v1/migrate";

// Missing parts count as zero, so "1.6" reads as 1.6.0. One bad part spoils the whole text: "2.x"
// gives 0.0.0, not 2.0.0, and so do a fourth part, a sign or an empty part.
TEST(AwardsDataVersionTest, ReadsThreePartVersionsAndTakesAnythingElseAsZero) {
    const std::vector<std::pair<std::optional<std::string>, std::array<int, 3>>> cases = {
        {"2.2.0", {2, 2, 0}}, {"1.6", {1, 6, 0}},  {"3", {3, 0, 0}},       {std::nullopt, {0, 0, 0}},
        {"", {0, 0, 0}},      {"abc", {0, 0, 0}},  {"2.0.0.1", {0, 0, 0}}, {"2.x", {0, 0, 0}},
        {"-1.0", {0, 0, 0}},  {"1..0", {0, 0, 0}}, {"2.0.", {0, 0, 0}},
    };
    for (const auto& [text, parts] : cases) {
        SCOPED_TRACE(text.value_or("<absent>"));
        EXPECT_EQ(AwardsDataVersion::Parse(text).Parts, parts);
    }
    // Parts compare as numbers: 10 is above 6, although "1.10.0" sorts before "1.6.0" as text.
    EXPECT_LT(AwardsDataVersion::Parse("1.10.0"), AwardsDataVersion::Parse("2.0.0"));
    EXPECT_GT(AwardsDataVersion::Parse("1.10.0"), AwardsDataVersion::Parse("1.6.0"));
}

TEST(AwardsDateTimeTest, LegacyDigitsReadAsLocalTimesAndBadOnesAsNothing) {
    const auto time = DateTimeExtensions::FromLegacyDigits(20210315123456LL);
    ASSERT_TRUE(time);
    // The digits are year, month, day, hour, minute and second: 15 March 2021, 12:34:56. Midnight
    // UTC that day is 1615766400, plus 45296 seconds gives the expected value, so it holds where
    // local time equals UTC.
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(*time), 1615811696u);
    // Besides zero, a negative and a too short number, these are 30 February, month 13, and hour
    // 24 with minute 60. None may roll over into a neighbouring valid date.
    for (std::int64_t bad : {0LL, 20210230120000LL, 20211315000000LL, 20210101246000LL, -5LL, 123LL})
        EXPECT_FALSE(DateTimeExtensions::FromLegacyDigits(bad)) << bad;
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTimeExtensions::ToDateTimeFromUnix(1615811696u)), 1615811696u);
    // A value far beyond the range of dates ends up as time 0 instead of wrapping around.
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTimeExtensions::ToDateTimeFromUnix(~0ULL)), 0u);
}

class AwardsMigratorTest : public AwardsServerFixture {
protected:
    // Tests call this before Start, so the record is in place when the data manager is made.
    void StoreLegacy(const nlohmann::json& record) { prefs->SetValue("AwardsManager.Data", record.dump()); }

    static nlohmann::json Cup(const std::string& id, int state, int month, int year, int required, int current) {
        return {{"id", id},
                {"award_type", 1},
                {"state", state},
                {"received_timestamp", 20210315123456LL},
                {"Month", month},
                {"Year", year},
                {"RequiredValue", required},
                {"CurrentValue", current}};
    }
    // A zero received_timestamp stands for a trophy without a legacy time; the watched flag is set
    // so a test can see it carried over.
    static nlohmann::json Trophy(const std::string& id, int state) {
        return {{"id", id}, {"award_type", 2}, {"state", state}, {"received_timestamp", 0}, {"is_watched", true}};
    }

    // Builds the objects in order of dependence and replaces those of an earlier call. The results
    // vector is not cleared, so loops over several cases do that themselves.
    void Start() {
        data = MakeDataManager();
        MakeBackend(data);
        migrator = std::make_unique<AwardsMigrator>(data, backend);
        connection = migrator->OnMigrationCompleted.Connect([this](bool mapped) { results.push_back(mapped); });
    }

    void Answer(std::vector<std::pair<std::uint32_t, std::string>> entries, std::vector<int> statuses = {}) {
        AwardsMigrationResponseModel answer;
        std::vector<AwardsMigrationResponseAwardModel> awards;
        for (auto& [id, legacy] : entries) awards.push_back({id, legacy});
        // Without entries the awards field stays unset, rather than set to an empty list.
        if (!awards.empty()) answer.awards = std::move(awards);
        server.SetKnobs(kMigrateRequest, devserver::Knobs{.statuses = std::move(statuses),
                                                   .body = AsString(AwardsSystemSerializer::Serialize(answer))});
    }

    // Messages of the migration's reports.
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& e : Events("game_handled_exception"))
            if (e.value("source", "") == "Awards.MigrateTo200") out.push_back(e.value("message", ""));
        return out;
    }

    std::shared_ptr<AwardsDataManager> data;
    std::unique_ptr<AwardsMigrator> migrator;
    std::vector<bool> results;
    base::ScopedConnection connection;
};

TEST_F(AwardsMigratorTest, AFreshInstallCompletesWithoutARequest) {
    Start();
    // With nothing stored, the first step sets version 1.6.0 and the given options, and returns
    // true to say it did something.
    EXPECT_TRUE(migrator->ActualizeFor160(ActiveOptions::Events));
    EXPECT_EQ(data->Data().VersionStr, "1.6.0");
    EXPECT_EQ(data->Data().Options(), ActiveOptions::Events);
    migrator->ActualizeFor200();
    EXPECT_TRUE(migrator->MigrationCompleted());
    EXPECT_EQ(data->Data().VersionStr, "2.2.0");
    EXPECT_TRUE(data->Data().IsDataMigratedToAwardsApi);
    const auto legacy = nlohmann::json::parse(prefs->GetValue<std::string>("AwardsManager.Data"));
    EXPECT_EQ(legacy.at("VersionStr"), "2.2.0");
    EXPECT_TRUE(legacy.at("IsMigratedTo200").get<bool>());
    std::optional<AwardsDataModel> stored;
    ASSERT_TRUE(AwardsDataModelsSerializer::TryDeserialize(ReadFile(ModuleFolder() / "ModuleData"), stored));
    EXPECT_EQ(stored->VersionStr, "2.2.0");
    // Completion without a request happens inside the call and raises no signal; only
    // MigrationCompleted tells.
    EXPECT_TRUE(results.empty());
    Settle(5);
    EXPECT_TRUE(server.Requests().empty());

    // The next start: nothing to do, and options already set stay.
    OpenStore();
    Start();
    // Challenges is passed this time, but the stored Events option must win and the step reports
    // no work.
    EXPECT_FALSE(migrator->ActualizeFor160(ActiveOptions::Challenges));
    migrator->ActualizeFor200();
    EXPECT_TRUE(migrator->MigrationCompleted());
    EXPECT_EQ(data->Data().Options(), ActiveOptions::Events);
}

TEST_F(AwardsMigratorTest, LegacyAwardsGetTheirIdsMappedAndCopiedOnce) {
    // The record holds one award for each path: x is won and complete, y is won with 5 of 20, z
    // has state 2 and is not sent, and the trophy with an empty id is skipped.
    StoreLegacy(
        {{"VersionStr", "1.0.0"},
         {"MedalsChallenges", {Cup("x", 4, 3, 2021, 20, 20), Cup("y", 4, 4, 2021, 20, 5), Cup("z", 2, 5, 2021, 20, 1)}},
         {"MedalsEvents", {Trophy("liveops_7", 4), Trophy("", 4)}}});
    Start();
    EXPECT_TRUE(migrator->ActualizeFor160(ActiveOptions::Challenges));
    data->SaveLegacy();
    ASSERT_TRUE(data->LegacyData());
    // The old id "x" is replaced by one made from month 3 and year 2021.
    EXPECT_EQ(data->LegacyData()->MedalsChallenges[0].id, "0321");

    Answer({{501, "0321"}, {502, "0421"}, {700, "liveops_7"}});
    migrator->ActualizeFor200();
    EXPECT_FALSE(migrator->MigrationCompleted());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(migrator->MigrationCompleted());
    EXPECT_TRUE(Messages().empty());
    std::optional<AwardsMigrationRequestModel> request;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AsBytes(server.RequestsTo(kMigrateRequest).at(0).body), request));
    EXPECT_EQ(request->LegacyAwardIds(), (std::vector<std::string>{"0321", "0421", "liveops_7"}))
        << "won awards only, cups first";

    auto& cups = *data->Data().ChallengeModels;
    ASSERT_EQ(cups.size(), 2u);
    EXPECT_EQ(cups[0].AwardId(), 501u);
    EXPECT_TRUE(cups[0].IsSyncRequired()) << "a completed cup syncs";
    // This cup reached only 5 of the 20 required, so it is copied but not marked for sync.
    EXPECT_FALSE(cups[1].IsSyncRequired());
    const auto received = DateTimeExtensions::ToUnixTime(*DateTimeExtensions::FromLegacyDigits(20210315123456LL));
    EXPECT_EQ(cups[0].ReceivedTimestamp(), received);
    auto& trophies = *data->Data().EventModels;
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_TRUE(trophies[0].IsSyncRequired());
    EXPECT_TRUE(trophies[0].IsWatched());
    EXPECT_GT(trophies[0].ReceivedTimestamp(), received) << "no legacy time: the clock's now";
    EXPECT_FALSE(trophies[0].AdditionalParams.has_value());

    // The saved record holds the copies; the version text follows with the next save.
    std::optional<AwardsDataModel> stored;
    ASSERT_TRUE(AwardsDataModelsSerializer::TryDeserialize(ReadFile(ModuleFolder() / "ModuleData"), stored));
    EXPECT_EQ(stored->ChallengeModels->size(), 2u);
    EXPECT_EQ(stored->VersionStr, "1.6.0");
    EXPECT_EQ(data->Data().VersionStr, "2.2.0");
    const auto legacy = nlohmann::json::parse(prefs->GetValue<std::string>("AwardsManager.Data"));
    // The mapped id is written back into the legacy record, which lets a later start see that this
    // award needs no request.
    EXPECT_EQ(legacy.at("MedalsChallenges").at(0).at("award_id"), 501);

    // Nothing is sent twice: the next start finds no ids and finishes for good.
    data->Save();
    data->SaveLegacy();
    OpenStore();
    server.ClearLog();
    Start();
    migrator->ActualizeFor200();
    EXPECT_TRUE(migrator->MigrationCompleted());
    EXPECT_TRUE(data->Data().IsDataMigratedToAwardsApi);
    EXPECT_EQ(data->Data().ChallengeModels->size(), 2u);
    Settle(5);
    EXPECT_TRUE(server.RequestsTo(kMigrateRequest).empty());
}

// Answers that do not match the ids sent: what is reported and what is still applied.
TEST_F(AwardsMigratorTest, MismatchedAnswersAreReportedAndWhatMatchesIsApplied) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::string>> entries;
        std::vector<std::string> messagePrefixes;
        // The signal carries true in the cases where at least one cup was matched and false where
        // none was. Completion itself is reached either way.
        std::vector<bool> results;
        std::size_t cupsCopied;
    };
    // Two ids are sent each time. Three known entries give a count report but both cups are
    // copied; an entry for "nope" keeps the count at two, so it is reported as unknown while 0421
    // is still copied.
    const std::vector<Case> cases = {
        {"one more, all known", {{501, "0321"}, {502, "0421"}, {503, "0321"}}, {"missing_awards"}, {true}, 2},
        {"empty answer", {}, {"missing award: "}, {false}, 0},
        {"one short", {{502, "0421"}}, {"missing award: "}, {true}, 1},
        {"unknown id", {{9, "nope"}, {502, "0421"}}, {"unknown_award"}, {true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLegacy({{"VersionStr", "1.6.0"},
                     {"MedalsChallenges", {Cup("0321", 4, 3, 2021, 1, 1), Cup("0421", 4, 4, 2021, 1, 1)}}});
        // Copies, events and results of the previous case have to go before Start, or they would
        // be counted for this one.
        fs::remove_all(ModuleFolder());
        engine::android::DesktopAnalyticsHost::Clear();
        results.clear();
        Start();
        Answer(c.entries);
        migrator->ActualizeFor200();
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, c.results);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), c.messagePrefixes.size());
        // A match at position 0 means the message starts with the prefix.
        for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i].rfind(c.messagePrefixes[i], 0), 0u);
        if (!messages.empty() && messages[0].starts_with("missing award: ")) {
            // The prefix "missing award: " is 15 characters long and the rest is the award as
            // JSON. With an empty answer both cups are missing but only one is reported, so either
            // id is accepted.
            const auto award = nlohmann::json::parse(messages[0].substr(15));
            EXPECT_TRUE(award.at("id") == "0321" || award.at("id") == "0421");
        }
        EXPECT_EQ(data->Data().ChallengeModels->size(), c.cupsCopied);
        EXPECT_TRUE(migrator->MigrationCompleted());
    }
    // Events are cleared at the start of each case, so the last one here comes from "unknown id",
    // which has to stay the final case.
    const auto unknown = Events("game_handled_exception").back();
    EXPECT_EQ(unknown.value("object", ""), "nope");
    EXPECT_EQ(unknown.value("reason", ""), "invalid_value");
}

TEST_F(AwardsMigratorTest, AHostileLegacyIdIsEscapedInTheReport) {
    // A quote, a backslash, a newline and a control character each need escaping in JSON. The
    // message must hold no raw newline, yet parse back to exactly this id.
    const std::string hostile = "a\"b\\c\n\x01";
    StoreLegacy({{"MedalsEvents", {Trophy(hostile, 4)}}});
    Start();
    Answer({});
    migrator->ActualizeFor200();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(messages[0].substr(15)).at("id"), hostile);
}

TEST_F(AwardsMigratorTest, FailedRequestsLeaveEverythingForTheNextStart) {
    struct Case {
        const char* name;
        std::string version;
        std::vector<int> statuses;
        std::optional<std::string> body;
        bool completed;
    };
    // The first three leave the migration open for another try. Data already at 2.0.0 counts as
    // completed even though its answer is unreadable, but it raises no signal and copies nothing
    // either.
    const std::vector<Case> cases = {
        {"server error", "1.6.0", {503}, std::nullopt, false},
        {"unreadable", "1.6.0", {}, std::string("garbage"), false},
        {"empty body", "1.6.0", {}, std::string(), false},
        {"already 2.0.0", "2.0.0", {}, std::string("garbage"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ModuleFolder());
        StoreLegacy({{"VersionStr", c.version}, {"MedalsEvents", {Trophy("t1", 4)}}});
        results.clear();
        Start();
        server.SetKnobs(kMigrateRequest, devserver::Knobs{.statuses = c.statuses, .body = c.body});
        migrator->ActualizeFor200();
        // No signal comes after a failure, so the test waits for the request to reach the server
        // and then steps on until the answer has been handled.
        ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo(kMigrateRequest).empty(); }));
        Settle(40);
        EXPECT_EQ(migrator->MigrationCompleted(), c.completed);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(data->Data().EventModels->empty());
        // The default of 0 makes an absent award_id count the same as an unmapped one.
        EXPECT_EQ(nlohmann::json::parse(prefs->GetValue<std::string>("AwardsManager.Data"))
                      .at("MedalsEvents")
                      .at(0)
                      .value("award_id", 0),
                  0);
        // Without this, the next case's wait would be satisfied at once by this case's request.
        server.ClearLog();
    }
}

TEST_F(AwardsMigratorTest, DoneDataAndLegacyIdsTakeTheirShortPaths) {
    // Version 2.0.0 with the flag set counts as done.
    Start();
    data->Data().VersionStr = "2.0.0";
    data->Data().IsDataMigratedToAwardsApi = true;
    migrator->ActualizeFor200();
    EXPECT_TRUE(migrator->MigrationCompleted());
    // The short path leaves the version alone; it is not raised to 2.2.0 as after a full run.
    EXPECT_EQ(data->Data().VersionStr, "2.0.0");
    // The id is the month in two digits followed by the last two digits of the year, so 2100 ends
    // in "00".
    EXPECT_EQ(AwardsMigrator::GetChallengeId(3, 2021), "0321");
    EXPECT_EQ(AwardsMigrator::GetChallengeId(12, 1999), "1299");
    EXPECT_EQ(AwardsMigrator::GetChallengeId(1, 2100), "0100");
}

}  // namespace
}  // namespace awards
