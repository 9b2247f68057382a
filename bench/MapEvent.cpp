// The pooled map of a map event with 50 stages of 20 levels: laying it out, and the shown-set
// recalculation of one scroll event on a warm map (views only come from and go to the pools).
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"
#include "modules/events_map/MapCommon/MapScrollPooled.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

using namespace events_map;

std::shared_ptr<const MapScrollContentPooledSettings> Settings() {
    auto read = MapSettingsReader::ReadScrollSettings(MapCommonTemplates::DefaultScrollSettingsJson(),
                                                      MapCommonTemplates::Sprites());
    return std::make_shared<const MapScrollContentPooledSettings>(read ? std::move(*read)
                                                                       : MapScrollContentPooledSettings{});
}

const std::vector<std::uint32_t> kStages(50, 20);

void BuildFiftyStagesOfTwentyLevels(benchmark::State& state) {
    const auto settings = Settings();
    MapBuilderPooledDataInput input;
    input.Settings = std::shared_ptr<const MapBuilderPooledSettingsAsset>(settings, &settings->BuilderSettings);
    input.LevelsByStage = kStages;
    input.CurrentStageIndex = 20;
    input.CurrentLevelIndex = 7;
    input.MedalsByLevels = {19, 199, 599, 999};
    input.StageLocalization = &MapScrollContentPooled::StageLocalization;
    for (auto _ : state) {
        auto output = MapBuilderPooled::Build(input);
        benchmark::DoNotOptimize(output.TotalHeight);
    }
    state.counters["levels"] = 1000;
}
BENCHMARK(BuildFiftyStagesOfTwentyLevels)->Unit(benchmark::kMicrosecond);

// Scroll events 61 units apart sweep the map up and back, each one recalculating the shown set.
// With the player on stage `state.range(0)`, the bridges below are open and their clouds move
// with the scroll: a cloud between its open and closed marks makes a short tween.
void ScrollEventOnAWarmMap(benchmark::State& state) {
    const auto currentStage = static_cast<std::uint32_t>(state.range(0));
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    engine::Screen::SetResolution(1080, 1920);
    core::ScreenUtils::ResetForTests();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({360, 640});
    scaler->SetMatchWidthOrHeight(1);
    engine::Engine::Frame(0.01f);
    MapScrollContentPooled* map = MapCommonTemplates::CreateMapView(canvas);
    engine::Engine::Frame(0.01f);
    map->Show(Settings(), false, {}, kStages, currentStage, 7, MapLevelStateType::Current, 0);
    auto* controller = map->_scrollController.Get();
    const float range = controller->ContentHeight() - controller->ViewportHeight();
    const float step = 61 / range;
    // Warm: every kind has had its most views at once.
    for (float p = 0; p <= 1; p += step / 7) controller->ManualSetNormalizedPosition(p);
    float position = 0;
    float direction = 1;
    const int made = controller->Pool().CreatedCount();
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        position += direction * step;
        if (position > 1 || position < 0) {
            direction = -direction;
            position += 2 * direction * step;
        }
        controller->ManualSetNormalizedPosition(position);
    }
    state.counters["allocations/event"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["views made"] = controller->Pool().CreatedCount() - made;
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
    core::ScreenUtils::ResetForTests();
}
// Stage 0: every bridge locked, so the event is the shown-set recalculation alone.
BENCHMARK(ScrollEventOnAWarmMap)->Arg(0)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
