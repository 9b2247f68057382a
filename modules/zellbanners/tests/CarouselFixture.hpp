/*
 * Builds a working carousel for the tests and drives the engine's time by hand. A test calls
 * `Build` first, since `Banner`, `Start`, `Order` and `Offset` go through pointers that are null
 * until then. `Banner` creates a view in the scroll content and registers its adapter with the
 * shared observer, through which the manager hears of it. Time stands still until a test calls
 * `Step` or `Start` or runs a frame itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersManager/SimpleBannersManager.hpp"
#include "modules/zellbanners/FocusControl/SimpleBannerFocusStateController.hpp"

namespace zellbannerstest {

using zellbanners::SimpleBannerMetaData;
using zellbanners::SimpleBannerView;
using zellbanners::ViewStatus;
using Adapter = zellbanners::SimpleBannerActivityAdapter;
using Observer = zellbanners::SimpleBannersActivityObserver;

// Layout settings of one device for every kind of device, so the tests need no screen class.
inline zellbanners::DeviceSpecificBannersLayoutSettings Everywhere(const zellbanners::BannersLayoutSettings& s) {
    return zellbanners::DeviceSpecificBannersLayoutSettings(s, s, s);
}

// The height is fixed at 100. On a carousel 360 wide, `Fixed(2, 300)` gives slots of (360 - 2 * 16
// - 8) / 2 = 160, not the preferred 300.
inline zellbanners::BannersLayoutSettings Fixed(int count, float preferredWidth, float spacing = 8,
                                                float padding = 16) {
    zellbanners::BannersLayoutSettings s;
    s._referencedBannersCount = count;
    s._preferredSize = {preferredWidth, 100};
    s._spacing = spacing;
    s._horizontalPadding = padding;
    return s;
}

// An engine that steps by hand and captures analytics.
class EngineFixture : public ::testing::Test {
protected:
    // The reset comes first, so no objects or settings of an earlier test carry over. Clearing the
    // captured events comes last, so a test does not count what the set-up before it may have
    // sent.
    EngineFixture() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
    }
    // Runs after the members of a derived fixture are destroyed; the reset leaves nothing behind
    // for the next test.
    ~EngineFixture() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    static void Step(float seconds, float dt = 1.0f / 100) {
        // The small margin keeps rounding in the summed `t` from adding a frame: 0.1 s at the
        // default step is 10 frames. A time that is no multiple of `dt` is rounded up, so 0.015 s
        // takes 2 frames.
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine::Engine::Frame(dt);
    }
    // Keeps the order in which the events were captured. The ordered JSON type also keeps the
    // order of the keys, so a test can compare that too; text that does not parse throws and fails
    // the test.
    static std::vector<nlohmann::ordered_json> Events(const std::string& id) {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id) events.push_back(nlohmann::ordered_json::parse(event.json));
        return events;
    }
};

// A carousel W units wide: the scroll view, its controller, the focus step and the manager over
// an observer, with banners made on demand.
class CarouselFixture : public EngineFixture {
protected:
    void Build(const zellbanners::BannersLayoutSettings& settings, float width = 360, bool snapToEdges = false) {
        // Kept in a member because the manager is given a pointer to it below, which a local would
        // leave dangling.
        layout = Everywhere(settings);
        area = engine::GameObject::Create("Carousel");
        auto* areaRect = area->AddComponent<engine::RectTransform>();
        areaRect->SetSizeDelta({width, 120});
        auto* contentObject = engine::GameObject::Create("Content", area);
        content = contentObject->AddComponent<engine::RectTransform>();
        // Both anchors lie on the left edge and span the full height, and the pivot is on the left
        // too. The content thus grows to the right from zero width, and its anchored x is 0 while
        // nothing is scrolled.
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        scrollRect = area->AddComponent<engine::ScrollRect>();
        scrollRect->SetContent(content);
        // The area is its own viewport, so `width` is also the visible width.
        scrollRect->SetViewport(areaRect);
        scrollRect->SetVertical(false);
        scroller = area->AddComponent<zellbanners::BannersScrollController>();
        scroller->_scrollRect = scrollRect;
        scroller->_snapToEdges = snapToEdges;
        focus = area->AddComponent<zellbanners::SimpleBannerFocusStateController>();
        manager = area->AddComponent<zellbanners::SimpleBannersManager>();
        manager->_scrollController = scroller;
        manager->_focusController = focus;
        manager->_layoutSettings = &layout;
        // Comes after the assignments above, so the manager has its controllers and settings when
        // it binds. The observer is still empty unless a test registered banners before.
        manager->Initialize(observer, nullptr);
    }

    std::shared_ptr<Adapter> Banner(const std::string& name, int priority, bool tracksShowing = false,
                                    std::optional<std::uint32_t> start = std::nullopt) {
        // Created under the content, so positions read by `X` are relative to it and do not change
        // when the carousel scrolls.
        auto* object = engine::GameObject::Create(name, content->gameObject());
        object->AddComponent<engine::RectTransform>();
        auto* view = object->AddComponent<SimpleBannerView>();
        SimpleBannerMetaData meta(priority, tracksShowing);
        // Must precede `Initialize`, which stores a copy of the meta data.
        meta.SetStartDate(start);
        view->Initialize(meta);
        auto adapter = std::make_shared<Adapter>(view);
        // Registered only once the view has its meta data, since `MetaData` gives null before
        // `Initialize`.
        observer->Register(adapter);
        return adapter;
    }

    // Starts processing and lets the start run at the end of the frame.
    void Start(bool animated) {
        manager->StartProcessing(animated);
        engine::Engine::Frame(1.0f / 100);
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // Lists the order the manager keeps, not the scene's sibling order. A view destroyed while
        // still listed appears as "gone", so a stale entry shows up in the comparison instead of
        // crashing.
        for (const auto& view : manager->OrderProvider->Order())
            names.push_back(view ? view->gameObject()->name() : "gone");
        return names;
    }
    static float X(const std::shared_ptr<Adapter>& adapter) { return adapter->View()->Transform()->localPosition().x; }
    float Offset() const { return content->anchoredPosition().x; }

    zellbanners::DeviceSpecificBannersLayoutSettings layout;
    // Created with the fixture, before `Build`, and shared by the manager and the banners of one
    // test.
    std::shared_ptr<Observer> observer = std::make_shared<Observer>();
    // The scene objects belong to the engine; these are plain pointers that the fixture does not
    // delete.
    engine::GameObject* area = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    zellbanners::BannersScrollController* scroller = nullptr;
    zellbanners::SimpleBannerFocusStateController* focus = nullptr;
    zellbanners::SimpleBannersManager* manager = nullptr;
};

}  // namespace zellbannerstest
