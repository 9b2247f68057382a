/*
 * Checks how buttons and toggles react to pointer input, to being disabled and to listeners being
 * added and removed. RecordingButton logs each requested state change on its way to the real
 * Button, so a test can look at the history as well as the current state. Input is queued through
 * InputFeed and takes effect when the driver steps a frame, while driver.Click performs a whole
 * click on an object.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// Records the state transitions the engine asks for, and can refuse pointer-downs.
class RecordingButton : public Button {
public:
    std::vector<std::pair<SelectionState, bool>> transitions;

protected:
    // Records first and then calls the base, so tints and sprite swaps still happen. Without the
    // base call the image would not change and the colour and sprite checks would fail.
    void DoStateTransition(SelectionState state, bool instant) override {
        transitions.emplace_back(state, instant);
        Button::DoStateTransition(state, instant);
    }
};

class SelectableTest : public UiTest {
protected:
    // The button covers x 100 to 400 and y 100 to 200, so (200, 150) hits it and (900, 900)
    // misses. The five tints all differ, so a colour identifies its state. Pass imageOut to get
    // the button's image too; null skips it.
    RecordingButton* MakeButton(Image** imageOut = nullptr) {
        Canvas* canvas = MakeCanvas();
        Image* image = ImageBox("Button", canvas->gameObject(), {100, 100, 300, 100});
        auto* button = image->gameObject()->AddComponent<RecordingButton>();
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.selectedColor = {0.8f, 0.8f, 1, 1};
        colors.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        if (imageOut) *imageOut = image;
        return button;
    }
};

TEST_F(SelectableTest, PointerAndSelectionDriveTheStatesAndTheTint) {
    Image* image = nullptr;
    RecordingButton* button = MakeButton(&image);
    using S = Selectable::SelectionState;
    EXPECT_EQ(button->currentSelectionState(), S::Normal);

    InputFeed::PointerMove({200, 150});
    driver.Step();
    EXPECT_EQ(button->currentSelectionState(), S::Highlighted);
    InputFeed::PointerDown({200, 150});
    driver.Step();
    EXPECT_EQ(button->currentSelectionState(), S::Pressed);
    EXPECT_TRUE(image->isFading());
    // The fade lasts 0.1 s, so stepping 0.2 s is enough to finish it.
    driver.StepSeconds(0.2f);
    EXPECT_EQ(image->crossFadeColor(), (Color{0.5f, 0.5f, 0.5f, 1})) << "the tint reached the pressed colour";
    EXPECT_EQ(image->color(), Color::White()) << "tinting never touches the graphic's own colour";

    // The pointer is still over the button after the release, yet the state is Selected and not
    // Highlighted: selection outranks hovering.
    InputFeed::PointerUp({200, 150});
    driver.Step();
    EXPECT_EQ(button->currentSelectionState(), S::Selected) << "a pressed button is selected";
    InputFeed::PointerMove({900, 900});
    InputFeed::PointerDown({900, 900});
    driver.Step();
    EXPECT_EQ(button->currentSelectionState(), S::Normal) << "pressing elsewhere drops the selection";
    InputFeed::PointerUp({900, 900});
    driver.Step();

    // No frame runs between this call and the checks, so the state changes at once. The false in
    // the recorded pair means that the tint may still fade.
    button->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), S::Disabled);
    ASSERT_FALSE(button->transitions.empty());
    EXPECT_EQ(button->transitions.back(), std::make_pair(S::Disabled, false));
    EXPECT_EQ(button->transitions.front().second, true) << "the first transition on enable is instant";
}

TEST_F(SelectableTest, ButtonsClickOnlyWhenInteractableHereAndAbove) {
    RecordingButton* button = MakeButton();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    ASSERT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // Click returns true on a disabled button as well, so the unchanged count is what shows that
    // the click had no effect.
    EXPECT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    // The group goes on the canvas object, the button's parent. The button's own flag stays true
    // from here on, so the Disabled state below can come only from above.
    auto* group = button->gameObject()->parent()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    driver.Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled) << "a group can disable it";
    EXPECT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    driver.Step();
    EXPECT_EQ(button->transitions.back().first, Selectable::SelectionState::Highlighted)
        << "re-enabled under the pointer (disabling it dropped the selection)";
    EXPECT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(SelectableTest, SpriteSwapShowsTheStatesSprite) {
    Image* image = nullptr;
    RecordingButton* button = MakeButton(&image);
    auto normal = Sprite::White();
    auto pressed = Sprite::Create(Texture::Create(2, 2));
    image->SetSprite(normal);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    // Only the pressed state gets a sprite. Once the pointer is released, whichever state follows
    // has none of its own, so the image must return to the sprite set on it.
    button->SetSpriteState({nullptr, pressed, nullptr, nullptr});
    InputFeed::PointerDown({200, 150});
    driver.Step();
    EXPECT_EQ(image->sprite(), pressed);
    InputFeed::PointerUp({200, 150});
    InputFeed::PointerMove({900, 900});
    driver.Step();
    EXPECT_EQ(image->sprite(), normal) << "no sprite for a state shows the normal one";
}

TEST_F(SelectableTest, ToggleGroupsKeepOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = GameObject::Create("Group", canvas->gameObject())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image* background = ImageBox("Toggle" + std::to_string(i), canvas->gameObject(),
                                     {100.0f + static_cast<float>(300 * i), 100, 200, 100});
        Image* check = ImageBox("Check", background->gameObject(), {10, 10, 20, 20});
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        toggle->SetGraphic(check);
        // Without a transition the check mark's alpha goes straight to 0 or 1, so it can be
        // compared exactly after a click.
        toggle->SetToggleTransition(Toggle::ToggleTransition::None);
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone when a toggle changes
        // later; the counters are captured by reference and outlive the loop.
        toggle->onValueChanged.Add([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(toggle);
    }
    driver.Step();
    EXPECT_TRUE(toggles[0]->isOn()) << "a group that cannot be all off turns its first toggle on";

    EXPECT_TRUE(driver.Click(toggles[2]->gameObject()));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(toggles[0]->graphic()->crossFadeColor().a, 0) << "the check mark of an off toggle is hidden";
    EXPECT_EQ(toggles[2]->graphic()->crossFadeColor().a, 1);
    EXPECT_EQ(changes[2], 1);

    // Toggle 2 is the one that is on. Clicking it would leave the group with none on, which is
    // refused until switching off is allowed; the same click then turns it off.
    EXPECT_TRUE(driver.Click(toggles[2]->gameObject()));
    EXPECT_TRUE(toggles[2]->isOn()) << "the last toggle on stays on";
    group->SetAllowSwitchOff(true);
    EXPECT_TRUE(driver.Click(toggles[2]->gameObject()));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Toggle 1 was not switched earlier in this test, so a count of 0 shows that setting it this
    // way raised no event.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[1], 0);
}

TEST_F(SelectableTest, ClickListenersWiredByATemplateOutliveRemovingTheRunTimeOnes) {
    // Listeners append to this by reference, so it is declared before the scoped connection and
    // destroyed after it.
    std::vector<std::string> heard;
    Resources::RegisterTemplate("WiredButton", [&heard] {
        auto* object = GameObject::Create("WiredButton");
        object->AddComponent<RectTransform>();
        object->AddComponent<Button>()->onClick.Add([&heard] { heard.push_back("template"); });
        return object;
    });
    auto* button = Resources::Instantiate("WiredButton")->GetComponent<Button>();
    // A run-time listener can be held in two ways: Add returns a token to pass to Remove, Connect
    // returns an object that can disconnect itself.
    const base::EventToken runTime = button->onClick.Add([&] { heard.push_back("first"); });
    base::ScopedConnection scoped = button->onClick.Connect([&] { heard.push_back("second"); });
    button->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"template", "first", "second"}));

    // Added at run time, a listener goes after the template's whatever the order of adding.
    button->onClick.Remove(runTime);
    // The order was template, first, second. Removing first and adding late leaves template,
    // second, late.
    const base::EventToken late = button->onClick.Add([&] { heard.push_back("late"); });
    heard.clear();
    button->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"template", "second", "late"}));

    // This takes away second and late but keeps the template's listener. The token of late then
    // matches nothing, so Remove returns false, and the count is 1.
    button->onClick.RemoveAllListeners();
    heard.clear();
    button->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"template"}));
    EXPECT_FALSE(button->onClick.Remove(late));
    scoped.Disconnect();  // its listener is already gone: harmless
    EXPECT_EQ(button->onClick.Count(), 1u);
}

}  // namespace
}  // namespace engine::uitest
