/*
 * Drives the horizontal strip of level groups through a real panel built from the UI templates and
 * checks what a player would see: which items are placed, where the strip stands, how full a ring
 * is and how large a gift is. Each test builds a panel, gives it records through Configure, moves
 * it or starts an animation, and lets simulated time pass with Step and Run. The expected
 * positions come from one layout rule: the first and the last group can both be centred, so the
 * content is one viewport plus (count - 1) item widths. Animation checks sample the state between
 * the planned step boundaries, so the order of the steps is tested without fixing their easing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"

namespace event_preparation::uitest {
namespace {

using State = EventPreparationLevelState;
// Both the template's real width and the width the panel computes with. The tables rely on it: in
// a viewport of 1000 the first item is centred with its left edge at (1000 - 200) / 2 = 400.
constexpr float kItemWidth = 200;

// One record per group: finished ones before `current`, locked ones after.
EventPreparationLevelsData Groups(int count, int current, float progress = 0.5f) {
    // Groups(3, 1) gives Completed, Current, Locked, with fills of 1, `progress` and 0. A
    // `current` equal to `count` makes all of them Completed, and a count of 0 gives an empty
    // list.
    EventPreparationLevelsData data;
    for (int i = 0; i < count; ++i) {
        const State state = i < current ? State::Completed : i == current ? State::Current : State::Locked;
        // The records are shared and const, so a test that wants a different record has to put a
        // new one into the list and cannot edit one the panel may already hold.
        data.push_back(std::make_shared<const EventPreparationLevelData>(i, state, i == current ? 1 : 0, 2,
                                                                         i == current ? "1/2" : "",
                                                                         i < current    ? 1.0f
                                                                         : i == current ? progress
                                                                                        : 0));
    }
    return data;
}

class PreparationLevelsPanel : public PreparationUiTest {
protected:
    // Replaces the panel's item template and its width together. They must agree, because the
    // panel lays items out by `_templateWidth` while the factory makes the items that fill those
    // places. Call it before Configure, which is what places the items.
    EventPreparationLevelsPanel* Build(float width) {
        auto* panel = EventPreparationUiTemplates::BuildLevelsPanel(Box("Screen", {width, 400})->gameObject(), 260);
        panel->_templateWidth = kItemWidth;
        panel->_template = [](engine::GameObject* p) {
            return EventPreparationUiTemplates::BuildLevelItem(p, kItemWidth, 220);
        };
        return panel;
    }
    float ScrollX(EventPreparationLevelsPanel* panel) { return panel->ScrollRect->horizontalNormalizedPosition(); }
    float ContentWidth(EventPreparationLevelsPanel* panel) { return panel->_contentTransform->sizeDelta().x; }
    // GetItem returns null for an index with no placed item, and neither this helper nor Gift
    // checks for it. Use them for indices inside the viewport.
    float Ring(EventPreparationLevelsPanel* panel, int index) {
        return panel->GetItem(index)->_radialProgressBar->Progress();
    }
    float Gift(EventPreparationLevelsPanel* panel, int index) {
        return panel->GetItem(index)->GiftBox()->transform()->localScale().x;
    }
};

TEST_F(PreparationLevelsPanel, EdgeCasesOfTheStrip) {
    // `placed` is the number of live items right after Configure, with the strip at its left end;
    // `contentWidth` follows viewport + (count - 1) * 200.
    struct Case {
        const char* what;
        float viewport;
        int count;
        std::size_t placed;
        float contentWidth;
    };
    // The empty list gives 1000 - 200 = 800 and a single group 1000, which leaves nothing to
    // scroll. With 60 groups the left edges start at 400, 600, 800 and 1000, and the one at 1000
    // still counts, hence 4 placed. A viewport of 0 places nothing, yet its content is 800 wide.
    const Case cases[] = {
        {"empty list", 1000, 0, 0, 800},
        {"one group fits the viewport", 1000, 1, 1, 1000},
        // Items whose left edge reaches the viewport's right edge count as shown.
        {"a long strip places what the viewport shows", 1000, 60, 4, 800 + 60 * kItemWidth},
        {"viewport of width 0", 0, 5, 0, 5 * kItemWidth - kItemWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(1080, 1920, false);
        auto* panel = Build(c.viewport);
        panel->Configure(7, Groups(c.count, 0), true, {}, true);
        EXPECT_EQ(panel->PlacedItemsCount(), c.placed);
        EXPECT_NEAR(ContentWidth(panel), c.contentWidth, 0.01f);
        // With nothing placed there is no left index, so -1 is expected both for an empty list and
        // for five groups in a viewport of width 0.
        EXPECT_EQ(panel->CurrentLeftIndex(), c.placed ? 0 : -1);
        // Centring never divides 0 by 0.
        EXPECT_TRUE(std::isfinite(panel->GetNormalizedPosForIndex(0)));
        // A position is index / (count - 1), which for one group would be 0 / 0. A NaN written to
        // the scroll rect here would spread into the layout, so the stored value is checked as
        // well as the computed one.
        panel->ForceScrollToIndex(0);
        EXPECT_TRUE(std::isfinite(ScrollX(panel)));
    }
    // A width arriving with the turn places the items.
    auto* panel = Build(0);
    panel->Configure(7, Groups(5, 0), false, {}, true);
    // The size is set two parents above the viewport, and the viewport takes its width from there.
    // The strip is laid out again by OnOrientationChanged. The 4 placed items match a panel built
    // at 1000: the fifth starts at 1200, outside the view.
    panel->_viewportTransform->parent()->parent()->GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 400});
    panel->OnOrientationChanged();
    EXPECT_EQ(panel->PlacedItemsCount(), 4u);
}

// With ten groups the scroll range is 9 * 200 = 1800, so index 3 sits at 600 / 1800 = 3/9 and
// index 9 at exactly 1.
TEST_F(PreparationLevelsPanel, CentringTheCurrentGroupAndScrollingToIt) {
    auto* panel = Build(1000);
    panel->Configure(7, Groups(10, 4), true, {}, true);
    EXPECT_NEAR(panel->GetNormalizedPosForIndex(9), 1, 1e-5f);
    EXPECT_NEAR(panel->GetNormalizedPosForIndex(3), 3.0f / 9, 1e-5f);
    panel->ForceScrollToIndex(3);
    EXPECT_NEAR(ScrollX(panel), 3.0f / 9, 1e-4f);
    // No frame passes between the jump and this check, so ForceScrollToIndex has to place the
    // items itself.
    EXPECT_NE(panel->GetItem(3), nullptr);
    // Index 3 is already centred, so there is no distance to animate; index 4 is placed and one
    // item width away.
    EXPECT_FALSE(panel->CanAnimateScrollToIndex(3));
    EXPECT_TRUE(panel->CanAnimateScrollToIndex(4));
    panel->RunScrollToAnimation(4, 0.4f);
    // Halfway through the 0.4 s the strip must be strictly between the two positions. The exact
    // value is left open, as it depends on the easing.
    Run(0.2f);
    EXPECT_GT(ScrollX(panel), 3.0f / 9);
    EXPECT_LT(ScrollX(panel), 4.0f / 9);
    Run(0.25f);
    EXPECT_NEAR(ScrollX(panel), 4.0f / 9, 1e-4f);
    // Towards an index with no item placed nothing moves.
    panel->RunScrollToAnimation(9, 0.4f);
    // Centred on 4, the view covers 800 to 1800 of the content, while item 9 starts at 400 + 9 *
    // 200 = 2200. The target is a valid index, but without a placed item the call has no effect.
    Run(0.5f);
    EXPECT_NEAR(ScrollX(panel), 4.0f / 9, 1e-4f);
}

// The steps run one after another: 0.6 s scroll, 0.4 s fill, 0.3 s gift, 1.3 s in all. The samples
// fall at 0.5, 0.8, 1.1 and 1.35 s, one inside each step and one after the end.
TEST_F(PreparationLevelsPanel, TheStartAnimationScrollsThenFillsThenPopsTheGift) {
    auto* panel = Build(1000);
    panel->Configure(7, Groups(10, 4, 0.5f), false, {}, true);
    panel->ForceScrollToIndex(3);
    Step();  // the items' first frame
    // The gifts start hidden, so a later scale above 0 can come only from the animation.
    panel->SetGiftScale(0);
    int done = 0;
    panel->RunStartAnimation(4, [&] { ++done; });
    Step();
    EXPECT_FALSE(panel->ScrollRect->enabled()) << "no dragging while it plays";
    // One frame has already been spent by the Step above, so this brings the elapsed time to 0.5
    // s.
    Run(0.5f - 1.0f / 60);
    EXPECT_LT(ScrollX(panel), 4.0f / 9) << "scrolling (0.6 s)";
    // The record says 0.5, but the ring is held at 0 until the scroll ends, so that the fill is
    // seen from its beginning.
    EXPECT_EQ(Ring(panel, 4), 0);
    Run(0.3f);
    EXPECT_GT(Ring(panel, 4), 0) << "the ring fills (0.4 s)";
    EXPECT_LT(Ring(panel, 4), 0.5f);
    EXPECT_EQ(Gift(panel, 4), 0);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Ring(panel, 4), 0.5f);
    EXPECT_GT(Gift(panel, 4), 0) << "the gift pops (0.3 s)";
    EXPECT_EQ(done, 0);
    Run(0.25f);
    EXPECT_EQ(done, 1);
    // Item 3 is not the animated one. It was scaled to 0 along with the others and has to be
    // brought back too.
    EXPECT_EQ(Gift(panel, 3), 1) << "every placed gift ends at scale 1";
    EXPECT_TRUE(panel->ScrollRect->enabled());
    EXPECT_NEAR(ScrollX(panel), 4.0f / 9, 1e-4f);
}

TEST_F(PreparationLevelsPanel, StartAnimationEdgeCases) {
    // `scrolledTo` is where the strip stands beforehand and `animated` the index given to
    // RunStartAnimation; they differ only in the row whose index has no placed item.
    struct Case {
        const char* what;
        int count, current, scrolledTo, animated;
        float progress;
        float length;  // seconds until the callback; 0: before returning
    };
    // A skipped step takes no time: without the scroll 0.4 + 0.3 = 0.7 s remain, and without the
    // fill as well just the 0.3 s of the gift.
    const Case cases[] = {
        {"one group: no scroll step", 1, 0, 0, 0, 0.5f, 0.7f},
        {"already centred within 0.001: no scroll step", 10, 4, 4, 4, 0.5f, 0.7f},
        {"ring at 0.01 or less: no fill step", 10, 4, 4, 4, 0.01f, 0.3f},
        {"no item at the index: called at once", 60, 4, 4, 30, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(1080, 1920, false);
        auto* panel = Build(1000);
        panel->Configure(7, Groups(c.count, c.current, c.progress), false, {}, true);
        panel->ForceScrollToIndex(c.scrolledTo);
        Step();
        const float before = ScrollX(panel);
        int done = 0;
        panel->RunStartAnimation(c.animated, [&] { ++done; });
        // The callback must already have run when RunStartAnimation returns. Whoever waits for it
        // would otherwise wait for an animation that does not exist.
        if (c.length == 0) {
            EXPECT_EQ(done, 1);
            continue;
        }
        // The end is bracketed by 0.05 s on each side: for 0.7 s the callback is absent at 0.65
        // and has run once at 0.75.
        Run(c.length - 0.05f);
        EXPECT_EQ(done, 0);
        Run(0.1f);
        EXPECT_EQ(done, 1);
        // Compared exactly, because even writing the same target again could change the last bits
        // of the float.
        EXPECT_EQ(ScrollX(panel), before) << "the scroll position is not set";
        if (c.progress <= 0.01f) { EXPECT_EQ(Ring(panel, c.animated), 0) << "the ring does not change"; }
    }
}

// The stop comes at 0.3 s, in the middle of the scroll, with the fill and the gift not begun.
// StopAnimations has to bring all of them to their end state and run the callback once, before it
// returns; no frame passes before the checks.
TEST_F(PreparationLevelsPanel, StoppingMidAnimationStillCompletesIt) {
    auto* panel = Build(1000);
    panel->Configure(7, Groups(10, 4), false, {}, true);
    panel->ForceScrollToIndex(3);
    Step();
    panel->SetGiftScale(0);
    int done = 0;
    panel->RunStartAnimation(4, [&] { ++done; });
    Run(0.3f);
    panel->StopAnimations();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Gift(panel, 4), 1);
    EXPECT_TRUE(panel->ScrollRect->enabled());
    EXPECT_NEAR(ScrollX(panel), 4.0f / 9, 1e-4f) << "it lands on its target";
    EXPECT_FALSE(panel->IsAnimating());
}

TEST_F(PreparationLevelsPanel, ItemsShowTheirStatesAndCrossFadeToNewOnes) {
    auto* panel = Build(1000);
    panel->Configure(7, Groups(3, 1), true, {}, true);
    Step();
    EventPreparationLevelItem* item = panel->GetItem(1);
    ASSERT_NE(item, nullptr);
    // A missing child is reported as a failure of its own, since a bare false would satisfy the
    // checks that expect a look to be hidden.
    auto shown = [&](const char* name) {
        for (std::size_t i = 0; i < item->gameObject()->childCount(); ++i)
            if (item->gameObject()->GetChild(i)->name() == name) return item->gameObject()->GetChild(i)->activeSelf();
        ADD_FAILURE() << "no " << name;
        return false;
    };
    EXPECT_TRUE(shown("Current"));
    EXPECT_FALSE(shown("Locked"));
    EXPECT_EQ(item->_number->text(), "1/2");
    EXPECT_FLOAT_EQ(item->_radialProgressBar->Progress(), 0.5f);

    // Won: the CompletedLast look keeps the Completed disc it shares.
    EventPreparationLevelsData won = Groups(3, 3);
    won[1] = std::make_shared<const EventPreparationLevelData>(1, State::CompletedLast, 2, 2, "", 1);
    // `item` was fetched before this call and is used after it, so this second Configure and the
    // update that follows must leave the same object at index 1.
    panel->Configure(7, Groups(3, 1), false, {}, false);
    panel->UpdateLevelsDataWithAnimation(won);
    EXPECT_TRUE(item->IsAnimating());
    // Long enough for the cross-fade to end; the old look is then inactive and not merely
    // transparent.
    Run(0.45f);
    EXPECT_FALSE(item->IsAnimating());
    EXPECT_TRUE(shown("CompletedLast"));
    EXPECT_TRUE(shown("Completed"));
    EXPECT_FALSE(shown("Current"));
    EXPECT_FLOAT_EQ(item->_radialProgressBar->Progress(), 1);

    // A new record in the same state changes only the label until the next redraw.
    auto relabelled = won;
    relabelled[1] = std::make_shared<const EventPreparationLevelData>(1, State::CompletedLast, 2, 2, "done", 1);
    panel->UpdateLevelsDataWithAnimation(relabelled);
    // The state is unchanged, so no fade starts, and the new label is there without a frame
    // passing.
    EXPECT_FALSE(item->IsAnimating());
    EXPECT_EQ(item->_number->text(), "done");
}

TEST_F(PreparationLevelsPanel, RingLimits) {
    auto* panel = Build(1000);
    panel->Configure(7, Groups(3, 1), true, {}, true);
    Step();
    RadialProgressBar* ring = panel->GetItem(1)->_radialProgressBar.Get();
    struct Case {
        float value, shown;
    };
    // A value close to full is held at 0.975 so that a gap stays visible, while 1 and values
    // within a small tolerance of it, such as 0.99995, are shown as given. In degrees, 0.98 turns
    // the dot by 360 * 0.975 = 351.
    for (const Case c : {Case{0.98f, 0.975f}, Case{1, 1}, Case{0.99995f, 0.99995f}, Case{0.5f, 0.5f}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        ring->SetProgress(c.value);
        EXPECT_FLOAT_EQ(ring->Progress(), c.shown);
        // The moving dot turns clockwise from the start by the shown fill.
        EXPECT_NEAR(ring->_dotDynamic->transform()->localRotationZ(), ring->StartAngle() - 360 * c.shown, 1e-3f);
    }
    // The other dot marks the start of the ring and must not have moved after all those values.
    EXPECT_EQ(ring->_dotStatic->transform()->localRotationZ(), ring->StartAngle());
}

TEST_F(PreparationLevelsPanel, ScrollingSixtyGroupsReusesPooledItemsWithTheirClicks) {
    auto* panel = Build(1000);
    std::vector<int> clicked;
    panel->Configure(
        7, Groups(60, 30), false, [&](EventPreparationLevelItem* item) { clicked.push_back(item->Position); }, true);
    Step();
    std::size_t mostPlaced = 0;
    // The range is 59 * 200 = 11800, so one step moves the strip by 59, less than an item. Every
    // item therefore passes through the view, and the last step reaches exactly 1.
    for (int step = 0; step <= 200; ++step) {
        panel->ScrollRect->SetHorizontalNormalizedPosition(static_cast<float>(step) / 200);
        mostPlaced = std::max(mostPlaced, panel->PlacedItemsCount());
        // 1000 / 200 + 1 = 6: five full widths and one more for items cut by the edges.
        ASSERT_LE(panel->PlacedItemsCount(), 1000 / kItemWidth + 1);
    }
    EXPECT_LE(panel->CreatedItemsCount(), mostPlaced + 1) << "live items never exceed the viewport plus the pool";
    // An item that leaves the view goes to the pool; if one were lost or destroyed, the two counts
    // would no longer add up to the created ones.
    EXPECT_EQ(panel->CreatedItemsCount(), panel->PlacedItemsCount() + panel->PooledItemsCount());
    // Every placed item, reused or not, still answers its click with its place.
    panel->ForceScrollToIndex(59);
    // The handler records `Position`, so a reused item that kept its former place would report the
    // wrong group here.
    panel->GetItem(59)->Button()->onClick.Raise();
    panel->ForceScrollToIndex(0);
    panel->GetItem(0)->Button()->onClick.Raise();
    EXPECT_EQ(clicked, (std::vector<int>{59, 0}));
    panel->SetItemsInteractable(false);
    EXPECT_FALSE(panel->GetItem(0)->Button()->interactable());
}

}  // namespace
}  // namespace event_preparation::uitest
