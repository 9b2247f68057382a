/*
 * Times three steps of the tournaments module on generated data: decoding and checking a server
 * answer, grouping saved results by token, and rebuilding sorted leaderboards with the player's
 * entry. The input is computed from row numbers, without randomness, so its scores and order are
 * the same in every run. Each benchmark prepares its data before the loop, so that only the step
 * itself is timed. At the end the main function compares each time with its bound.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Task.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "modules/tournaments/Model/SavedGamesProvider.hpp"
#include "modules/tournaments/TournamentEvent/PlayerEntryData.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using namespace tournaments;

// An answer of a running tournament whose total board holds 5000 rows.
std::vector<std::uint8_t> AnswerOf5000Rows() {
    TournamentsResponseTournamentData t;
    t.Uuid = "week-42";
    TournamentsResponseTournamentInfoData info;
    info.Name = "Weekly";
    info.StartTime = 1'700'000'000;
    // 604,800 seconds after the start, which is seven days.
    info.EndTime = 1'700'604'800;
    info.HasTotalScore = true;
    info.Trophies = std::vector<TournamentsResponseTournamentTrophyData>{{501, "total_score", "gold", 1}};
    t.SetInfo(info);
    std::vector<TournamentsResponseTournamentLeaderboardData> rows(5000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        row.U = "Player " + std::to_string(i);
        // True for a single row in the middle of the 5000.
        row.P = i == 2500;
        // 7919 and 1000 share no factor, so each value from 0 to 999 comes five times in scattered
        // order: row 1 gets 919, row 2 gets 838, and row 1001 gets 919 again.
        row.Ts = static_cast<std::int32_t>((i * 7919) % 1000);
        row.Tt = 1'700'000'000 + static_cast<std::int64_t>(i);
        row.Ms = row.Ts / 3;
        row.Mt = row.Tt;
    }
    t.Scores = std::move(rows);
    TournamentsResponseData answer = TournamentsResponseData::Empty();
    answer.SetTournament(std::move(t));
    return TournamentsSerializerFacade::Serialize(answer);
}

void DecodeAndValidateAnswerOf5000Rows(benchmark::State& state) {
    // Serialized once, outside the loop, so encoding is not measured.
    const auto bytes = AnswerOf5000Rows();
    for (auto _ : state) {
        auto answer = TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(bytes);
        // The chain stops at a failed decode or an absent tournament, before either is
        // dereferenced.
        benchmark::DoNotOptimize(answer && answer->Tournament() && answer->Tournament()->IsValid());
    }
}
BENCHMARK(DecodeAndValidateAnswerOf5000Rows)->Unit(benchmark::kMillisecond);

void Group1000SavedResultsOf10Tokens(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("bench-tournaments-" + std::to_string(::getpid()));
    engine::Application::SetProfileDirectory(root);
    localdatastorage::LocalStorageEnvironment environment;
    // One scheduler fills both the main-thread and the worker role, so the storage is given no
    // separate worker.
    auto queue = std::make_shared<base::ManualScheduler>();
    environment.mainThreadScheduler = queue;
    environment.workers = queue;
    environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
    localdatastorage::LocalStorage storage(localdatastorage::LocalStorageConfig::Create(2),
                                           std::make_shared<wrappers::testing::FakeZellUtils>(),
                                           std::move(environment));
    auto wrapper = TournamentsSavedGameResultsDataWrapper::Create(storage);
    // A reference, so the results pushed below land in the wrapper's own list, which the provider
    // then works on.
    auto& stored = *wrapper->Data().GameResults;
    for (int i = 0; i < 1000; ++i) {
        TournamentsSavedGameResultData result;
        result.ResultId = 1 + i;
        // Ten tokens with 100 results each, interleaved: results 0, 10 and 20 share token-0, while
        // neighbours always differ. Grouping therefore cannot rely on runs of equal tokens.
        result.Token = "token-" + std::to_string(i % 10);
        result.Result.GameInfo = {1'700'000'000 + i, 1};
        result.Result.HasServerTimeStamp = true;
        stored.push_back(std::move(result));
    }
    auto clock = std::make_shared<TimeStampController>();
    // The clock gets a time before the provider is built on it.
    clock->UpdateTimeStamp(TimeStampController::DeviceUtcSeconds());
    SavedGamesProvider provider(wrapper, clock);
    for (auto _ : state) benchmark::DoNotOptimize(provider.GetGameResultsToSendPerUser());
    std::filesystem::remove_all(root);
}
BENCHMARK(Group1000SavedResultsOf10Tokens)->Unit(benchmark::kMillisecond);

// Both boards of a 5000-row answer built, sorted and the player's rows found, against the
// previous answer's places, as every update of the tournament does.
void SortTwoBoardsOf5000RowsAndRebuildPlayerEntry(benchmark::State& state) {
    std::vector<TournamentsResponseTournamentLeaderboardData> rows(5000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        row.U = "Player " + std::to_string(i);
        row.P = i == 2500;
        row.Ts = static_cast<std::int32_t>((i * 7919) % 1000);
        // 104729 and 5000 share no factor, so all 5000 values differ and are out of row order.
        // Rows 1 and 1001 both have 919 above, but get offsets 4729 and 3729 here.
        row.Tt = 1'700'000'000 + static_cast<std::int64_t>((i * 104729) % 5000);
        // Integer division makes more ties: 917, 918 and 919 become 305, 306 and 306.
        row.Ms = row.Ts / 3;
        row.Mt = row.Tt;
    }
    std::vector<LeaderboardData> previousBoards{LeaderboardData::FromRows(LeaderboardType::total_score, rows),
                                                LeaderboardData::FromRows(LeaderboardType::max_score, rows)};
    // The null pointer says that this entry has no predecessor. It is built once and serves as the
    // earlier state in every iteration.
    const PlayerEntryData previous(previousBoards, nullptr);
    for (auto _ : state) {
        // The boards are built anew from the same unsorted rows each time, as sorting a board left
        // from the last iteration would measure already ordered input. Building them is thus part
        // of the time.
        std::vector<LeaderboardData> boards;
        boards.push_back(LeaderboardData::FromRows(LeaderboardType::total_score, rows));
        boards.back().Sort();
        boards.push_back(LeaderboardData::FromRows(LeaderboardType::max_score, rows));
        boards.back().Sort();
        // The boards are in the same order as in previousBoards, total score first and then max
        // score.
        PlayerEntryData entry(boards, &previous);
        // Using a value from the entry keeps the compiler from dropping the work that led to it.
        benchmark::DoNotOptimize(entry.GetRankDelta(1));
    }
}
BENCHMARK(SortTwoBoardsOf5000RowsAndRebuildPlayerEntry)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The bounds are strict: a time of exactly 5 ms in the first check is already marked OVER. A
    // benchmark without a result prints nothing.
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        if (const auto t = r.Time("DecodeAndValidateAnswerOf5000Rows"))
            std::printf("an answer of 5000 rows decoded and checked in %.3f ms (bound 5 ms)%s\n", *t,
                        *t < 5 ? "" : ": OVER");
        if (const auto t = r.Time("Group1000SavedResultsOf10Tokens"))
            std::printf("1000 saved results of 10 tokens grouped in %.3f ms (bound 0.5 ms)%s\n", *t,
                        *t < 0.5 ? "" : ": OVER");
        if (const auto t = r.Time("SortTwoBoardsOf5000RowsAndRebuildPlayerEntry"))
            std::printf("two boards of 5000 rows sorted and the player's rows rebuilt in %.3f ms (bound 2 ms)%s\n", *t,
                        *t < 2 ? "" : ": OVER");
    });
}
