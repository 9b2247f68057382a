// A postcard event of three 15×15 stages, its level records searched linearly: building one
// stage's records for the screen, and one level completion with its save queued.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchSummary.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"

namespace {

using namespace events_postcard;

// Measures two calls of a progress controller, with time and heap allocations per iteration. Each
// benchmark builds its own Fixture, which feeds the balance made here to the controller and asks
// for the records of each stage once, so that first-time creation stays outside the loops. The
// controller reaches the event data, meta and save counter through callbacks into that Fixture.
// main then looks the results up by name and prints them against their bounds.
PostcardEventBalanceData ThreeStages() {
    PostcardEventBalanceData balance;
    balance.Stages.emplace();
    balance.Awards.emplace();
    for (std::uint32_t s = 0; s < 3; ++s) {
        PostcardEventBalanceStage stage;
        stage.Levels.emplace();
        for (std::uint32_t l = 0; l < 225; ++l) {
            PostcardEventBalanceLevel level;
            // Ids run from "postcard_0_0" to "postcard_2_224"; BM_PostcardLevelCompleted composes
            // the same form by hand, so change both together.
            level.LevelId = "postcard_" + std::to_string(s) + "_" + std::to_string(l);
            level.Difficulty = l % 3;
            stage.Levels->push_back(level);
        }
        balance.Stages->push_back(std::move(stage));
        // The second value is the running total of levels: 225, 450, 675.
        balance.Awards->push_back({s, 225 * (s + 1)});
    }
    return balance;
}

// The callbacks capture `this`, so a Fixture must stay where it was constructed. `progress` is
// declared after the data and controllers it points to and so is destroyed before them.
struct Fixture {
    PostcardEventData data;
    PostcardEventMetaData meta;
    PostcardEventAwardsController awards{nullptr, std::vector<events_core::MasterConfigEventAward>{{1, 0}}};
    PostcardEventAvatarsController avatars{std::nullopt};
    std::unique_ptr<PostcardEventProgressController> progress;
    int saves = 0;

    Fixture() {
        PostcardProgressContext context;
        context.EventData = [this]() -> PostcardEventData& { return data; };
        context.Save = [this] { ++saves; };
        context.Meta = [this]() -> const PostcardEventMetaData& { return meta; };
        context.Awards = &awards;
        context.Avatars = &avatars;
        progress = std::make_unique<PostcardEventProgressController>(std::move(context));
        progress->ApplyBalance(ThreeStages(), false);
        // Every record made, as after the player has looked at all three postcards.
        for (std::uint32_t s = 0; s < 3; ++s) (void)progress->GetStageLevelProgressDatas(s);
    }
};

void BM_PostcardStageLevelRecords(benchmark::State& state) {
    Fixture fixture;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const auto before = allocations.load();
        auto records = fixture.progress->GetStageLevelProgressDatas(2);
        allocated += allocations.load() - before;
        benchmark::DoNotOptimize(records.data());
    }
    // kAvgIterations divides the sum by the iteration count: 600 allocations over 200 iterations
    // show as 3.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PostcardStageLevelRecords)->Unit(benchmark::kMicrosecond);

void BM_PostcardLevelCompleted(benchmark::State& state) {
    Fixture fixture;
    events_core::EventPlayRequest request;
    request.Progress = 1;
    std::uint32_t level = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last levels of the last stage, one after another, and the stage reset once done.
        if (level == 224) {
            state.SkipWithError("ran out of levels");
            break;
        }
        // The id is composed while timing is paused and before the allocation count is read, so
        // the string costs nothing in either result.
        request.LevelId = "postcard_0_" + std::to_string(level++);
        state.ResumeTiming();
        const auto before = allocations.load();
        fixture.progress->LevelCompleted(request, 30);
        allocated += allocations.load() - before;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
// The fixed 200 keeps `level` below the stop at 224. It also becomes part of the benchmark's name,
// which main has to spell out.
BENCHMARK(BM_PostcardLevelCompleted)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto stage = reporter.Time("BM_PostcardStageLevelRecords");
        const auto completed = reporter.Time("BM_PostcardLevelCompleted/iterations:200");
        // With either result missing nothing is printed, since the line needs both.
        if (!stage || !completed) return;
        std::printf(
            "15x15 stage's level records built %.1f us (bound 1000 us, %.2f of it); a level completion %.1f us "
            "(bound 200 us, %.2f of it)\n",
            *stage, *stage / 1000.0, *completed, *completed / 200.0);
    });
}
