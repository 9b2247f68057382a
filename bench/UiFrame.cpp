// The headless share of a UI frame (a full layout rebuild and a raycast) over screens of 100 to
// 4,000 elements, to show the time grows linearly with the element count; and the software drawing
// of the 500-element screen. The summary prints the time per element at each size and the bound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

using namespace engine;

RectTransform* Element(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

constexpr int kElementsPerRow = 5;
constexpr int kSizes[] = {100, 500, 1000, 4000};

// About `elements` elements: a canvas, a masked list of rows of five (background, icon, label,
// button, button label), laid out by nested layout groups. 500 makes 99 rows.
RectTransform* BuildScene(int elements) {
    Engine::Reset();
    Screen::SetResolution(540, 960);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    canvasObject->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* list = Element("List", canvasObject);
    list->SetAnchorMin({0, 0});
    list->SetAnchorMax({1, 1});
    list->SetSizeDelta({0, 0});
    list->gameObject()->AddComponent<RectMask>();
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetChildForceExpandHeight(false);
    const auto rounded = SpriteFactory::RoundedRect(48, 48, 12, Color::White());
    const int rows = (elements - 5) / kElementsPerRow;
    for (int i = 0; i < rows; ++i) {
        RectTransform* row = Element("Row" + std::to_string(i), list->gameObject());
        auto* back = row->gameObject()->AddComponent<Image>();
        back->SetSprite(rounded);
        back->SetType(Image::Type::Sliced);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(60);
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetPadding({10, 10, 5, 5});
        RectTransform* icon = Element("Icon", row->gameObject());
        icon->gameObject()->AddComponent<Image>()->SetColor({0.3f, 0.5f, 0.9f, 1});
        icon->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
        RectTransform* text = Element("Text", row->gameObject());
        auto* label = text->gameObject()->AddComponent<Label>();
        label->SetText("Player " + std::to_string(i) + " <b>" + std::to_string(1000 - i) + "</b>");
        label->SetFontSize(30);
        label->SetColor(Color::Black());
        RectTransform* buttonRect = Element("Button", row->gameObject());
        auto* buttonImage = buttonRect->gameObject()->AddComponent<Image>();
        buttonImage->SetSprite(rounded);
        buttonImage->SetType(Image::Type::Sliced);
        buttonRect->gameObject()->AddComponent<Button>();
        buttonRect->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(120);
        RectTransform* caption = Element("Caption", buttonRect->gameObject());
        caption->SetAnchorMin({0, 0});
        caption->SetAnchorMax({1, 1});
        caption->SetSizeDelta({0, 0});
        auto* captionLabel = caption->gameObject()->AddComponent<Label>();
        captionLabel->SetText("Go");
        captionLabel->SetAlignment(TextAlignment::Center);
        captionLabel->SetFontSize(28);
    }
    Engine::Frame(1.0f / 60);  // settle the first layout and the glyph caches
    return list;
}

// The headless share of a frame: a full layout rebuild of the list and a raycast under a pointer.
void UiLayoutAndRaycast(benchmark::State& state) {
    RectTransform* list = BuildScene(static_cast<int>(state.range(0)));
    EventSystem* system = EventSystem::current();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        LayoutRebuilder::MarkLayoutForRebuild(list);
        UiSystem::UpdateLayout();
        system->RaycastAll({270, 480}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
    Engine::Reset();
}
BENCHMARK(UiLayoutAndRaycast)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Arg(kSizes[3])
    ->Unit(benchmark::kMicrosecond);

// Drawing the same scene with the software renderer on an off-screen surface.
void UiSoftwareDraw500(benchmark::State& state) {
    BuildScene(500);
    auto target = DrawTarget::CreateOffscreen(540, 960);
    RenderSystem::SetTarget(target.get());
    for (auto _ : state) RenderSystem::DrawFrame();
    RenderSystem::SetTarget(nullptr);
    Engine::Reset();
}
BENCHMARK(UiSoftwareDraw500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        std::printf("Layout and raycast (us per frame, us per element):\n");
        std::optional<double> thousand;
        for (int size : kSizes) {
            const auto time = reporter.Time("UiLayoutAndRaycast/" + std::to_string(size));
            if (!time) continue;
            if (size == 1000) thousand = time;
            std::printf("  %5d elements  %9.1f us  %6.3f us/element\n", size, *time, *time / size);
        }
        if (thousand) std::printf("  1000 elements in %.2f ms (bound 2 ms)\n", *thousand / 1000);
    });
}
