// One level found and decoded from a shipped 100-level gzip package, as a new match asks for
// it: the resource table scanned for the level's name hash, the level's gzip member inflated and
// its container decoded. The package bytes are in memory already (they are loaded once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <map>

#include "engine/core/Application.hpp"
#include "game/Game/Levels/LevelsContent.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"

namespace {

game::LevelsStorage& Storage() {
    static game::LevelsStorage storage = [] {
        auto content = game::LevelsContent::Load(engine::Application::ContentPath());
        if (!content) throw std::runtime_error(content.error().message);
        return *content->Storage;
    }();
    return storage;
}

void BM_FindAndDecodeLevel(benchmark::State& state) {
    game::LevelsStorage& storage = Storage();
    const auto id = static_cast<std::int32_t>(state.range(0));
    if (!storage.GetLevel(id, game::LevelDifficulty::Medium)) {
        state.SkipWithError("the level is not in the shipped content");
        return;
    }
    for (auto _ : state) {
        auto level = game::ToLevelData(game::LevelKey(id, game::LevelDifficulty::Medium),
                                       storage.GetLevel(id, game::LevelDifficulty::Medium));
        benchmark::DoNotOptimize(level);
    }
}
// The first and the last entry of a file's table.
BENCHMARK(BM_FindAndDecodeLevel)->Arg(101)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto first = r.Time("BM_FindAndDecodeLevel/101"), last = r.Time("BM_FindAndDecodeLevel/200");
        if (!first || !last) return;
        std::printf("A level found and decoded: first of its file %.2f us, last %.2f us\n", *first, *last);
    });
}
