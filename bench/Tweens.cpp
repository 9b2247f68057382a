/*
 * Times one engine frame while 10,000 tweens run, in three arrangements: plain values, moves of
 * scene objects, and sequences of ten. Each benchmark resets the engine, starts tweens that loop
 * without end and passes control to RunFrames, which times the frames and counts their
 * allocations. The engine is reset again before the benchmark returns, because the tweens write
 * through pointers into its local data. The summary prints the three times and the worst
 * allocation count.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Runs frames and reports the allocations each one made.
void RunFrames(benchmark::State& state) {
    engine::Engine::Frame(kFrame);  // let every tween start before measuring
    // The counter covers the whole program, so only the difference counts. Reading it here leaves
    // out the allocations of the setup and of the first frame.
    const std::size_t before = allocations.load();
    for (auto _ : state) engine::Engine::Frame(kFrame);
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = kTweens;
}

// 10,000 running float tweens through getters and setters, for one frame.
void UpdateTenThousandValueTweens(benchmark::State& state) {
    engine::Engine::Reset();
    // Sized once and never grown: the tweens keep pointers to its elements, which a reallocation
    // would leave dangling.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        // Durations run from 1 to 7 s (i = 9 gives 3 s), so the tweens do not all turn around on
        // the same frame. Endless loops keep all of them running however many frames are measured.
        engine::Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f,
                           1.0f + static_cast<float>(i % 7))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state);
    // Drops the tweens while the values they point to still exist.
    engine::Engine::Reset();
}
BENCHMARK(UpdateTenThousandValueTweens)->Unit(benchmark::kMicrosecond);

// 10,000 running moves of scene objects, each checking its target is alive, for one frame.
void UpdateTenThousandTransformMoves(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* go = engine::GameObject::Create("tile");
        engine::DOLocalMove(go->transform(), {100, static_cast<float>(i), 0}, 0.5f)
            .SetLink(go)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state);
    engine::Engine::Reset();
}
BENCHMARK(UpdateTenThousandTransformMoves)->Unit(benchmark::kMicrosecond);

// 1,000 looping sequences of ten tweens each (10,000 tweens), for one frame.
void UpdateTenThousandTweensInSequences(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<float> values(kTweens);
    for (int s = 0; s < kTweens / 10; ++s) {
        engine::Sequence sequence = engine::Tweens::Sequence().SetLoops(-1);
        for (int k = 0; k < 10; ++k) {
            float* slot = &values[static_cast<std::size_t>(s * 10 + k)];
            auto tween = engine::Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 0.5f);
            // Even tweens open a new step and odd ones run beside them, so ten tweens make five
            // steps of 0.5 s, a pass of 2.5 s. The first, k = 0, is appended, so each Join has a
            // tween to join.
            if (k % 2 == 0) sequence.Append(tween);
            else sequence.Join(tween);
        }
    }
    RunFrames(state);
    engine::Engine::Reset();
}
BENCHMARK(UpdateTenThousandTweensInSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        double most = 0;
        std::printf("10,000 tweens, one frame:");
        for (const char* name : {"UpdateTenThousandValueTweens", "UpdateTenThousandTransformMoves",
                                 "UpdateTenThousandTweensInSequences"}) {
            if (const auto time = r.Time(name)) std::printf(" %.2f ms", *time / 1000);
            // A benchmark that was filtered out counts as 0 here and prints no time above.
            most = std::max(most, r.Counter(name, "allocations/frame").value_or(0));
        }
        std::printf("\nAllocations per frame at most %.2f (bound 0)\n", most);
    });
}
