// A tournament board of 10 000 rows in its virtualized list, after a warm-up pass: one scroll
// frame's visible-range update (the content moves by a fast fling's step, rows leaving one edge
// go back to the pool and rows reaching the other are filled), and one step of the rank change's
// entry movement (the rows between two places slide while the list scrolls). The summary prints
// both means against their bounds (30 and 50 microseconds) and the heap allocations of the scroll
// frames (bound 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"

namespace {

using namespace tournaments;

constexpr int kRows = 10'000;

struct Board {
    LeaderboardView* view = nullptr;
    TournamentUsersInfoDataList* list = nullptr;
};

Board MakeBoard() {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    engine::Screen::SetResolution(1080, 1920);
    TournamentsWindowTemplates::RegisterBuilders();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWindowTemplates::LeaderboardView, canvas);
    Board board;
    board.view = object->GetComponent<LeaderboardView>();
    board.view->SetMinWidth(1080);
    engine::Engine::Frame(1.0f / 60);
    std::vector<TournamentsResponseTournamentLeaderboardData> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[static_cast<std::size_t>(i)].U = "Player " + std::to_string(i + 1);
        rows[static_cast<std::size_t>(i)].Ts = 2'000'000 - i;
        rows[static_cast<std::size_t>(i)].P = i == kRows / 2;
    }
    auto config = std::make_shared<PlayerEntryConfig>();
    config->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(false);
    board.view->Init(config, -1, kRows / 2, LeaderboardData::FromRows(LeaderboardType::total_score, rows), false,
                     false);
    board.list = board.view->List();
    return board;
}

void BM_TournamentsScrollFrame(benchmark::State& state) {
    Board board = MakeBoard();
    auto* content = board.list->_contentTransform.Get();
    const float step = board.list->ItemHeight() * 0.35f;
    const float end = board.list->ContentHeight() - board.list->ViewportHeight();
    auto move = [&](float& y) {
        y += step;
        if (y > end) y = 0;
        content->SetAnchoredPosition({0, y});
    };
    float y = 0;
    for (int i = 0; i < 200; ++i) {
        move(y);
        board.list->UpdateItemsInTheList(false);
    }
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        move(y);
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        board.list->UpdateItemsInTheList(false);
        const auto stop = std::chrono::steady_clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    engine::Engine::Reset();
}
BENCHMARK(BM_TournamentsScrollFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_TournamentsEntryMovementStep(benchmark::State& state) {
    Board board = MakeBoard();
    board.list->ForceScrollToIndexCentered(5'200);
    // A long travel, stepped by hand: each iteration is one step of it.
    engine::Sequence movement = board.list->AnimateEntryMovement(5'200, 5'000, 10'000.0f);
    movement.Pause();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        if (t > 9'999.0f) t = 0;
        const auto start = std::chrono::steady_clock::now();
        movement.Goto(t);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    movement.Kill(false);
    engine::Engine::Reset();
}
BENCHMARK(BM_TournamentsEntryMovementStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& reporter) {
        const auto time = [&reporter](const std::string& name) {
            const auto found = reporter.times.find(name);
            return found == reporter.times.end() ? -1.0 : found->second;
        };
        const double scroll = time("BM_TournamentsScrollFrame/iterations:20000/manual_time");
        const double step = time("BM_TournamentsEntryMovementStep/iterations:20000/manual_time");
        const auto allocated =
            reporter.Counter("BM_TournamentsScrollFrame/iterations:20000/manual_time", "allocations");
        std::printf(
            "tournament board, 10 000 rows: scroll frame %.2f us (bound 30), entry movement step %.2f us "
            "(bound 50), %.0f allocations in the scroll frames after warm-up (bound 0)\n",
            scroll, step, allocated.value_or(-1));
    });
}
