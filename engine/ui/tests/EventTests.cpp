/*
 * Drives simulated clicks, drags, pointer moves and touches into small UI trees and checks which
 * handlers hear about them. A test places boxes that carry a Probe, sends input through the
 * fixture's driver or straight into the event system, then reads the journal. The probes write to
 * one list owned by the fixture, so the order of events across objects can be checked as well as
 * their number. Tests that act in several stages clear the list between them, so that a count
 * covers the latest stage.
 */
#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// Writes every pointer event it gets as "name:Event" into a shared journal.
class Probe : public UIBehaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler,
              public ICancelHandler {
public:
    explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData& data) override {
        Note("Click");
        lastClickCount = data.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    void OnCancel() override { Note("Cancel"); }
    // Stays 0 until a first click arrives, then holds the count that came with the latest one.
    int lastClickCount = 0;

private:
    // Two probes on one object write identical entries, because the prefix is the object's name.
    void Note(const char* what) { journal_.push_back(name() + ":" + what); }
    std::vector<std::string>& journal_;
};

class EventTest : public UiTest {
protected:
    // The probe goes on the same object as the image, so a hit on the image's rectangle is
    // journalled under the box's name.
    Probe* ProbeBox(const std::string& name, GameObject* parent, Rect at) {
        Image* image = ImageBox(name, parent, at);
        return image->gameObject()->AddComponent<Probe>(journal);
    }
    // Whole entries are compared, so counting "Tile:Drag" does not pick up "Tile:BeginDrag" or
    // "Tile:EndDrag".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    // Probes keep a reference to this vector. Emptying it with clear() leaves those references
    // valid.
    std::vector<std::string> journal;
};

// Under covers 100..500 on both axes and Over covers 200..300, so (250, 250) lies in both and only
// the drawing order can decide.
TEST_F(EventTest, TheTopmostRaycastTargetInDrawingOrderGetsTheClick) {
    Canvas* canvas = MakeCanvas();
    Probe* under = ProbeBox("Under", canvas->gameObject(), {100, 100, 400, 400});
    Probe* over = ProbeBox("Over", canvas->gameObject(), {200, 200, 100, 100});  // drawn later: on top
    ASSERT_TRUE(driver.Click(over->gameObject()));
    EXPECT_EQ(Count("Over:Click"), 1);
    EXPECT_EQ(Count("Under:Click"), 0);

    // A sibling moved to the front takes the point; a higher-order canvas beats both.
    journal.clear();
    under->gameObject()->SetAsLastSibling();
    driver.ClickAt({250, 250});
    EXPECT_EQ(Count("Under:Click"), 1);
    Canvas* popup = MakeCanvas("Popup", 5);
    // Fills the 1080x1920 screen, so the same point now lies in three boxes on two canvases.
    ProbeBox("Popup", popup->gameObject(), {0, 0, 1080, 1920});
    journal.clear();
    driver.ClickAt({250, 250});
    EXPECT_EQ(Count("Popup:Click"), 1);
    EXPECT_EQ(Count("Under:Click"), 0);

    // A raycaster switched off makes its whole canvas click-through.
    popup->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    journal.clear();
    driver.ClickAt({250, 250});
    EXPECT_EQ(Count("Under:Click"), 1);
}

