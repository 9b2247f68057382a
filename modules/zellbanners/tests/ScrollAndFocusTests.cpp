#include <gtest/gtest.h>

#include "modules/zellbanners/tests/CarouselFixture.hpp"

namespace zellbannerstest {
namespace {

class Scrolling : public CarouselFixture {
protected:
    // `count` banners shown at once, processing on.
    std::vector<std::shared_ptr<Adapter>> Row(int count) {
        std::vector<std::shared_ptr<Adapter>> row;
        for (int i = 0; i < count; ++i) row.push_back(Banner("b" + std::to_string(i), i));
        for (const auto& a : row) a->Show(false, nullptr);
        Start(false);
        Step(1);
        return row;
    }
    // A drag of the content by `dx` units, released without speed.
    void Drag(float dx) {
        engine::PointerEventData data;
        data.pressPosition = {0, 0};
        data.position = {0, 0};
        scroller->OnInitializePotentialDrag(data);
        data.position = {dx, 0};
        scroller->OnBeginDrag(data);
        scroller->OnDrag(data);
        EXPECT_TRUE(scroller->IsDragging());
        scroller->OnEndDrag(data);
    }
};

TEST_F(Scrolling, AReleaseCentresTheNearestBannerOrGap) {
    struct Case {
        const char* name;
        int reference;
        float preferred;
        float drag;
        float settled;
    };
    const std::vector<Case> cases = {
        // Padding 22, centres 72 + 108 i; the middle at 330 is nearest banner 2 (288).
        {"three referenced: the nearest banner", 3, 100, -150, 180 - 288},
        // Padding 26, gaps 180 + 158 i; the middle at 330 is nearest the gap at 338.
        {"two referenced: the nearest gap", 2, 150, -150, 180 - 338},
        {"two referenced, a short drag back to the first gap", 2, 150, -20, 180 - 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Fixed(c.reference, c.preferred));
        Row(6);
        Drag(c.drag);
        EXPECT_FLOAT_EQ(Offset(), c.drag) << "the content followed the finger";
        EXPECT_TRUE(scroller->IsScrolling());
        Step(1.2f);
        EXPECT_NEAR(Offset(), c.settled, 0.5f);
        EXPECT_FALSE(scroller->IsScrolling());
        engine::DestroyImmediate(area);
    }
}

TEST_F(Scrolling, EdgeSnappingTakesTheRightEdgeOnATie) {
    Build(Fixed(2, 150), 360, true);
    Row(4);
    // Edges at 26 + 158 i and 176 + 158 i: banner 1's left edge 26 from the viewport's left,
    // banner 2's right edge 26 from its right.
    content->SetAnchoredPosition({-158, 0});
    scroller->DoSnap();
    Step(1.2f);
    EXPECT_NEAR(Offset(), 180 - (492 + 16 - 180), 0.5f) << "banner 2's right edge two spacings from the right";
}

TEST_F(Scrolling, AReleaseInTheOvershootOrWhileDisabledDoesNotSnap) {
    Build(Fixed(2, 150));
    Row(6);
    Drag(40);
    EXPECT_FALSE(scroller->Sequence()) << "past the start: the view springs back by itself";
    Step(1);
    EXPECT_NEAR(Offset(), 0, 1);
    manager->StopProcessing();
    EXPECT_FLOAT_EQ(scroller->FocusOnBanner(4), 0);
    EXPECT_FLOAT_EQ(scroller->DoSnap(), 0);
    Step(0.5f);
    EXPECT_NEAR(Offset(), 0, 1);
}

TEST_F(Scrolling, FocusesAreBoundedAndAVisibleBannerStaysPut) {
    Build(Fixed(2, 150));
    Row(8);
    // 1320 wide; from the start to the far end at one unit a second would take ages.
    EXPECT_FLOAT_EQ(scroller->GetExpectedScrollDuration(5000, 1), 1);
    const float expected = scroller->FocusOnPosition(5000, false, nullptr, 1);
    EXPECT_FLOAT_EQ(expected, 1);
    Step(1.05f);
    EXPECT_NEAR(Offset(), 360 - scroller->ContentWidth(), 0.5f) << "measured to the clamped end";

    scroller->FocusOnBanner(0, true);
    ASSERT_NEAR(Offset(), 0, 0.01f);
    // Banner 0 spans 26..176: on screen with a spacing to spare.
    EXPECT_TRUE(scroller->IsBannerOnScreen(0));
    EXPECT_FLOAT_EQ(scroller->ScrollToBanner(0), 0);
    EXPECT_FALSE(scroller->Sequence());
    EXPECT_FALSE(scroller->IsBannerOnScreen(2));
    EXPECT_GT(scroller->ScrollToBanner(2), 0);
}

TEST_F(Scrolling, ABannerHalfInTheViewportHasTheFocusAndOneOfNoAreaNever) {
    Build(Fixed(2, 150));
    auto row = Row(4);
    EXPECT_TRUE(row[0]->IsFocus());
    EXPECT_TRUE(row[1]->IsFocus());
    EXPECT_FALSE(row[2]->IsFocus());
    struct Case {
        float offset;
        bool focused;
    };
    // Banner 0 spans 26..176: shifted by 101 exactly half of it is left.
    for (const Case c : {Case{-101, true}, Case{-102, false}, Case{-10, true}}) {
        SCOPED_TRACE(c.offset);
        content->SetAnchoredPosition({c.offset, 0});
        engine::Engine::Frame(0.01f);
        EXPECT_EQ(row[0]->IsFocus(), c.focused);
    }
    // Hidden banners lose the focus.
    content->SetAnchoredPosition({0, 0});
    row[0]->Hide(false, nullptr);
    engine::Engine::Frame(0.01f);
    EXPECT_FALSE(row[0]->IsFocus());

    engine::DestroyImmediate(area);
    Build(Fixed(2, 0));
    auto flat = Row(2);
    engine::Engine::Frame(0.01f);
    EXPECT_FALSE(flat[0]->IsFocus()) << "no area, no focus";
}

TEST_F(Scrolling, TheFocusStepMeasuresOnlyWhatMoved) {
    Build(Fixed(2, 150));
    // Wider than the viewport, so the small moves below stay inside the scroll bounds.
    auto row = Row(4);
    auto* banner = row[0]->ContentParent();
    engine::Engine::Frame(0.01f);
    EXPECT_FALSE(banner->hasChanged()) << "the step cleared the flag it read";
    content->SetAnchoredPosition({-5, 0});
    EXPECT_TRUE(banner->hasChanged()) << "a parent moved";
    engine::Engine::Frame(0.01f);
    EXPECT_FALSE(banner->hasChanged());
    // A focus taken by hand stays until the banner moves again.
    row[0]->SetIsFocus(false);
    engine::Engine::Frame(0.01f);
    EXPECT_FALSE(row[0]->IsFocus());
    content->SetAnchoredPosition({-6, 0});
    engine::Engine::Frame(0.01f);
    EXPECT_TRUE(row[0]->IsFocus());
    // A destroyed viewport stops the step.
    engine::DestroyImmediate(area);
    engine::Engine::Frame(0.01f);
}

}  // namespace
}  // namespace zellbannerstest
