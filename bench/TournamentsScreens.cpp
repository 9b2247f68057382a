// A tournament board of 10 000 rows in its virtualized list, after a warm-up pass: one scroll
// frame's visible-range update (the content moves by a fast fling's step, rows leaving one edge
// go back to the pool and rows reaching the other are filled), and one step of the rank change's
// entry movement (the rows between two places slide while the list scrolls). Scores go through
// the language's number formatter and names are a mix of short, long and too long to fit, as on a
// live board. The warm-up scrolls until every pooled row has shown each kind of name, so the rows'
// buffers have grown to the board's texts. The summary prints both means against their bounds (30
// and 50 microseconds) and the heap allocations of the scroll frames (bound 0), marking a miss.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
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
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"

namespace {

using namespace tournaments;

constexpr int kRows = 10'000;
constexpr int kWarmUpFrames = 2'000;

// Names as players pick them: short, accented, in other scripts, and some too long for the row.
const char* const kNames[] = {
    "Mila",
    "Ines Carvalho-Ribeiro",
    "\u017baneta Wi\u015bniewska",
    "Alexandros of the Southern Hills, who plays every evening after work",
    "Noor",
    "\u674e\u5c0f\u9f8d",
    "TheQuickBrownFoxJumpsOverTheLazyDogAgainAndAgain",
};

struct Board {
    std::shared_ptr<localization::EnglishTextsProvider> texts;
    std::unique_ptr<localization::LocalizationController> localization;
    LeaderboardView* view = nullptr;
    TournamentUsersInfoDataList* list = nullptr;
};

Board MakeBoard() {
    engine::Engine::Reset();
    Board board;
    board.texts = std::make_shared<localization::EnglishTextsProvider>();
    board.texts->texts = {{"tournaments_leaderboards_you_pointer", "You"}};
    board.localization = std::make_unique<localization::LocalizationController>(board.texts);
    board.localization->Initialize();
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
    board.view = object->GetComponent<LeaderboardView>();
    board.view->SetMinWidth(1080);
    engine::Engine::Frame(1.0f / 60);
    std::vector<TournamentsResponseTournamentLeaderboardData> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[static_cast<std::size_t>(i)].U = kNames[static_cast<std::size_t>(i) % std::size(kNames)];
        rows[static_cast<std::size_t>(i)].Ts = 2'000'000 - i;
        rows[static_cast<std::size_t>(i)].P = i == kRows / 2;
    }
    auto config = std::make_shared<PlayerEntryConfig>();
    config->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(false);
    board.view->Init(config, -1, kRows / 2, LeaderboardData::FromRows(LeaderboardType::total_score, rows), false,
                     false);
    board.list = board.view->List();
    if (localization::LocalizationControllerBase::Instance() != board.localization.get())
        std::fprintf(stderr, "the board's texts are not the current localization\n");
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
    for (int i = 0; i < kWarmUpFrames; ++i) {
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
        const std::string scroll = "BM_TournamentsScrollFrame/iterations:20000/manual_time";
        if (const auto t = reporter.Time(scroll)) {
            const double allocated = reporter.Counter(scroll, "allocations").value_or(-1);
            const bool over = *t >= 30 || allocated != 0;
            std::printf(
                "tournament board of 10 000 rows, warm pool: scroll frame %.2f us (bound 30 us), %.0f heap "
                "allocations in 20000 frames (bound 0)%s\n",
                *t, allocated, over ? ": OVER" : "");
        }
        if (const auto t = reporter.Time("BM_TournamentsEntryMovementStep/iterations:20000/manual_time"))
            std::printf("tournament board of 10 000 rows: entry movement step %.2f us (bound 50 us)%s\n", *t,
                        *t < 50 ? "" : ": OVER");
    });
}