// Front covers Back at (150, 150) and sits below the object with the group, so the group's setting
// alone decides which of the two is clicked.
TEST_F(EventTest, GroupsAndMasksDecideWhatTheRayCanHit) {
    Canvas* canvas = MakeCanvas();
    ProbeBox("Back", canvas->gameObject(), {0, 0, 1080, 1920});
    RectTransform* shield = Box("Shield", canvas->gameObject(), {0, 0, 1080, 1920});
    ProbeBox("Front", shield->gameObject(), {100, 100, 200, 200});
    auto* group = shield->gameObject()->AddComponent<CanvasGroup>();

    group->SetBlocksRaycasts(false);
    driver.ClickAt({150, 150});
    EXPECT_EQ(Count("Back:Click"), 1) << "a group that blocks nothing lets the click through";
    EXPECT_EQ(Count("Front:Click"), 0);

    // The group has to block again, or Front would be passed over because of the group and the
    // next check would say nothing about Cover.
    group->SetBlocksRaycasts(true);
    // Its place is relative to Front, which puts it at 100..150 on screen, over the point (120,
    // 120).
    ImageBox("Front/Cover", shield->gameObject()->FindChild("Front"), {0, 0, 50, 50})->SetRaycastTarget(false);
    journal.clear();
    driver.ClickAt({120, 120});
    EXPECT_EQ(Count("Front:Click"), 1) << "a graphic that is not a raycast target is transparent to clicks";

    // A child outside its mask's rectangle cannot be hit where it is clipped.
    shield->gameObject()->FindChild("Front")->AddComponent<RectMask>();
    ProbeBox("Outside", shield->gameObject()->FindChild("Front"), {300, 0, 100, 100});  // at 400..500 on screen
    journal.clear();
    // Front's mask covers 100..300, while Outside lies at x 400..500 and y 100..200. The point is
    // inside Outside but beyond the mask, so the click falls to Back.
    driver.ClickAt({450, 150});
    EXPECT_EQ(Count("Outside:Click"), 0);
    EXPECT_EQ(Count("Back:Click"), 1);
}

TEST_F(EventTest, ADragPastTheThresholdStartsADragAndSuppressesTheClick) {
    Canvas* canvas = MakeCanvas();
    Probe* probe = ProbeBox("Tile", canvas->gameObject(), {100, 100, 300, 300});
    ProbeBox("Target", canvas->gameObject(), {600, 100, 300, 300});
    // The first two drags lie on either side of this limit: 6 pixels, then 60.
    EventSystem::current()->SetPixelDragThreshold(10);

    driver.DragScreen({200, 200}, {206, 200}, 3);  // under the threshold: still a click
    EXPECT_EQ(Count("Tile:Click"), 1);
    EXPECT_EQ(Count("Tile:BeginDrag"), 0);

    journal.clear();
    driver.DragScreen({200, 200}, {260, 200}, 3);  // past it, and released on the same tile
    EXPECT_EQ(Count("Tile:BeginDrag"), 1);
    EXPECT_EQ(Count("Tile:Click"), 0) << "a drag is never a click";

    journal.clear();
    // The boxes are 500 pixels apart, far past the threshold. The 6 given to the driver must come
    // back as six Drag entries, while BeginDrag, Drop and EndDrag come once each.
    EXPECT_TRUE(driver.Drag(probe->gameObject(), UiTestDriver::Find("Target"), 6));
    EXPECT_EQ(Count("Tile:BeginDrag"), 1);
    EXPECT_EQ(Count("Tile:Drag"), 6);
    EXPECT_EQ(Count("Tile:Click"), 0);
    EXPECT_EQ(Count("Target:Drop"), 1);
    EXPECT_EQ(Count("Tile:EndDrag"), 1);
    EXPECT_EQ(Count("Tile:Up"), 1);
    // A missing entry gives journal.end(), which compares as later than any real one. A lost
    // EndDrag would therefore pass the order check, and it is the counts above that catch it.
    const auto begin = std::find(journal.begin(), journal.end(), "Tile:BeginDrag");
    const auto drop = std::find(journal.begin(), journal.end(), "Target:Drop");
    const auto end = std::find(journal.begin(), journal.end(), "Tile:EndDrag");
    EXPECT_TRUE(begin < drop && drop < end) << "begin, drags, drop, end";
}

