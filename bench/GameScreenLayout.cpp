// The game screen's layout as the game window builds it when it opens: the builder measures the
// safe area, makes the default strategy and its calculators, and computes every band with the 81
// cell rectangles of a 9x9 grid and a hand of five.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"

namespace {

void BM_GameScreenLayoutBuild(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* safeAreaObject = engine::GameObject::Create("SafeArea");
    auto* safeArea = safeAreaObject->AddComponent<engine::RectTransform>();
    safeArea->SetSizeDelta({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    auto* builder = engine::GameObject::Create("Layout")->AddComponent<game::GameScreenLayoutBuilder>();
    builder->SetSafeArea(safeArea);
    for (auto _ : state) {
        game::GameScreenLayoutData data = builder->Build({9, 9}, game::GameScreenLayoutType::Default, 5, false);
        benchmark::DoNotOptimize(data);
    }
    engine::Engine::Reset();
}
// A phone-sized and a tablet-sized safe area.
BENCHMARK(BM_GameScreenLayoutBuild)->Args({375, 700})->Args({768, 1024})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto phone = r.Time("BM_GameScreenLayoutBuild/375/700");
        const auto tablet = r.Time("BM_GameScreenLayoutBuild/768/1024");
        if (!phone || !tablet) return;
        std::printf("Game screen layout with 81 cells: phone %.2f us, tablet %.2f us (bound 20 us)\n", *phone, *tablet);
    });
}
