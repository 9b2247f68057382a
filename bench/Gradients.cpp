/*
 * Times the mesh rebuild of a sliced rounded image under two gradient effects. Each benchmark
 * resets the engine, makes the same 400 by 200 image, adds its gradient to the image's own object
 * and then calls BuildMesh repeatedly, so the effect is part of the rebuild. The angled case is
 * run with 2, 4 and 8 stops, and main compares the two ends of that range.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "modules/uielements/UI/Gradients/ZellGradientMeshEffects.hpp"
#include "modules/uielements/UI/Gradients/ZellLinearGradient.hpp"

namespace {

using namespace engine;

Image* SlicedImage() {
    auto* object = GameObject::Create("Graphic");
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({400, 200});
    auto* image = object->AddComponent<Image>();
    // The sprite is 96 by 96 with a radius of 40, while the rectangle is 400 by 200; slicing
    // stretches the middle and keeps the corners.
    image->SetSprite(SpriteFactory::RoundedRect(96, 96, 40, Color::White()));
    image->SetType(Image::Type::Sliced);
    return image;
}

// One rebuild of a rounded card under an angled gradient of `range` stops: the triangles are cut
// once per stop, so the work grows with both.
void AngledGradientOnASlicedCard(benchmark::State& state) {
    Engine::Reset();
    Image* image = SlicedImage();
    auto* gradient = image->gameObject()->AddComponent<uielements::ZellLinearGradient>();
    // A slanted gradient crosses the slices at an angle instead of running along their edges.
    gradient->Data.SetAngle(-30);
    std::vector<uielements::ZellGradientPoint> points;
    const int stops = static_cast<int>(state.range(0));
    // Stops are spread evenly from 0 to 1 and alternate red and yellow: 4 stops lie at 0, 1/3, 2/3
    // and 1. The division needs at least two stops, which the registered arguments keep to.
    for (int i = 0; i < stops; ++i)
        points.emplace_back(static_cast<float>(i) / static_cast<float>(stops - 1), Color{1, i % 2 ? 1.0f : 0.0f, 0, 1});
    gradient->Data.SetPoints(points);
    Mesh mesh;
    for (auto _ : state) {
        image->BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // Shows how much geometry the cuts left in the last mesh, to read beside the time.
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
    Engine::Reset();
}
BENCHMARK(AngledGradientOnASlicedCard)->Arg(2)->Arg(4)->Arg(8);

// A radial gradient of the default 72 vertices a ring and three stops.
void RadialGradientDefaultRings(benchmark::State& state) {
    Engine::Reset();
    Image* image = SlicedImage();
    auto asset = std::make_shared<uielements::ZellRadialGradientAsset>();
    // The last stop has zero alpha, so the card fades out towards the edge of the gradient.
    asset->Points = {{0, Color::White()}, {0.5f, Color{1, 1, 0, 1}}, {1, Color{1, 0, 0, 0}}};
    image->gameObject()->AddComponent<uielements::ZellRadialGradientMeshEffect>(asset);
    Mesh mesh;
    for (auto _ : state) {
        image->BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    Engine::Reset();
}
BENCHMARK(RadialGradientDefaultRings);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        // The library appends the argument to the name, so these strings must change with the Arg
        // values above.
        const auto two = r.Time("AngledGradientOnASlicedCard/2"), eight = r.Time("AngledGradientOnASlicedCard/8");
        if (!two || !eight) return;
        // The times are in nanoseconds, the library's default unit; 9000 ns against 3000 ns prints
        // 3.0x.
        std::printf("An angled gradient of 8 stops costs %.1fx one of 2 (%.0f ns, %.0f ns)\n", *eight / *two, *eight,
                    *two);
    });
}
