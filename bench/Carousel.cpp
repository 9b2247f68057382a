// One frame of the main menu's banner carousel with 10 banners shown: idle (the focus step finds
// nothing moved) and during a drag (the row moves every frame, so every banner is measured).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersManager/SimpleBannersManager.hpp"
#include "modules/zellbanners/FocusControl/SimpleBannerFocusStateController.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

constexpr int kBanners = 10;
constexpr float kFrame = 1.0f / 60.0f;

struct Carousel {
    // The manager is handed the address of this member, so a Carousel has to stay where it was
    // built; a copy's manager would still point at the first one's layout.
    zellbanners::DeviceSpecificBannersLayoutSettings layout;
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer =
        std::make_shared<zellbanners::SimpleBannersActivityObserver>();
    std::vector<std::shared_ptr<zellbanners::SimpleBannerActivityAdapter>> adapters;
    // Not owned here; kept so that the drag benchmark can send pointer events straight to it.
    zellbanners::BannersScrollController* scroller = nullptr;

    Carousel() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        zellbanners::BannersLayoutSettings s;
        s._referencedBannersCount = 2;
        s._preferredSize = {420, 300};
        s._spacing = 24;
        s._horizontalPadding = 48;
        layout = zellbanners::DeviceSpecificBannersLayoutSettings(s, s, s);
        auto* area = engine::GameObject::Create("Carousel");
        area->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 360});
        auto* content = engine::GameObject::Create("Content", area)->AddComponent<engine::RectTransform>();
        // Anchored to the left edge at full height, with the pivot on the left, so the row's width
        // extends to the right.
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        auto* scroll = area->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroller = area->AddComponent<zellbanners::BannersScrollController>();
        // The scroller, focus controller and layout are wired by hand, and all of it must be done
        // before Initialize is called on the manager.
        scroller->_scrollRect = scroll;
        auto* focus = area->AddComponent<zellbanners::SimpleBannerFocusStateController>();
        auto* manager = area->AddComponent<zellbanners::SimpleBannersManager>();
        manager->_scrollController = scroller;
        manager->_focusController = focus;
        manager->_layoutSettings = &layout;
        manager->Initialize(observer, nullptr);
        for (int i = 0; i < kBanners; ++i) {
            auto* object = engine::GameObject::Create("Banner" + std::to_string(i), content->gameObject());
            object->AddComponent<engine::RectTransform>();
            auto* view = object->AddComponent<zellbanners::SimpleBannerView>();
            view->Initialize(zellbanners::SimpleBannerMetaData(i, false));
            auto adapter = std::make_shared<zellbanners::SimpleBannerActivityAdapter>(view);
            // Each adapter is registered with the observer before it is shown, and processing
            // starts only after all ten are in. The 120 frames that follow amount to two seconds
            // at 60 a second.
            observer->Register(adapter);
            adapters.push_back(adapter);
            adapter->Show(false, nullptr);
        }
        manager->StartProcessing(false);
        // Every banner in its slot and every move over.
        for (int i = 0; i < 120; ++i) engine::Engine::Frame(kFrame);
    }
    // The body runs before the members are destroyed, so the engine is reset while the layout,
    // observer and adapters still exist.
    ~Carousel() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }
};

// Expects the allocation count read after the carousel was built, so setup and settling frames
// stay out of the average. Call it straight after the loop, since it reads the current count
// itself.
void Report(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["banners"] = kBanners;
}

// The frame of a carousel at rest: nothing moves, nothing is measured again.
void IdleCarouselFrame(benchmark::State& state) {
    Carousel carousel;
    const std::uint64_t before = allocations.load();
    for (auto _ : state) engine::Engine::Frame(kFrame);
    Report(state, before);
}
BENCHMARK(IdleCarouselFrame)->Unit(benchmark::kMicrosecond);

// The frame of a drag: the finger moves, the row follows, and the focus of every banner is
// measured again.
void DraggingCarouselFrame(benchmark::State& state) {
    Carousel carousel;
    engine::PointerEventData data;
    data.pressPosition = {0, 0};
    data.position = {0, 0};
    // The events go in the order of a real gesture: press, begin, then one move per frame. The
    // begin event is already one unit away from the press.
    carousel.scroller->OnInitializePotentialDrag(data);
    data.position = {-1, 0};
    carousel.scroller->OnBeginDrag(data);
    float x = -1;
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        // The pointer goes left by 7 a frame from -1 down to -1506, the first value below -1500,
        // then jumps back to -1. It therefore changes on every frame, however many iterations run.
        x = x < -1500 ? -1 : x - 7;
        data.position = {x, 0};
        carousel.scroller->OnDrag(data);
        engine::Engine::Frame(kFrame);
    }
    Report(state, before);
    // Ends the gesture after the report, so its allocations are not counted.
    carousel.scroller->OnEndDrag(data);
}
BENCHMARK(DraggingCarouselFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
