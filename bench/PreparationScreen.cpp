// The preparation screen's two hot paths.
// - The levels strip of 60 reward groups scrolled back and forth with warm pools: each step is one
//   scroll position change and the placed-range update it makes (items released at one end go to
//   the pool, items reached at the other come out of it and are configured). Bound: 20 us a step,
//   no heap allocation.
// - One frame of the holiday field at 1080 x 1920 in the software renderer: a background and 20
//   items, unlit, lit by one lighting (the lit pictures composited once and then reused), and lit
//   while the lighting's colour fades (every step composites the lit pictures again, and only
//   those). Bounds: every one of these frames under 16 ms, a lit frame under 1.5 times the unlit one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"

namespace {

using namespace event_preparation;

// Times single scroll steps of a levels strip and single drawn frames of a field. StripScene and
// FieldScene each reset the engine, set the screen size and create a backend before they build
// their view on a canvas made here. The benchmarks clock one call per iteration by hand and report
// that as manual time, which keeps counter reads and colour changes out of the result. Because of
// the fixed iterations and manual time, the registered names carry suffixes that main must repeat
// to find the results.
engine::GameObject* Canvas() {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    // Equal to the screen size both scenes set, so one layout unit is one pixel.
    root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    return root;
}

// Both anchors sit on the parent's lower left corner. Since they coincide, the size delta is the
// box's actual size; with anchors apart it would be added to the distance between them.
engine::RectTransform* Box(engine::GameObject* parent, engine::Vector2 size) {
    auto* rt = engine::GameObject::Create("Box", parent)->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    return rt;
}

// ---- the strip --------------------------------------------------------------------------------

struct StripScene {
    std::unique_ptr<engine::HeadlessBackend> backend;
    EventPreparationLevelsPanel* panel = nullptr;
    std::vector<float> path;

    StripScene() {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1080, 1920);
        backend = std::make_unique<engine::HeadlessBackend>();
        panel = EventPreparationUiTemplates::BuildLevelsPanel(Box(Canvas(), {1080, 400})->gameObject(), 260);
        EventPreparationLevelsData data;
        // Groups 0 to 29 are completed with full progress, group 30 is the current one at 1 of 3,
        // and 31 to 59 are locked, so a lap passes items in all three states.
        for (int i = 0; i < 60; ++i)
            data.push_back(std::make_shared<const EventPreparationLevelData>(
                i,
                i < 30    ? EventPreparationLevelState::Completed
                : i == 30 ? EventPreparationLevelState::Current
                          : EventPreparationLevelState::Locked,
                i == 30 ? 1 : 0, 3, i == 30 ? "1/3" : "", i < 30 ? 1.0f : 0.0f));
        panel->Configure(
            7, std::move(data), true, [](EventPreparationLevelItem*) {}, true);
        backend->Step();
        // A fling's worth of steps across the whole strip and back.
        for (int i = 0; i <= 240; ++i) path.push_back(static_cast<float>(i) / 240);
        // Gives 482 positions in steps of 1/240. The lap ends at 0, where it began, so starting
        // over causes no jump; only the two turning points repeat a position.
        for (int i = 240; i >= 0; --i) path.push_back(static_cast<float>(i) / 240);
        for (float x : path) Move(x);  // warms the pool and every item's first redraw
        backend->Step();
        // A second lap after the frame, so that items made in the first one have been through a
        // step before measuring. It ends at 0, the first position of the measured path.
        for (float x : path) Move(x);
    }
    void Move(float x) { panel->ScrollRect->SetHorizontalNormalizedPosition(x); }
};

// Keeps the strip's total for main, which falls back on it when the reporter has no such counter.
double stripAllocations = 0;

void BM_PreparationStripScrollStep(benchmark::State& state) {
    StripScene scene;
    std::size_t at = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        // Read outside the two clock readings, so the counter does not add to the step's time.
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        scene.Move(scene.path[at]);
        const auto stop = std::chrono::steady_clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        // 20000 iterations over 482 positions make about 41 laps.
        at = (at + 1) % scene.path.size();
    }
    // The total of the run, not an average: a single allocation in 20000 steps shows as 1 and
    // breaks the bound of 0, where an average would round it away.
    stripAllocations = static_cast<double>(allocated);
    state.counters["allocations"] = stripAllocations;
    state.counters["items_made"] = static_cast<double>(scene.panel->CreatedItemsCount());
}
BENCHMARK(BM_PreparationStripScrollStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// ---- the lit field ----------------------------------------------------------------------------

struct FieldScene {
    std::unique_ptr<engine::HeadlessBackend> backend;
    EventPreparationFieldView view;

    explicit FieldScene(bool lit) {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1080, 1920);
        backend = std::make_unique<engine::HeadlessBackend>();
        // Switched on before the field is built and before any frame is stepped; the strip scene,
        // which times no drawing, does without it.
        backend->EnableOffscreenRendering();
        view = EventPreparationUiTemplates::BuildField(Box(Canvas(), {1080, 1920})->gameObject());
        view.Field->Init(engine::SpriteFactory::VerticalGradient(540, 960, engine::Color::Rgba(40, 60, 120),
                                                                 engine::Color::Rgba(240, 200, 160)),
                         nullptr, nullptr, {540, 960});
        std::vector<EventPreparationItemSettings> items;
        ItemIds ids = std::vector<std::optional<std::string>>{};
        // Four items to a row, five rows. Item 19 lies at (380, 720) with a 196 x 157 sprite, and
        // its green value of 194 is the largest, so the cast to eight bits loses nothing.
        for (int i = 0; i < 20; ++i) {
            EventPreparationItemSettings s;
            s._id = "item" + std::to_string(i);
            s._sprite = engine::SpriteFactory::RoundedRect(
                120 + 4 * i, 100 + 3 * i, 24, engine::Color::Rgba(200, static_cast<std::uint8_t>(80 + 6 * i), 60, 255));
            s._position = {static_cast<float>(20 + (i % 4) * 120), static_cast<float>(40 + (i / 4) * 170)};
            s._sortingIndex = i;
            items.push_back(s);
            ids->push_back(s._id);
        }
        EventPreparationLightingSettings dusk;
        dusk._id = "dusk";
        // Lies inside the items' own range of 0 to 19 rather than at one end of it.
        dusk._sortingIndex = 15;
        dusk._type = LightingOverlayType::Multiply;
        dusk._color = {0.5f, 0.55f, 0.9f, 0.8f};
        // The lighting's settings are passed in either case; only its id in this list makes the
        // scene a lit one. `ids` was given an empty vector above, so it can be dereferenced.
        if (lit) ids->push_back(std::string("dusk"));
        view.Items->Configure(items, {dusk}, {}, ids, nullptr);
        // Two frames before measuring, so that first layout and first drawing do not count towards
        // the timed frames.
        backend->Step();
        backend->Step();
    }
};

