/*
 * Times two costs of the tutorial's blackout overlay: rewriting the slots through the material
 * wrapper, and building the hole mask from a data texture. The first drives the wrapper on a live
 * game object, while the second calls the mask builder directly on textures it fills itself, so
 * neither depends on the other. After the runs, main reads the times back by benchmark name and
 * prints each beside its goal.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/FloatTexture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

// Every step of a hole's fade rewrites all slots and uploads the texture once.
void RewriteSixtyFourSlots(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    auto material = std::make_shared<engine::Material>("Blackout");
    engine::GameObject* root = engine::GameObject::Create("Blackout");
    // The object stays inactive until the wrapper has its image and the image its material, so
    // activation finds both in place.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* image = root->AddComponent<engine::HoleOverlay>();
    image->SetMaterial(material);
    auto* wrapper = root->AddComponent<game::BlackoutMaterialWrapper>();
    wrapper->_image = engine::MakeRef(image);
    root->SetActive(true);
    for (int i = 0; i < 64; ++i)
        wrapper->AddShape({{static_cast<float>(i * 10), 100}, {40, 40}, 4, 1, game::ShapeType::Rect});
    // One rewrite before the baseline is read keeps first-time work out of the allocation count.
    wrapper->UpdateMaterialProperties();

    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        wrapper->UpdateMaterialProperties();
        benchmark::DoNotOptimize(wrapper->DataTexture()->version());
    }
    // An average over the loop: one stray allocation in 1000 iterations shows as 0.001.
    state.counters["allocations/rewrite"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
}
BENCHMARK(RewriteSixtyFourSlots)->Unit(benchmark::kMicrosecond);

// What a tutorial step costs the overlay once its holes change: eight holes over a phone screen.
void HoleMaskForEightHoles(benchmark::State& state) {
    auto mask = engine::Texture::Create(1080, 1920);
    auto data = engine::FloatTexture::Create(64, 2);
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: hole 5 lands at x = 140 + 260 = 400, y = 500 + 700 = 1200.
        const float x = 140.0f + static_cast<float>(i % 4) * 260, y = 500.0f + static_cast<float>(i / 4) * 700;
        data->SetPixel(i, 0, {x, y, i == 7 ? 900.0f : 200.0f, i == 7 ? 300.0f : 180.0f});
        data->SetPixel(i, 1, {20, 1, static_cast<float>(i % 2), 1});
    }
    data->Apply();
    for (auto _ : state) {
        engine::HoleOverlay::BuildMask(*mask, {0, 0, 1080, 1920}, *data, 8);
        benchmark::DoNotOptimize(mask->version());
    }
}
BENCHMARK(HoleMaskForEightHoles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        // A benchmark left out by a filter has no time, so its line is skipped; -1 would mark a
        // missing counter.
        if (const auto t = r.Time("RewriteSixtyFourSlots"))
            std::printf("Rewriting and uploading 64 slots: %.2f us (goal under 10 us), %.2f allocations (bound 0)\n",
                        *t, r.Counter("RewriteSixtyFourSlots", "allocations/rewrite").value_or(-1));
        if (const auto t = r.Time("HoleMaskForEightHoles"))
            std::printf("Hole mask, 8 holes at 1080x1920: %.2f ms (goal under 8 ms)\n", *t);
    });
}