TEST_F(EventTest, EnterAndExitFollowThePointerAcrossTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    Probe* outer = ProbeBox("Outer", canvas->gameObject(), {0, 0, 500, 500});
    ProbeBox("Inner", outer->gameObject(), {100, 100, 100, 100});
    InputFeed::PointerMove({50, 50});
    driver.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Outer:Enter"}));
    // Inner covers 100..200 inside Outer, so the point is in both. Outer stays entered while the
    // pointer is over its child.
    InputFeed::PointerMove({150, 150});
    driver.Step();
    EXPECT_EQ(journal.back(), "Inner:Enter") << "entering a child does not leave the parent";
    EXPECT_EQ(Count("Outer:Exit"), 0);
    // Outside Outer's 0..500 as well, so a single move must leave both boxes.
    InputFeed::PointerMove({900, 900});
    driver.Step();
    EXPECT_EQ(Count("Inner:Exit"), 1);
    EXPECT_EQ(Count("Outer:Exit"), 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    InputFeed::PointerMove({10, 10});
    driver.Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventTest, TouchesAreSeparatePointersUnlessMultiTouchIsOff) {
    Canvas* canvas = MakeCanvas();
    ProbeBox("Left", canvas->gameObject(), {0, 0, 400, 400});
    ProbeBox("Right", canvas->gameObject(), {600, 0, 400, 400});
    EventSystem* system = EventSystem::current();
    system->InjectTouch(0, EventSystem::TouchPhase::Began, {100, 100});
    system->InjectTouch(1, EventSystem::TouchPhase::Began, {700, 100});
    driver.Step();
    // Each finger lifts exactly where it landed, so neither touch can turn into a drag.
    system->InjectTouch(0, EventSystem::TouchPhase::Ended, {100, 100});
    system->InjectTouch(1, EventSystem::TouchPhase::Ended, {700, 100});
    driver.Step();
    EXPECT_EQ(Count("Left:Click"), 1);
    EXPECT_EQ(Count("Right:Click"), 1);

    journal.clear();
    system->SetMultiTouchEnabled(false);
    system->InjectTouch(0, EventSystem::TouchPhase::Began, {100, 100});
    // The second finger lands while the first is still down. With multi-touch off its whole press
    // is dropped, yet the first finger must still click.
    system->InjectTouch(1, EventSystem::TouchPhase::Began, {700, 100});
    driver.Step();
    system->InjectTouch(0, EventSystem::TouchPhase::Ended, {100, 100});
    system->InjectTouch(1, EventSystem::TouchPhase::Ended, {700, 100});
    driver.Step();
    EXPECT_EQ(Count("Left:Click"), 1);
    EXPECT_EQ(Count("Right:Click"), 0) << "a second finger is ignored";
}

TEST_F(EventTest, QuickSecondClicksCountAndTheBackKeyCancelsTheSelection) {
    Canvas* canvas = MakeCanvas();
    Probe* probe = ProbeBox("Item", canvas->gameObject(), {0, 0, 400, 400});
    driver.ClickAt({100, 100});
    driver.ClickAt({100, 100});
    EXPECT_EQ(probe->lastClickCount, 2);
    // A second's pause ends the run of quick clicks, so the next click counts from 1 again.
    driver.StepSeconds(1);
    driver.ClickAt({100, 100});
    EXPECT_EQ(probe->lastClickCount, 1);

    int backs = 0;
    EventSystem::current()->backKeyPressed.Add([&] { ++backs; });
    EventSystem::current()->SetSelectedGameObject(probe->gameObject());
    // One press must do two things: send Cancel to the selected object and raise backKeyPressed
    // once.
    driver.Back();
    EXPECT_EQ(Count("Item:Cancel"), 1);
    EXPECT_EQ(backs, 1);
}

TEST_F(EventTest, AFaultyHandlerIsLoggedAndTheOthersStillRun) {
    class Throwing : public UIBehaviour, public IPointerClickHandler {
    public:
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
    };
    Canvas* canvas = MakeCanvas();
    Probe* probe = ProbeBox("Item", canvas->gameObject(), {0, 0, 400, 400});
    // Placed between the two probes, so whether the components are called first to last or last to
    // first, one probe comes after the throw. Both probes write "Item:Click", hence the expected
    // count of 2.
    probe->gameObject()->AddComponent<Throwing>();
    auto* later = probe->gameObject()->AddComponent<Probe>(journal);
    (void)later;
    driver.ClickAt({100, 100});
    EXPECT_EQ(Count("Item:Click"), 2);
    // Stops the test here when nothing was logged, because front() on an empty container is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("handler broke"), std::string::npos);
}

}  // namespace
}  // namespace engine::uitest
