// The awards recycling list flung across 1000 rows of two kinds and mixed heights, down and back
// up, with warm pools: each step is one content movement and its fill step (rows hidden at one
// end go back to their pools, rows reached at the other come out and are filled). The frame
// between steps (layout, drawing) is not timed. The summary prints the mean fill step against its
// bound of 50 microseconds and the heap allocations the steps made (bound 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/awards/UI/Scroll/IScrollerDataProvider.hpp"
#include "modules/awards/UI/Scroll/PooledRowsFactory.hpp"
#include "modules/awards/UI/Scroll/ZellScrollV2.hpp"

namespace {

using namespace engine;

constexpr std::string_view kHeader = "BenchAwardsHeader";
constexpr std::string_view kCells = "BenchAwardsCells";
constexpr int kRows = 1000;
constexpr float kView = 1500;
constexpr float kFlingStep = 55;  // a fast fling: about 3300 units a second at 60 frames

class BenchRow : public awards::AScrollerRowItem {};

class BenchProvider final : public awards::IScrollerDataProvider {
public:
    std::int32_t GetCount() override { return kRows; }
    std::string_view GetItemReference(std::int32_t index) override { return index % 5 == 0 ? kHeader : kCells; }
    void FillItem(awards::AScrollerRowItem& item, std::int32_t index) override {
        item.SetHeight(index % 5 == 0 ? 96.0f : 240.0f + static_cast<float>(index % 3) * 20.0f);
    }
};

struct ListScene {
    RectTransform* content = nullptr;
    awards::ZellScrollV2* list = nullptr;
    BenchProvider provider;
    awards::PooledRowsFactory factory;
    std::vector<float> path;  // the offsets of one fling down and back up

    ListScene() {
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        for (std::string_view name : {kHeader, kCells}) {
            Resources::RegisterTemplate(std::string(name), [name] {
                GameObject* root = GameObject::Create(std::string(name));
                auto* rect = root->AddComponent<RectTransform>();
                rect->SetAnchorMin({0, 1});
                rect->SetAnchorMax({1, 1});
                rect->SetPivot({0.5f, 1});
                root->AddComponent<Image>();
                for (int cell = 0; cell < 3; ++cell)
                    GameObject::Create("Cell", root)
                        ->AddComponent<RectTransform>()
                        ->gameObject()
                        ->AddComponent<Image>();
                root->AddComponent<BenchRow>();
                return root;
            });
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* viewObject = GameObject::Create("List", canvas);
        auto* viewport = viewObject->AddComponent<RectTransform>();
        viewport->SetSizeDelta({1000, kView});
        viewObject->AddComponent<Image>();
        GameObject* contentObject = GameObject::Create("Content", viewObject);
        content = contentObject->AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* column = contentObject->AddComponent<VerticalLayoutGroup>();
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);
        list = viewObject->AddComponent<awards::ZellScrollV2>();
        list->SetContent(content);
        list->SetViewport(viewport);
        factory.InitializeFactory(&provider);
        list->UpdateScroll(&provider, &factory, 24, 24);
        Engine::Frame(1.0f / 60);

        // The first fling down reaches every row, so the content is as tall as it gets; the pools
        // fill up on the way.
        for (float y = 0;; y += kFlingStep) {
            const float end = list->GetContentHeight() - kView;
            if (y >= end) {
                Move(end);
                break;
            }
            Move(y);
            Engine::Frame(1.0f / 60);
        }
        const float end = content->anchoredPosition().y;
        for (float y = 0; y < end; y += kFlingStep) path.push_back(y);
        for (float y = end; y > 0; y -= kFlingStep) path.push_back(y);
        for (float y : path) {  // one whole round so every kind has all the rows it needs
            Move(y);
            Engine::Frame(1.0f / 60);
        }
    }

    void Move(float y) { list->SetContentAnchoredPosition({content->anchoredPosition().x, y}); }
};

std::uint64_t stepAllocations = 0;

void BM_AwardsListFlingStep(benchmark::State& state) {
    ListScene scene;
    std::size_t at = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        scene.Move(scene.path[at]);
        const auto stop = std::chrono::steady_clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        at = (at + 1) % scene.path.size();
        Engine::Frame(1.0f / 60);
    }
    stepAllocations = allocated;
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["rows"] = kRows;
    state.counters["steps_per_fling"] = static_cast<double>(scene.path.size());
    state.counters["rows_made"] = static_cast<double>(scene.content->gameObject()->childCount() - 2);
}
BENCHMARK(BM_AwardsListFlingStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& reporter) {
        const auto step = reporter.Time("BM_AwardsListFlingStep/iterations:20000/manual_time");
        const auto allocated = reporter.Counter("BM_AwardsListFlingStep/iterations:20000/manual_time", "allocations");
        if (!step) return;
        std::printf(
            "Awards list fling across %d rows, warm pools: fill step %.2f us (bound 50 us), %.0f heap "
            "allocations after warm-up (bound 0)\n",
            kRows, *step, allocated.value_or(static_cast<double>(stepAllocations)));
    });
}
