#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "modules/events_map/tests/MapTestHost.hpp"

namespace events_map::testing {
namespace {

// Which records should have views with the view's bottom edge at content y `p`.
struct Window {
    float bottom, top;
    bool Holds(engine::Vector2 position, float height) const {
        return position.y <= top && position.y + height >= bottom;
    }
};

std::set<const void*> Expected(const MapBuilderPooledDataOutput& d, Window w) {
    std::set<const void*> in;
    for (const auto& r : d.Levels)
        if (w.Holds(r->Position, r->Height)) in.insert(r.get());
    for (const auto& r : d.Nodes)
        if (w.Holds(r->Position, r->Height)) in.insert(r.get());
    for (const auto& r : d.StageBridges)
        if (w.Holds(r->Position, r->Height)) in.insert(r.get());
    return in;
}

class MapScroll : public MapHost {
protected:
    // The records the shown level, node and bridge views stand for.
    std::set<const void*> Shown() const {
        std::set<const void*> shown;
        for (auto* v : controller()->ShownLevels()) shown.insert(v->Data().get());
        for (std::size_t i = 0; i < data().Nodes.size(); ++i)
            for (auto* v : controller()->ShownNodes())
                if (v->_rt->anchoredPosition().y == data().Nodes[i]->Position.y) shown.insert(data().Nodes[i].get());
        for (auto* v : controller()->ShownBridges()) shown.insert(v->Data().get());
        return shown;
    }
    Window At(float p) const { return {p - 200, p + controller()->ViewportHeight() + 200}; }
};

TEST_F(MapScroll, OnlyItemsNearTheViewHaveViewsAndTheSetMovesEverySixtyUnits) {
    Open();
    Show(std::vector<std::uint32_t>(10, 20), 0, 0);
    EXPECT_EQ(controller()->ViewportHeight(), 640);
    ASSERT_GT(Range(), 5000);
    EXPECT_EQ(Shown(), Expected(data(), At(0)));
    EXPECT_LT(controller()->ShownLevels().size(), 20u);

    // Find a place where 59 units of scrolling both bring an item in and take one out.
    float p0 = -1;
    for (float p = 300; p < 3000; p += 1) {
        const auto before = Expected(data(), At(p));
        const auto after = Expected(data(), At(p + 59));
        const bool entered = std::any_of(after.begin(), after.end(), [&](auto r) { return !before.contains(r); });
        const bool left = std::any_of(before.begin(), before.end(), [&](auto r) { return !after.contains(r); });
        if (entered && left) {
            p0 = p;
            break;
        }
    }
    ASSERT_GE(p0, 0);
    ScrollTo(p0);
    const auto first = Shown();
    EXPECT_EQ(first, Expected(data(), At(p0)));
    ScrollTo(p0 + 59);
    EXPECT_EQ(Shown(), first);
    ScrollTo(p0 + 60.01f);
    EXPECT_EQ(Shown(), Expected(data(), At(p0 + 60.01f)));
    EXPECT_NE(Shown(), first);
}

TEST_F(MapScroll, ScrollingBackAndForthOnWarmPoolsMakesNoViewAndLookupsAnswerTheShownViews) {
    Open();
    Show(std::vector<std::uint32_t>(10, 20), 3, 4);
    auto sweep = [&] {
        for (float p = 0; p <= Range(); p += 37) ScrollTo(p);
        for (float p = Range(); p >= 0; p -= 41) ScrollTo(p);
    };
    // Warm: the window has stood at every whole offset, so each kind has had its most views at once.
    for (float offset = 0; offset < 60; offset += 1)
        for (float p = offset; p <= Range(); p += 60.01f) ScrollTo(p);
    const int made = controller()->Pool().CreatedCount();
    sweep();
    sweep();
    EXPECT_EQ(controller()->Pool().CreatedCount(), made);
    // A view per item near the window, never one per item of the map.
    EXPECT_LT(made, 60);

    ScrollTo(1500);
    int shown = 0;
    for (const auto& level : data().Levels) {
        MapLevelPooledVc* view = controller()->TryGetLevelVc(*level);
        const bool near = At(1500).Holds(level->Position, 0);
        EXPECT_EQ(view != nullptr, near) << level->IndexGlobal;
        if (view) {
            ++shown;
            EXPECT_EQ(view->Data(), level);
            EXPECT_TRUE(view->gameObject()->activeInHierarchy());
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(shown), controller()->ShownLevels().size());
    MapLevelPooledData stranger;
    EXPECT_EQ(controller()->TryGetLevelVc(stranger), nullptr);
}

TEST_F(MapScroll, FocusCentresALevelAndKeepsTheViewInsideItsStage) {
    Open();
    Show({20, 20, 20}, 1, 0);
    const float view = controller()->ViewportHeight();
    // The first level of a stage: the bridge below, less 30 units, at the bottom edge.
    const auto& bridge = *data().StageBridges[0];
    EXPECT_NEAR(map->FocusPosition(20, 1) * Range(), bridge.Position.y + bridge.Height - 30, 0.05f);
    // A level in the middle of a tall stage is centred.
    const auto& middle = *data().Levels[30];
    EXPECT_NEAR(map->FocusPosition(30, 1) * Range(), middle.Position.y - view / 2, 0.05f);
    // The last level of a stage: the view's top edge no higher than the bridge above, less 30.
    const auto& above = *data().StageBridges[1];
    EXPECT_NEAR(map->FocusPosition(39, 1) * Range() + view, above.Position.y + above.Height - 30, 0.05f);

    map->GoToLevel(30, 1, false);
    EXPECT_NEAR(scroll()->verticalNormalizedPosition(), map->FocusPosition(30, 1), 1e-4f);
    EXPECT_NE(LevelView(30), nullptr);
    bool done = false;
    map->GoToLevel(20, 1, true, [&] { done = true; });
    Advance(0.25f);
    EXPECT_FALSE(done);
    Advance(0.1f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(scroll()->verticalNormalizedPosition(), map->FocusPosition(20, 1), 1e-4f);
    EXPECT_NE(LevelView(20), nullptr);
}

TEST_F(MapScroll, AMapShorterThanTheViewFillsItAndFocusesToTheBottom) {
    Open(1080, 1920, false, 1200);
    Show({1}, 0, 0);
    ASSERT_LT(data().TotalHeight, controller()->ViewportHeight());
    EXPECT_EQ(controller()->ContentHeight(), controller()->ViewportHeight());
    EXPECT_EQ(controller()->ThresholdNormalized(), 1);
    EXPECT_EQ(map->FocusPosition(0, 0), 0);
    bool done = false;
    map->GoToLevel(0, 0, false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NE(LevelView(0), nullptr);
}

TEST_F(MapScroll, ATapOnTheCurrentLevelReachesTheSubscriberOnly) {
    Open();
    Show({5, 5, 5}, 0, 2);
    std::vector<std::uint32_t> taps;
    map->GoToLevel(2, 0, false);
    engine::Engine::Frame(0.01f);
    auto press = [&](std::uint32_t global) {
        auto* view = LevelView(global);
        ASSERT_NE(view, nullptr);
        view->_button->Press();
    };
    press(2);
    EXPECT_TRUE(taps.empty());
    map->Subscribe([&](std::uint32_t g, std::uint32_t s, std::uint32_t l, engine::RectTransform* button) {
        taps.insert(taps.end(), {g, s, l});
        EXPECT_EQ(button, LevelView(g)->_rt.Get());
    });
    // A second subscriber does not replace the first.
    map->Subscribe([&](std::uint32_t, std::uint32_t, std::uint32_t, engine::RectTransform*) { taps.push_back(99); });
    press(2);
    EXPECT_EQ(taps, (std::vector<std::uint32_t>{2, 0, 2}));
    EXPECT_FALSE(LevelView(3)->_button->interactable());
    EXPECT_FALSE(LevelView(1)->_button->interactable());
    map->Unsubscribe();
    press(2);
    EXPECT_EQ(taps.size(), 3u);
}

}  // namespace
}  // namespace events_map::testing