// Shared body of the three field benchmarks. `fading` needs `lit`, since it changes the material
// of the current lighting; the callers below keep to that.
void Frames(benchmark::State& state, bool lit, bool fading) {
    FieldScene scene(lit);
    const auto material = scene.view.Items->CurrentLightingMaterial();
    std::uint64_t composited = 0;
    int step = 0;
    for (auto _ : state) {
        // The alpha climbs by 0.001 a step from 0.5 and wraps after 300 steps, so each frame's
        // colour differs from the one before. The 60 registered iterations take it to 0.559.
        if (fading) {
            // One step of a colour fade: the lit pictures are made again, the others are not.
            EventPreparationEffectsHelper::SetColor(
                material.get(), {0.5f, 0.55f, 0.9f, 0.5f + 0.001f * static_cast<float>(step++ % 300)},
                engine::Color::Clear(), LightingOverlayType::Multiply);
        }
        const std::uint64_t before = engine::Graphic::LitCompositions();
        const auto start = std::chrono::steady_clock::now();
        engine::RenderSystem::DrawFrame();
        const auto stop = std::chrono::steady_clock::now();
        // The difference covers the compositions made during this DrawFrame only: pictures that
        // are reused add nothing.
        composited += engine::Graphic::LitCompositions() - before;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    // Averaged over the frames, 300 compositions in 60 frames giving 5.0; with no iterations it is
    // 0 instead of a division by zero.
    state.counters["composited_per_frame"] =
        state.iterations() ? static_cast<double>(composited) / static_cast<double>(state.iterations()) : 0;
}

void BM_PreparationFieldFrameUnlit(benchmark::State& state) { Frames(state, false, false); }
void BM_PreparationFieldFrameLit(benchmark::State& state) { Frames(state, true, false); }
void BM_PreparationFieldFrameLitFading(benchmark::State& state) { Frames(state, true, true); }
BENCHMARK(BM_PreparationFieldFrameUnlit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_PreparationFieldFrameLit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_PreparationFieldFrameLitFading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& reporter) {
        // Must match the registered name with both suffixes. Changing Iterations or UseManualTime
        // on the benchmark without changing this string makes the lookup find nothing, and the
        // line is not printed.
        const std::string strip = "BM_PreparationStripScrollStep/iterations:20000/manual_time";
        if (const auto step = reporter.Time(strip))
            std::printf(
                "Preparation strip of 60 groups, warm pools: scroll step %.2f us (bound 20 us), %.0f heap "
                "allocations (bound 0)\n",
                *step, reporter.Counter(strip, "allocations").value_or(stripAllocations));
        const auto unlit = reporter.Time("BM_PreparationFieldFrameUnlit/iterations:60/manual_time");
        const auto lit = reporter.Time("BM_PreparationFieldFrameLit/iterations:60/manual_time");
        const auto fading = reporter.Time("BM_PreparationFieldFrameLitFading/iterations:60/manual_time");
        // The ratio and the slowest frame need all three times. The strip's line above does not
        // depend on them and is printed even if these are missing.
        if (unlit && lit && fading) {
            constexpr double kFrameBound = 16;
            // The frame bound applies to each variant, so testing the slowest covers the others.
            // At 8 ms unlit and 10 ms lit the ratio is 1.25, within 1.5; a bound that is exceeded
            // adds OVER to the text.
            const double slowest = std::max({*unlit, *lit, *fading});
            std::printf(
                "Preparation field frame, 20 items, 1080x1920 software renderer: unlit %.2f ms, lit %.2f ms "
                "(%.2fx, bound 1.5x)%s, lit while fading %.2f ms (%.1f pictures composited a step)\n",
                *unlit, *lit, *lit / *unlit, *lit / *unlit <= 1.5 ? "" : ": OVER", *fading,
                reporter.Counter("BM_PreparationFieldFrameLitFading/iterations:60/manual_time", "composited_per_frame")
                    .value_or(0));
            std::printf("Preparation field frame at 1080x1920: slowest %.2f ms (bound %.0f ms)%s\n", slowest,
                        kFrameBound, slowest < kFrameBound ? "" : ": OVER");
        }
    });
}
