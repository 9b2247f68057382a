/*
 * Times two kinds of geometry that are rebuilt every frame: a full particle effect and a line with
 * round caps. Each benchmark resets the engine, builds its own objects, runs its loop and resets
 * the engine again, so neither sees the other's scene. The particle loop goes through a whole
 * engine frame and the render system, while the line loop calls its mesh builder directly.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"

namespace {

using namespace engine;

// A full effect of 1000 particles falling and being replaced: one frame's simulation, and the
// geometry built for it.
void ParticlesStepAndBuild1000(benchmark::State& state) {
    Engine::Reset();
    Screen::SetResolution(540, 960);
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    system->SetShapeType(ParticleSystem::ShapeType::Circle);
    system->SetStartLifetime(2);
    // 500 particles a second living 2 seconds settle at 1000, which is also the cap set below.
    system->SetRateOverTime(500);
    system->SetGravityModifier(0.5f);
    system->SetMaxParticles(1000);
    system->SetRandomSeed(1);
    system->Play();
    // 150 frames of 1/60 s are 2.5 seconds, longer than one lifetime, so the timed frames already
    // see particles dying and being replaced.
    for (int i = 0; i < 150; ++i) Engine::Frame(1.0f / 60);
    DrawList list;
    for (auto _ : state) {
        Engine::Frame(1.0f / 60);
        RenderSystem::BuildFrame(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // Reports the count at the end, so a run with an effect that never filled up can be told
    // apart.
    state.counters["particles"] = system->particleCount();
    Engine::Reset();
}
BENCHMARK(ParticlesStepAndBuild1000)->Unit(benchmark::kMicrosecond);

// A 200-point line with round caps, meshed again as a moving line would be every frame.
void LineBake200(benchmark::State& state) {
    Engine::Reset();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    // The height goes from 0 to 6 and drops back, so the line has real corners to join: point 8 is
    // (8, 1).
    for (int i = 0; i < 200; ++i) points.push_back({static_cast<float>(i), static_cast<float>(i % 7), 0});
    line->SetPositions(points);
    line->SetNumCapVertices(8);
    // One mesh serves all iterations, as it would for a line that keeps moving.
    Mesh mesh;
    for (auto _ : state) {
        line->BakeMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    Engine::Reset();
}
BENCHMARK(LineBake200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto particles = r.Time("ParticlesStepAndBuild1000"), line = r.Time("LineBake200");
        if (!particles || !line) return;
        std::printf("1,000 particles stepped and built %.1f us; a 200-point line meshed %.1f us\n", *particles, *line);
    });
}
