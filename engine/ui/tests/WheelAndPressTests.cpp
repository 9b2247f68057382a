/*
 * Checks what pointer events bring to the objects under the pointer. The wheel test queues scroll
 * input, steps a frame and reads both the scrolled content and the frame's wheel delta. The drag
 * test puts a PressProbe on an element and looks through the events it kept, first on an overlay
 * canvas and then on one with a camera.
 */
#include <limits>

#include "engine/core/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// Records the pointer data its handlers receive.
class PressProbe : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& data) override { Keep(data); }
    void OnDrag(PointerEventData& data) override { Keep(data); }
    void OnEndDrag(PointerEventData& data) override { Keep(data); }
    struct Seen {
        Vector2 press;
        PointerEventData::InputButton button;
        const Camera* camera;
    };
    std::vector<Seen> seen;

private:
    // Copies the values out of the event, so each entry keeps what was true at that moment.
    // Entries stay in order of arrival: begin, drags, end.
    void Keep(const PointerEventData& data) {
        seen.push_back({data.pressPosition, data.button, data.pressEventCamera.Get()});
    }
};

class WheelTest : public UiTest {};

TEST_F(WheelTest, TheWindowsWheelReachesTheScrollViewUnderThePointerForOneFrame) {
    Canvas* canvas = MakeCanvas();
    Image* view = ImageBox("View", canvas->gameObject(), {100, 100, 400, 400});
    auto* content = GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({400, 2000});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    driver.Step();
    // The step is read from the event system, so the expected offsets follow its setting. The
    // content can travel 1600, and 1.5 steps must fit into that.
    const float step = EventSystem::current()->wheelStep();

    InputFeed::PointerMove({300, 300});
    // A negative wheel delta scrolls towards the end, so y grows: -1 and -0.5 make -1.5 and move
    // the content by 1.5 steps.
    InputFeed::Scroll({0, -1});
    InputFeed::Scroll({0, -0.5f});  // notches of one frame add up
    driver.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 1.5f * step, 0.01f);
    EXPECT_EQ(Input::mouseScrollDelta().y, -1.5f);
    driver.Step();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0) << "a frame's wheel is that frame's only";
    EXPECT_NEAR(content->anchoredPosition().y, 1.5f * step, 0.01f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component discards the whole report: the -1 beside the NaN does not scroll either.
    InputFeed::Scroll({nan, -1});
    InputFeed::Scroll({0, std::numeric_limits<float>::infinity()});
    driver.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 1.5f * step, 0.01f) << "broken device reports are dropped";

    InputFeed::PointerMove({900, 1500});  // away from the view: nothing under the pointer scrolls
    InputFeed::Scroll({0, -1});
    driver.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 1.5f * step, 0.01f);
}

TEST_F(WheelTest, DragsCarryThePressPositionButtonAndPressCamera) {
    Canvas* overlay = MakeCanvas("Overlay");
    auto* probe =
        ImageBox("Target", overlay->gameObject(), {100, 100, 300, 300})->gameObject()->AddComponent<PressProbe>();
    driver.DragScreen({150, 150}, {350, 150}, 4);
    ASSERT_EQ(probe->seen.size(), 6u) << "begin, four drags, end";
    // The pointer travels on to x 350, but the press position stays at 150 in each event.
    for (const auto& seen : probe->seen) {
        EXPECT_TRUE(Near(seen.press, {150, 150}));
        EXPECT_EQ(seen.button, PointerEventData::InputButton::Left);
        EXPECT_EQ(seen.camera, nullptr) << "an overlay's world is the screen";
    }

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    overlay->SetRenderMode(RenderMode::ScreenSpaceCamera);
    overlay->SetWorldCamera(camera);
    driver.Step();
    // Drops the overlay's events, so that front() is the begin event of the second drag.
    probe->seen.clear();
    driver.DragScreen({200, 200}, {200, 380}, 3);
    ASSERT_FALSE(probe->seen.empty());
    EXPECT_EQ(probe->seen.front().camera, camera);
}

}  // namespace
}  // namespace engine::uitest
