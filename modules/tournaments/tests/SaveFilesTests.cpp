/*
 * Checks that tournament data outlives a restart of its storage and that unsent game results are
 * queued, stamped with server time and grouped by token correctly. The tests write through data
 * wrappers, run the queued file work by hand, then open a new storage over the same folder and
 * read back what reached the disk. The second fixture adds a results provider and a server clock
 * on top of the first. Both take their time from a test clock, so time passes only when a test
 * steps it. Wrappers and the provider are let go before a reopening, so that later reads come from
 * the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Model/SavedGamesProvider.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace tournaments {
namespace {

namespace fs = std::filesystem;
using core::QTime;

// A profile folder of its own, a storage over it whose file work runs when the test says, and a
// test clock.
class TournamentsFiles : public ::testing::Test {
protected:
    // A fixed instant, so stamps and time differences come out the same on any machine and at any
    // hour.
    static constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2026) / 5 / 17) + std::chrono::hours(14);

    // The folder name joins the process id and the test's name, so test processes running side by
    // side do not share files. The profile directory must be set before OpenStorage, which asks
    // ApplicationUtils for the persistent path and hands it to the storage.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("tournaments-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids come round again, so a folder left by an interrupted run could otherwise
        // feed old files to a test that expects defaults.
        fs::remove_all(root);
        fs::create_directories(root);
        engine::Application::SetProfileDirectory(root);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        // The recorded events are static and outlive a test; without this, Failures() would also
        // count what an earlier test in the process sent.
        engine::android::DesktopAnalyticsHost::Clear();
        OpenStorage();
    }
    // Queued file work runs while its folder still exists, and only then is the folder deleted.
    void TearDown() override {
        Flush();
        fs::remove_all(root);
    }

    // A new storage over the same folder, as at the next start.
    void OpenStorage() {
        // Writes queued by the previous storage must reach the disk before the new one reads, or
        // the test would see older content.
        Flush();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.workers = workers;
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        // The assignment drops the fixture's hold on the previous storage. Wrappers a test still
        // holds belong to that earlier one, so tests reset them before they reopen.
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
    }
    void Flush() {
        // Work on one queue may post to the other, so passes repeat until a whole pass runs
        // nothing. The plus calls both queues on every pass; a logical "or" would skip the second
        // one whenever the first had work.
        while (workers->RunPending() + mainQueue->RunPending() > 0) {}
    }
    // Matches by prefix, so one logical name finds all its stored copies and an empty name finds
    // every file. A tournaments directory that was never created counts as no copies instead of
    // making the iterator throw.
    static std::vector<fs::path> CopiesOf(const std::string& name) {
        std::vector<fs::path> copies;
        if (!fs::exists(TournamentsPaths::Directory())) return copies;
        for (const auto& entry : fs::directory_iterator(TournamentsPaths::Directory()))
            if (entry.path().filename().string().starts_with(name)) copies.push_back(entry.path());
        return copies;
    }
    // Parses the payload of each handled-exception event, so tests can look at its source, reason
    // and module separately.
    static std::vector<nlohmann::ordered_json> Failures() {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == "game_handled_exception") out.push_back(nlohmann::ordered_json::parse(event.json));
        return out;
    }

    fs::path root;
    QTime::ScopedTestClock clock{kStart};
    // Neither queue has a thread of its own: what the storage posts waits here until Flush(),
    // which makes the moment of each file operation a choice of the test.
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<base::ManualScheduler> workers = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
};

// With an empty folder each wrapper must supply its own defaults, such as -1 for a score group. A
// tournament that is absent still has its optional field set, so callers can tell "read, and there
// is none" from "never filled in".
TEST_F(TournamentsFiles, AFirstStartReadsEveryDefault) {
    EXPECT_TRUE(ItemsOf(TournamentsSavedGameResultsDataWrapper::Create(*storage)->Data().GameResults).empty());
    const LastRequestData last = LastRequestDataWrapper::Create(*storage)->Data();
    EXPECT_EQ(last.TimeZone, 0);
    EXPECT_EQ(last.ScoreGroup, -1);
    EXPECT_EQ(TextOf(last.ServerState), "");
    EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "");
    EXPECT_EQ(TextOf(CommonPersistentDataWrapper::Create(*storage)->Data().ModuleVersion), "");
    const auto response = TournamentsResponseDataWrapper::Create(*storage)->Data();
    EXPECT_TRUE(response.TournamentOptionalField.has_value());
    EXPECT_EQ(response.Tournament(), nullptr);
    EXPECT_TRUE(TournamentsEventProgressDataWrapper::Create(*storage)->Data().CustomValues.has_value());
    EXPECT_TRUE(CopiesOf("").empty()) << "reading writes nothing";
}

TEST_F(TournamentsFiles, OwnersOfOneFileShareOneRecord) {
    auto first = UserTokenDataWrapper::Create(*storage);
    auto second = UserTokenDataWrapper::Create(*storage);
    EXPECT_EQ(first, second);
    // The change is not written; it shows through the second owner because both hold the same
    // record in memory.
    first->Data().Value = "token-A";
    EXPECT_EQ(TextOf(second->Data().Value), "token-A");
    // The two wrappers have different types, so their addresses are compared as untyped pointers.
    EXPECT_NE(static_cast<void*>(first.get()), static_cast<void*>(LastRequestDataWrapper::Create(*storage).get()));
}

// Two writes leave two copies. Overwriting the newest with bytes that do not parse must cost only
// the last change: the read gives "older", not the defaults.
TEST_F(TournamentsFiles, ADamagedNewestCopyFallsBackToTheOlderOne) {
    auto token = UserTokenDataWrapper::Create(*storage);
    token->Data().Value = "older";
    ASSERT_TRUE(token->Write().IsSuccess());
    token->Data().Value = "newer";
    ASSERT_TRUE(token->Write().IsSuccess());
    // The record is let go before the reopening, so the final value has to come from a file.
    token.reset();
    auto copies = CopiesOf(TournamentsPaths::FileNames::UserToken);
    ASSERT_GE(copies.size(), 2u);
    // The newest copy is the last written one.
    std::sort(copies.begin(), copies.end(),
              [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) > fs::last_write_time(b); });
    // Truncating keeps the file and its name but replaces all its content. The temporary stream
    // closes at the end of the statement, so the bytes are on disk before the next storage opens.
    std::ofstream(copies.front(), std::ios::binary | std::ios::trunc) << "garbage";
    OpenStorage();
    EXPECT_EQ(TextOf(UserTokenDataWrapper::Create(*storage)->Data().Value), "older");
}

// The tournament is written without scores, achievements, avatars or trophies. After the reload
// those collections must be present and empty, so that readers can walk them without testing each
// one first.
TEST_F(TournamentsFiles, AReadResponseGetsBackItsEmptyCollections) {
    auto wrapper = TournamentsResponseDataWrapper::Create(*storage);
    TournamentsResponseTournamentData t;
    t.Uuid = "w1";
    TournamentsResponseTournamentInfoData info;
    info.Name = "Weekly";
    t.SetInfo(info);
    wrapper->Data().SetTournament(t);
    ASSERT_TRUE(wrapper->Write().IsSuccess());
    wrapper.reset();
    OpenStorage();
    const auto read = TournamentsResponseDataWrapper::Create(*storage)->Data();
    ASSERT_NE(read.Tournament(), nullptr);
    EXPECT_TRUE(read.TournamentResultOptionalField.has_value());
    EXPECT_TRUE(read.Tournament()->Scores.has_value());
    EXPECT_TRUE(read.Tournament()->Achievements.has_value());
    EXPECT_TRUE(read.Tournament()->AchievedAvatars.has_value());
    ASSERT_NE(read.Tournament()->Info(), nullptr);
    EXPECT_TRUE(read.Tournament()->Info()->Trophies.has_value());
    EXPECT_TRUE(read.Tournament()->Info()->Avatars.has_value());
}

// A repeated name is kept once and an empty name is ignored both ways. One Remove therefore takes
// out "bundle-a" although it was added twice, and only "bundle-b" remains.
TEST_F(TournamentsFiles, CachedResourcesAreListedOnce) {
    auto cached = CachedResourcesDataWrapper::Create(*storage);
    cached->Add("bundle-a");
    cached->Add("bundle-a");
    cached->Add("");
    cached->Add("bundle-b");
    cached->Remove("bundle-a");
    cached->Remove("");
    EXPECT_EQ(std::vector<std::string>(ItemsOf(cached->Data().CachedResources)), std::vector<std::string>{"bundle-b"});
}

// ---- progress ----

TEST_F(TournamentsFiles, SeenRanksAnswerPerBoardAndMinusOneWhenUnseen) {
    auto progress = TournamentsEventProgressData::Empty();
    EXPECT_EQ(progress.GetSeenPlayerRanks(LeaderboardType::total_score), -1);
    EXPECT_EQ(progress.GetSeenPlayerRanks(LeaderboardType::max_score), -1);
    // One slot covers index 0, the total-score board. The best-score board has none, so it still
    // answers -1 after the changes below.
    progress.CreateSeenData(1);
    progress.ModifySeenData(0, 4, 120);
    progress.ModifySeenData(1, 9, 9);    // outside: nothing
    progress.ModifySeenData(0, -1, -1);  // negatives: nothing
    EXPECT_EQ(progress.GetSeenPlayerRanks(LeaderboardType::total_score), 4);
    EXPECT_EQ(progress.GetSeenPlayerRanks(LeaderboardType::max_score), -1);
    EXPECT_EQ(progress.GetSeenPlayerRanks(LeaderboardType::None), -1);
    EXPECT_EQ(ItemsOf(progress.SeenPlayerScores), (std::vector<std::int32_t>{120}));

    // Progress that holds ranks but no scores gets one zero score per rank: ranks {3, 5} lead to
    // scores {0, 0}, so both lists can be read by the same index.
    TournamentsEventProgressData older;
    older.SeenPlayerRanks = serializer::List<std::int32_t>({3, 5});
    older.TryPopulateSeen();
    EXPECT_EQ(ItemsOf(older.SeenPlayerScores), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(TournamentsFiles, CustomValuesChangeOnlyWhenDifferentAndSurviveAReload) {
    auto wrapper = TournamentsEventProgressDataWrapper::Create(*storage);
    auto& progress = wrapper->Data();
    EXPECT_TRUE(progress.TrySetCustomValue(TournamentsCustomKeys::RewardsApplied, "True"));
    EXPECT_FALSE(progress.TrySetCustomValue(TournamentsCustomKeys::RewardsApplied, "True"));
    EXPECT_TRUE(progress.TrySetCustomValue(TournamentsCustomKeys::NeedShowCalibration, "w1"));
    // Clearing a key that held "w1" counts as a change and returns true; only an equal value
    // returns false, as the second RewardsApplied call shows.
    EXPECT_TRUE(progress.TrySetCustomValue(TournamentsCustomKeys::NeedShowCalibration, ""));
    EXPECT_THROW(progress.TrySetCustomValue("", "x"), base::ArgumentException);
    // A try block instead of EXPECT_THROW, because the name of the refused parameter is checked as
    // well.
    try {
        progress.IsCustomValue("");
        FAIL() << "an empty key is refused";
    } catch (const base::ArgumentException& e) { EXPECT_EQ(e.ParamName(), "key"); }
    ASSERT_TRUE(wrapper->Write().IsSuccess());
    wrapper.reset();
    OpenStorage();
    const auto read = TournamentsEventProgressDataWrapper::Create(*storage)->Data();
    EXPECT_TRUE(read.IsCustomValue(TournamentsCustomKeys::RewardsApplied));
    EXPECT_FALSE(read.IsCustomValue(TournamentsCustomKeys::BannerShowed));
    // The calibration flag reads by its value: cleared stays cleared.
    EXPECT_EQ(read.TryGetCustomValue(TournamentsCustomKeys::NeedShowCalibration).value_or(""), "");
}

TEST_F(TournamentsFiles, AFreshProgressComesFromTheLegacySourceOfTheWaitedTournament) {
    std::vector<std::string> asked;
    // Stands in for the older place where progress was kept. It notes each id it is asked for,
    // which proves that it is asked once and for the awaited tournament, and it leaves
    // CustomValues unset on purpose.
    auto legacy = [&](const std::string& uuid) -> std::optional<TournamentsEventProgressData> {
        asked.push_back(uuid);
        TournamentsEventProgressData data;
        data.TournamentId = uuid;
        data.PendingScore = 5;
        return data;
    };
    const auto progress = TournamentsEventProgressDataWrapper::Create(*storage, "w7", legacy)->Data();
    EXPECT_EQ(asked, std::vector<std::string>{"w7"});
    EXPECT_EQ(TextOf(progress.TournamentId), "w7");
    EXPECT_EQ(progress.PendingScore, 5);
    EXPECT_TRUE(progress.CustomValues.has_value()) << "absent collections are made empty";
}

// ---- the unsent results ----

class SavedGames : public TournamentsFiles {
protected:
    // Built on first use over the current storage. After provider.reset() and OpenStorage() the
    // next call makes one that reads the file again, while the server clock in timeStamps carries
    // on.
    SavedGamesProvider& Provider() {
        if (!provider)
            provider = std::make_unique<SavedGamesProvider>(TournamentsSavedGameResultsDataWrapper::Create(*storage),
                                                            timeStamps);
        return *provider;
    }
    std::vector<std::int32_t> ScoresOf(const TournamentsSavedGameResultsData& data) {
        std::vector<std::int32_t> scores;
        for (const auto& r : ItemsOf(data.GameResults)) scores.push_back(r.Result.GameInfo.Score);
        return scores;
    }
    void Step(std::chrono::seconds by) { clock.Step(std::chrono::duration_cast<QTime::Ticks>(by)); }
    // The device's clock in seconds; tests place the server's clock by adding an offset to it.
    static std::int64_t Now() { return TimeStampController::DeviceUtcSeconds(); }

    std::shared_ptr<TimeStampController> timeStamps = std::make_shared<TimeStampController>();
    std::unique_ptr<SavedGamesProvider> provider;
};

TEST_F(SavedGames, AGameSavedBeforeServerTimeWaitsThenIsCorrectedOnce) {
    Provider().SavePassedLevel(1, "A");
    Provider().SavePassedLevel(-3, "A");
    EXPECT_TRUE(Provider().HasSavedGameResults());
    auto groups = Provider().GetGameResultsToSendPerUser();
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->empty()) << "no server time yet";

    // The clock has not moved since the save, so this is the result's device time T. Ten seconds
    // later the server reads T + 10 - 3600, an offset of -3600, and the corrected time is T -
    // 3600. The flag set with it keeps a later measurement from shifting the result again.
    const std::int64_t savedAt = Now();
    Step(std::chrono::seconds(10));
    timeStamps->UpdateTimeStamp(Now() - 3600);  // the server is an hour behind
    groups = Provider().GetGameResultsToSendPerUser();
    ASSERT_TRUE(groups && groups->size() == 1u);
    const auto& sent = ItemsOf(groups->front().second.GameResults);
    ASSERT_EQ(sent.size(), 1u) << "the negative score was never saved";
    EXPECT_EQ(sent[0].Result.GameInfo.Time, savedAt - 3600);
    EXPECT_TRUE(sent[0].Result.HasServerTimeStamp);

    // A second measurement moves nothing that is already on the server's clock.
    timeStamps->UpdateTimeStamp(Now() + 100);
    EXPECT_EQ(ItemsOf(Provider().GetGameResultsToSendPerUser()->front().second.GameResults)[0].Result.GameInfo.Time,
              savedAt - 3600);
}

TEST_F(SavedGames, ACorrectionIntoTheFutureBecomesTheServerTimeNow) {
    Provider().SavePassedLevel(1, "A");
    // No time passes between the save and this measurement, so the saved time plus 7200 is exactly
    // the server's present time, the latest stamp a finished game may carry.
    timeStamps->UpdateTimeStamp(Now() + 7200);  // the server is two hours ahead
    const auto groups = Provider().GetGameResultsToSendPerUser();
    ASSERT_TRUE(groups && groups->size() == 1u);
    EXPECT_EQ(ItemsOf(groups->front().second.GameResults)[0].Result.GameInfo.Time, timeStamps->ServerTimeStamp());
}

TEST_F(SavedGames, ResultsGroupByTokenInTheOrderOfTheirFirstResult) {
    timeStamps->UpdateTimeStamp(Now());
    for (auto [score, token] : {std::pair{1, "B"}, {2, "A"}, {3, "B"}, {4, ""}}) {
        Provider().SavePassedLevel(score, token);
        // A second between saves gives each result its own time stamp.
        Step(std::chrono::seconds(1));
    }
    const auto groups = Provider().GetGameResultsToSendPerUser();
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u) << "a result without a token is not valid to send";
    EXPECT_EQ(groups->at(0).first, "B");
    EXPECT_EQ(ScoresOf(groups->at(0).second), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(groups->at(1).first, "A");

    // Score 4 was saved without a token and was left out above. Once it is given "A" it joins that
    // group behind score 2, in the order of saving.
    Provider().OverrideEmptyTokensForSavedGameResults("A");
    EXPECT_EQ(ScoresOf(Provider().GetGameResultsToSendPerUser()->at(1).second), (std::vector<std::int32_t>{2, 4}));
}

TEST_F(SavedGames, AResultInFlightIsHeldBackUntilItsRequestEnds) {
    timeStamps->UpdateTimeStamp(Now());
    Provider().SavePassedLevel(1, "A");
    Step(std::chrono::seconds(1));
    Provider().SavePassedLevel(2, "A");
    // Copied by value: the groups live in a temporary that is gone after this statement, and the
    // same set is passed to the calls below.
    const auto sent = Provider().GetGameResultsToSendPerUser()->front().second;
    Provider().AppToPending(sent);
    Step(std::chrono::seconds(1));
    Provider().SavePassedLevel(3, "A");
    EXPECT_EQ(ScoresOf(Provider().GetGameResultsToSendPerUser()->front().second), (std::vector<std::int32_t>{3}));

    Provider().RemoveFromPending(false, sent);
    EXPECT_EQ(ScoresOf(Provider().GetGameResultsToSendPerUser()->front().second), (std::vector<std::int32_t>{1, 2, 3}))
        << "a failed request offers its results again";

    Provider().AppToPending(sent);
    Provider().RemoveFromPending(true, sent);
    // The removal has to be written out before the provider is dropped; the provider built after
    // the reopening then shows what the file holds.
    Flush();
    provider.reset();
    OpenStorage();
    EXPECT_EQ(ScoresOf(Provider().GetGameResultsToSendPerUser()->front().second), (std::vector<std::int32_t>{3}))
        << "a confirmed result is gone from the file";
}

TEST_F(SavedGames, TheQueueKeepsTheNewestThousandAndSaysSoOnce) {
    timeStamps->UpdateTimeStamp(Now());
    // Scores 0 to 1004 make 1005 results for 1000 places, so scores 0 to 4 fall out and 5 is the
    // oldest kept. Five are dropped, yet only one failure may be reported.
    for (int i = 0; i < 1005; ++i) {
        Provider().SavePassedLevel(i, "A");
        Step(std::chrono::seconds(1));
    }
    Flush();
    const auto scores = ScoresOf(Provider().GetGameResultsToSendPerUser()->front().second);
    ASSERT_EQ(scores.size(), SavedGamesProvider::MaxStoredResults);
    EXPECT_EQ(scores.front(), 5);
    EXPECT_EQ(scores.back(), 1004);
    std::vector<nlohmann::ordered_json> failures;
    // Other sources send the same kind of event, so only those of the provider are counted.
    for (const auto& failure : Failures())
        if (failure.value("source", "") == "SavedGamesProvider") failures.push_back(failure);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].value("source", ""), "SavedGamesProvider");
    EXPECT_EQ(failures[0].value("reason", ""), "invalid_value");
    EXPECT_EQ(failures[0].value("module", ""), "Tournaments");

    provider.reset();
    OpenStorage();
    EXPECT_EQ(ScoresOf(Provider().GetGameResultsToSendPerUser()->front().second).size(),
              SavedGamesProvider::MaxStoredResults)
        << "the file stays readable";
}

TEST(TournamentsClock, HostileServerTimesSaturateInsteadOfWrapping) {
    TimeStampController clock;
    // The lowest possible server time puts the difference to the device's clock at the edge of 64
    // bits. Wrapping would flip its sign, so the clock must stay at a far past, below zero.
    clock.UpdateTimeStamp(std::numeric_limits<std::int64_t>::min());
    EXPECT_LT(clock.ServerTimeStamp(), 0) << "far in the past, not wrapped into the future";
    // From that negative server time to the highest possible update time is more than 64 bits can
    // hold, so the delay stops at the largest value.
    clock.UpdateNextUpdateTimeStamp(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clock.GetNextRequestDelay(), std::numeric_limits<std::int64_t>::max());
    clock.ResetTimeStamp();
    EXPECT_FALSE(clock.HasServerTimeStamp());
}

}  // namespace
}  // namespace tournaments
