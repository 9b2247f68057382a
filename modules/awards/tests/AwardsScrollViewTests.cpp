/*
 * Drives a ZellScrollRectV2 through flings, drags, wheel ticks and direct position changes, and
 * checks where its content comes to rest. ScrollViewTest takes over the list kit's viewport and
 * content, swaps the list for a bare scroll view, and gives the content a height of 3000. Input
 * arrives through the driver and InputFeed, or straight through the pointer handlers when a test
 * has to pick the button. Tests then step frames and read Offset, Velocity and the drag state.
 * Offsets are expected to stay between 0 and MaxOffset, and a test's steps build on the position
 * left by the ones before.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/awards/UI/Scroll/ZellScrollRectV2.hpp"
#include "modules/awards/tests/AwardsUiTestKit.hpp"

namespace awards::uitest {
namespace {

using engine::Vector2;

// Counts what a tab switcher would be handed.
class KitDragListener : public engine::UIBehaviour, public IAwardsDragListener {
public:
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
};

// A plain scroll view (no recycling) over the kit's viewport, with a content of a fixed height.
class ScrollViewTest : public ListTest {
protected:
    // The base SetUp goes first because it provides the list, viewport, content and driver used
    // here. DestroyImmediate removes the list at once, so it is gone before the new scroll view
    // takes over the same content.
    void SetUp() override {
        ListTest::SetUp();
        // The kit's list is replaced by the bare scroll view on the same viewport.
        engine::DestroyImmediate(list);
        // The pointer would otherwise refer to a destroyed object for the rest of the test.
        list = nullptr;
        view = viewport->gameObject()->AddComponent<ZellScrollRectV2>();
        view->SetContent(content);
        view->SetViewport(viewport);
        content->SetSizeDelta({0, 3000});
        // One frame passes with the new content size before a test body touches the view.
        driver.Step();
    }

    // The furthest scroll position: the content height less the part that the viewport already
    // shows.
    float MaxOffset() const { return 3000 - kView; }

    ZellScrollRectV2* view = nullptr;
};

// The speed is multiplied by 0.135 per second, whatever the frame count, until it drops below 1
// and becomes exactly 0.
TEST_F(ScrollViewTest, AFlingDecaysByTheDecelerationRatePerSecondAndSnapsToZero) {
    view->SetVelocity({0, 1000});
    driver.StepSeconds(1);
    EXPECT_NEAR(view->Velocity().y, 135, 0.5f) << "13.5 % is left after one second";
    // In numbers, 1000 x 0.865 / 2.0025 is about 432 units. Moving once per frame adds up steps
    // instead of the exact integral, hence the wide tolerance of 15.
    const float travelled = Offset();
    // The distance is the integral of the decaying speed, sampled per frame.
    EXPECT_NEAR(travelled, 1000 * (1 - 0.135f) / -std::log(0.135f), 15);
    float previous = view->Velocity().y;
    // The loop ends at the first zero speed, and 600 frames only bound it. Falling from 135 to 1
    // at this rate takes ln(135) / 2.0025, about 2.45 seconds.
    for (int frame = 0; frame < 600 && view->Velocity().y != 0; ++frame) {
        driver.Step();
        if (view->Velocity().y != 0) {
            EXPECT_GE(std::abs(view->Velocity().y), 1) << "below 1 unit a second it is zero";
            EXPECT_LT(view->Velocity().y, previous);
        }
        previous = view->Velocity().y;
    }
    EXPECT_EQ(view->Velocity().y, 0);
    // With the speed at zero the position has to hold, so five more frames must not change it by
    // even a rounding error.
    const float rest = Offset();
    driver.Step(5);
    EXPECT_EQ(Offset(), rest);

    // A frame of zero seconds has a decay factor of 0.135 to the power 0, which is 1, so both the
    // offset and the 500 must come back unchanged.
    view->SetVelocity({0, 500});
    engine::Engine::Frame(0);
    EXPECT_EQ(Offset(), rest) << "a frame of no time moves nothing";
    EXPECT_EQ(view->Velocity().y, 500) << "and keeps the velocity";
}

TEST_F(ScrollViewTest, FlingsStopExactlyAtEitherEnd) {
    struct Case {
        float velocity;
        float end;
    };
    // The cases share one view: the second starts at the end reached by the first, so it has the
    // full range to cross on its way back to 0.
    for (const Case& c : {Case{1e6f, MaxOffset()}, Case{-1e6f, 0}}) {
        view->SetVelocity({0, c.velocity});
        for (int frame = 0; frame < 90; ++frame) {
            driver.Step();
            // The bounds are checked after each frame and not just at the end, so an overshoot
            // that springs back would fail too.
            ASSERT_GE(Offset(), 0);
            ASSERT_LE(Offset(), MaxOffset());
        }
        EXPECT_FLOAT_EQ(Offset(), c.end) << c.velocity;
        view->StopMovement();
    }
}

TEST_F(ScrollViewTest, DragsFollowThePointerClampedAndLeaveAVelocity) {
    view->SetInertia(false);
    // Eight steps over 400 px are 50 px each. With the first one spent on the threshold, 7 x 50 =
    // 350 px reach the content.
    driver.DragScreen({500, 300}, {500, 700}, 8);
    EXPECT_FALSE(view->IsHorizontal);
    // The drag starts counting where the threshold was crossed (the first 50 px step).
    EXPECT_NEAR(Offset(), 350, 0.01f);
    EXPECT_EQ(view->Velocity().y, 0) << "no coasting without inertia";
    view->SetInertia(true);
    // The same gesture with inertia on must leave a speed behind, where the drag above left
    // exactly 0.
    driver.DragScreen({500, 300}, {500, 500}, 4);
    EXPECT_GT(view->Velocity().y, 100) << "the pointer's speed is kept for the coasting";
    view->StopMovement();
    // Each drag covers 940 px in four steps of 235, of which the last three count, about 705 px.
    // Repeating it pushes the content against its end.
    driver.DragScreen({500, 150}, {500, 1090}, 4);
    driver.DragScreen({500, 150}, {500, 1090}, 4);
    driver.DragScreen({500, 150}, {500, 1090}, 4);
    EXPECT_FLOAT_EQ(Offset(), MaxOffset()) << "no further than the end, and no bounce";
}

TEST_F(ScrollViewTest, AnExactlyDiagonalStartScrollsVertically) {
    // The begin-drag sees the first move, 100 by 100; the list follows the second.
    driver.DragScreen({400, 300}, {600, 500}, 2);
    // Both axes moved by 100, and the tie goes to the vertical side.
    EXPECT_FALSE(view->IsHorizontal);
    EXPECT_GT(Offset(), 90);
}

// Three rounds on one view: no parents set, then the strip and listener set, then both taken away
// again. The direction is settled when the drag begins and holds until it ends.
TEST_F(ScrollViewTest, AHorizontalStartGoesToTheParentsOrNowhereAndStopsVerticalCoasting) {
    // The page strip: a horizontal scroll view around the list.
    engine::GameObject* stripObject = engine::GameObject::Create("Pages", viewport->gameObject()->parent());
    auto* stripView = stripObject->AddComponent<engine::RectTransform>();
    stripView->SetSizeDelta({1000, 1000});
    auto* stripContent = engine::GameObject::Create("PagesContent", stripObject)->AddComponent<engine::RectTransform>();
    stripContent->SetSizeDelta({3000, 1000});
    auto* strip = stripObject->AddComponent<engine::ScrollRect>();
    strip->SetContent(stripContent);
    strip->SetViewport(stripView);
    strip->SetVertical(false);
    // Without inertia and without limits the strip moves only with the pointer, so its position
    // can be compared directly before and after a drag.
    strip->SetInertia(false);
    strip->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    auto* listener = stripObject->AddComponent<KitDragListener>();

    // No parents: nothing moves, whatever the drag does later.
    view->SetVelocity({0, 2000});
    driver.DragScreen({800, 600}, {300, 620}, 1);
    EXPECT_TRUE(view->IsHorizontal);
    // Read after the drag, since the content may still coast in frames before the drag is
    // recognised.
    const float coasted = Offset();
    driver.Step(10);
    EXPECT_EQ(Offset(), coasted) << "vertical coasting stopped by the horizontal drag";
    EXPECT_EQ(view->Velocity().y, 0);
    EXPECT_FLOAT_EQ(stripContent->anchoredPosition().x, 0);

    view->SetParentCompoments(strip, listener);
    EXPECT_TRUE(view->UseParentsComponents);
    // The pointer is moved by hand because the path bends. The first move is 100 sideways and 5
    // up, which decides for the parents; the last is 100 sideways and 200 up, and must not win the
    // drag back for the list.
    engine::InputFeed::PointerMove({800, 600});
    engine::InputFeed::PointerDown({800, 600});
    driver.Step();
    for (Vector2 at : {Vector2{700, 605}, Vector2{600, 700}, Vector2{500, 900}}) {
        engine::InputFeed::PointerMove(at);
        driver.Step();
    }
    engine::InputFeed::PointerUp({500, 900});
    driver.Step();
    EXPECT_EQ(Offset(), coasted) << "a drag that starts sideways never scrolls the list";
    EXPECT_LT(stripContent->anchoredPosition().x, -200) << "the pages moved";
    EXPECT_EQ(listener->begins, 1);
    // Three moves give three drags, so the move that begins the drag is also delivered as a drag.
    EXPECT_EQ(listener->drags, 3);
    EXPECT_EQ(listener->ends, 1);

    view->SetParentCompomentsNull();
    EXPECT_FALSE(view->UseParentsComponents);
    // The strip keeps its place from the round before, so the check is for no change, not for
    // zero.
    const float pages = stripContent->anchoredPosition().x;
    driver.DragScreen({800, 600}, {300, 620}, 3);
    EXPECT_EQ(stripContent->anchoredPosition().x, pages);
    EXPECT_EQ(listener->begins, 1);
}

// Calls the handlers directly, which lets the test set the button on each event.
TEST_F(ScrollViewTest, OnlyThePrimaryButtonStartsAndEndsAVerticalDrag) {
    engine::PointerEventData data;
    data.pressPosition = {500, 300};
    data.position = {500, 400};
    data.button = engine::PointerEventData::InputButton::Right;
    view->OnBeginDrag(data);
    EXPECT_FALSE(view->IsDragging());
    data.button = engine::PointerEventData::InputButton::Left;
    view->OnBeginDrag(data);
    ASSERT_TRUE(view->IsDragging());
    // Movement counts from the position at begin-drag, not from the press: 600 - 400 = 200, where
    // the press at 300 would give 300.
    data.position = {500, 600};
    view->OnDrag(data);
    EXPECT_NEAR(Offset(), 200, 0.01f);
    // A release of another button must leave the running drag alone.
    data.button = engine::PointerEventData::InputButton::Middle;
    view->OnEndDrag(data);
    EXPECT_TRUE(view->IsDragging());
    data.button = engine::PointerEventData::InputButton::Left;
    view->OnEndDrag(data);
    EXPECT_FALSE(view->IsDragging());
}

// The bounds are stretched to the view's height, which leaves no distance to scroll. Drag, wheel
// and fling are then tried in turn, and the offset must still be 0.
TEST_F(ScrollViewTest, ContentShorterThanTheViewCannotScrollAndRestsAtTheTop) {
    content->SetSizeDelta({0, 500});
    driver.Step();
    const ZellScrollRectV2::Box box = view->ContentBounds();
    // Extents are half sizes, so centre plus extent is the top edge and twice the extent is the
    // full height.
    EXPECT_NEAR(box.center.y + box.extents.y, kView, 0.01f) << "grown to the view's size below its top";
    EXPECT_NEAR(box.extents.y * 2, kView, 0.01f);
    driver.DragScreen({500, 300}, {500, 800}, 5);
    engine::InputFeed::PointerMove({500, 500});
    engine::InputFeed::Scroll({0, -4});
    driver.Step();
    view->SetVelocity({0, 3000});
    driver.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(ScrollViewTest, AWheelTickScrollsClampedAndTheLargerAxisDecides) {
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // The distance per notch is read from the event system, so the expected offsets follow its
    // setting.
    const float step = events->wheelStep();
    ASSERT_GT(step, 0);
    struct Case {
        Vector2 notches;
        float expected;
    };
    // The ticks run in order on one view, each from the offset left by the last. Negative y and
    // positive x both scroll forward, and the axis with the larger magnitude is used alone: {3,
    // -1} moves 3 steps, not 4 or 1.
    const std::vector<Case> cases = {
        {{0, -1}, step},             // towards the user: later rows
        {{0, 1}, 0},                 // back
        {{0, 1}, 0},                 // already at the top
        {{-2, 1}, 0},                // sideways dominates: it moves by x
        {{3, -1}, 3 * step},         // x decides again
        {{0, -1000}, 3000 - kView},  // far past the end
        {{0.25f, 0}, 3000 - kView},  // a touchpad's fraction, still clamped
    };
    for (const Case& c : cases) {
        // The pointer is placed over the view before each tick, as the wheel acts on what lies
        // under it.
        engine::InputFeed::PointerMove({500, 500});
        engine::InputFeed::Scroll(c.notches);
        driver.Step();
        EXPECT_NEAR(Offset(), c.expected, 0.01f) << c.notches.x << ", " << c.notches.y;
    }
    // From the end, two notches back at half sensitivity make 2 x 0.5 = 1 step.
    view->SetScrollSensitivity(0.5f);
    engine::InputFeed::PointerMove({500, 500});
    engine::InputFeed::Scroll({0, 2});
    driver.Step();
    EXPECT_NEAR(Offset(), 3000 - kView - step, 0.01f);
}

// Each actual change of position raises one event carrying ScrollIndex. Setting the position
// already held raises none.
TEST_F(ScrollViewTest, EveryMoveRaisesThePositionEventWithTheIndexAndNoMoveRaisesNothing) {
    view->ScrollIndex = 2;
    std::vector<std::int32_t> raised;
    view->ContentPositionUpdate.Add([&](std::int32_t index) { raised.push_back(index); });
    // The x of 999 is dropped and only y = 120 is applied, which is why the {0, 120} below counts
    // as no move.
    view->SetContentAnchoredPosition({999, 120});
    EXPECT_EQ(raised, std::vector<std::int32_t>{2});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "never horizontal";
    view->SetContentAnchoredPosition({0, 120});
    EXPECT_EQ(raised.size(), 1u);
    driver.Step(3);
    EXPECT_EQ(raised.size(), 1u) << "nothing left to settle";
}

}  // namespace
}  // namespace awards::uitest
