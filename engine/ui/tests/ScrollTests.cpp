/*
 * Drives scroll views with simulated drags and checks where their content ends up. MakeView builds
 * a masked view with its content pinned to the top left corner; a test then picks axes and
 * movement type, steps a frame, drags and reads the content's anchored position. Gate sits on the
 * same object as a view and decides which pointer events reach it, for the mode in which the view
 * leaves its events to a controller.
 */
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

class ScrollTest : public UiTest {
protected:
    // A 400x400 view at (100, 100) whose content is `content` tall (and wide), pinned to the top.
    ScrollRect* MakeView(GameObject* parent, const std::string& name, Vector2 content, Rect at = {100, 100, 400, 400}) {
        Image* view = ImageBox(name, parent, at);
        view->gameObject()->AddComponent<RectMask>();
        auto* rt = GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
        // With anchors and pivot at the top left corner, the anchored position is the content's
        // offset from the view's top left: (0, 0) at the start, y growing as a list scrolls
        // towards its end, x falling as a strip moves left.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(content);
        rt->gameObject()->AddComponent<Image>();  // something to grab
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(rt);
        return scroll;
    }
};

TEST_F(ScrollTest, ClampedViewsStopAtTheirEnds) {
    Canvas* canvas = MakeCanvas();
    ScrollRect* scroll = MakeView(canvas->gameObject(), "List", {400, 1000});
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content rests where the drag left it, so exact offsets can be checked.
    scroll->SetInertia(false);
    driver.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";

    // Content of 1000 in a view of 400 can travel 600. An offset of 300 is half of that, and the
    // normalized position runs from 1 at the top to 0 at the bottom.
    driver.DragScreen({300, 200}, {300, 500}, 5);  // drag up by 300: content moves up
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 300, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.01f);
    // From 300, a drag of 700 asks for 1000 and is cut to 600.
    driver.DragScreen({300, 200}, {300, 900}, 5);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 600, 0.5f) << "no further than the bottom end";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.01f);

    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.5f) << "set positions are clamped too";
}

TEST_F(ScrollTest, ElasticViewsSpringBackAndInertiaSlowsDown) {
    Canvas* canvas = MakeCanvas();
    ScrollRect* scroll = MakeView(canvas->gameObject(), "List", {400, 4000});
    // Movement type and inertia keep their defaults, on which the spring and the flick below
    // depend.
    scroll->SetHorizontal(false);
    driver.Step();

    // Pulled down past the top: it stretches less than the finger moved, then settles back.
    driver.DragScreen({300, 400}, {300, 200}, 4);
    const float stretched = scroll->content()->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    driver.StepSeconds(1);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 1);

    // A flick keeps going after the release and slows down by the deceleration rate.
    int changes = 0;
    scroll->onValueChanged.Add([&](Vector2) { ++changes; });
    driver.DragScreen({300, 150}, {300, 450}, 3);
    // Position and velocity are read before the next frame, because that frame already moves the
    // content on.
    const float released = scroll->content()->anchoredPosition().y;
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000);
    driver.Step();
    const float after = scroll->content()->anchoredPosition().y;
    EXPECT_GT(after, released);
    driver.StepSeconds(1);
    EXPECT_LT(scroll->velocity().y, speed * 0.2f);
    EXPECT_GT(changes, 3);
    scroll->StopMovement();
    const float stopped = scroll->content()->anchoredPosition().y;
    driver.Step();
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, stopped);
}

TEST_F(ScrollTest, AHorizontalDragInsideAVerticalListMovesTheOuterStrip) {
    Canvas* canvas = MakeCanvas();
    ScrollRect* pages = MakeView(canvas->gameObject(), "Pages", {2000, 600}, {0, 0, 1000, 600});
    pages->SetVertical(false);
    pages->SetMovementType(ScrollRect::MovementType::Clamped);
    pages->SetInertia(false);
    // The list covers 100 to 500 on both screen axes, so a drag from (300, 300) starts inside both
    // views and its direction decides which one moves.
    ScrollRect* list = MakeView(pages->content()->gameObject(), "List", {400, 2000}, {100, 100, 400, 400});
    list->SetHorizontal(false);
    list->SetMovementType(ScrollRect::MovementType::Clamped);
    list->SetInertia(false);
    driver.Step();

    driver.DragScreen({300, 300}, {100, 310}, 5);
    EXPECT_NEAR(pages->content()->anchoredPosition().x, -200, 0.5f) << "the outer strip took the sideways drag";
    EXPECT_NEAR(list->content()->anchoredPosition().y, 0, 0.5f) << "the list did not move";

    // The strip has moved by -200, so the list now spans x from -100 to 300 and a press at x 150
    // still lands on it. The drag goes 10 sideways and 200 up, so the list takes it.
    driver.DragScreen({150, 200}, {160, 400}, 5);
    EXPECT_NEAR(list->content()->anchoredPosition().y, 200, 0.5f) << "an upward drag scrolls the list";
    EXPECT_NEAR(pages->content()->anchoredPosition().x, -200, 0.5f);
}

// Takes the view's drag and wheel events and passes on only what it lets through.
class Gate final : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect* view = nullptr;
    bool open = true;
    int seen = 0;
    void OnBeginDrag(PointerEventData& data) override { Pass(data, &ScrollRect::ProcessBeginDrag); }
    void OnDrag(PointerEventData& data) override { Pass(data, &ScrollRect::ProcessDrag); }
    void OnEndDrag(PointerEventData& data) override { Pass(data, &ScrollRect::ProcessEndDrag); }
    void OnScroll(PointerEventData& data) override { Pass(data, &ScrollRect::ProcessScroll); }

private:
    // Counts an event even when the gate is closed, so a test can tell that events arrived and
    // were held back. The view must be set before an event comes through an open gate, as the call
    // goes straight through the pointer.
    void Pass(PointerEventData& data, void (ScrollRect::*step)(PointerEventData&)) {
        ++seen;
        if (open) (view->*step)(data);
    }
};

TEST_F(ScrollTest, AForwardingViewMovesOnlyByWhatItsControllerPassesOn) {
    Canvas* canvas = MakeCanvas();
    ScrollRect* strip = MakeView(canvas->gameObject(), "Strip", {2000, 400});
    strip->SetVertical(false);
    strip->SetMovementType(ScrollRect::MovementType::Clamped);
    strip->SetInertia(false);
    strip->SetForwardsEvents(true);
    auto* gate = strip->gameObject()->AddComponent<Gate>();
    gate->view = strip;
    driver.Step();

    gate->open = false;
    driver.DragScreen({400, 300}, {200, 300}, 5);
    EXPECT_GT(gate->seen, 2);
    EXPECT_NEAR(strip->content()->anchoredPosition().x, 0, 0.01f) << "the view ignores the events sent to it";

    gate->open = true;
    driver.DragScreen({400, 300}, {200, 300}, 5);
    EXPECT_NEAR(strip->content()->anchoredPosition().x, -200, 0.5f) << "what the controller passes on moves it";

    strip->SetForwardsEvents(false);
    gate->open = false;
    // The gate is closed, so the further 100 can come only from the view's own handling: -200
    // becomes -300.
    driver.DragScreen({400, 300}, {300, 300}, 5);
    EXPECT_NEAR(strip->content()->anchoredPosition().x, -300, 0.5f) << "without forwarding it takes them itself";
}

}  // namespace
}  // namespace engine::uitest
