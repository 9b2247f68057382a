/*
 * Exercises the kit's toggles, counter badges, buttons, rounded elements and composite images one
 * component at a time. A test instantiates a template, or builds a bare object by hand, under the
 * canvas that SetUp prepared, then acts on it through UiTestDriver clicks or direct calls and
 * reads back state, layout and colours. Animations move on when a test runs frames with Step or
 * Advance, so the number of frames between two actions is part of what is being checked. Tests
 * that need a component's fields set before it wakes build its object inactive and activate it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/UI/Elements/ComplexImage.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Elements/ZellRoundedUiElement.hpp"
#include "game/UI/Elements/ZellToggleBase.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"
#include "game/tests/KitFixture.hpp"

namespace gametest {
namespace {

using game::GameUiKit;

class KitElementsTest : public KitTest {
protected:
    // The base set-up resets the engine and registers the templates, so the canvas has to be made
    // after it; made earlier it would not outlive the reset.
    void SetUp() override {
        KitTest::SetUp();
        canvas = MakeCanvas();
    }
    // Borrowed from the engine and never deleted here; gtest builds a new fixture for every
    // TEST_F, so no canvas is carried from one test to the next.
    engine::GameObject* canvas = nullptr;
};

// ---- toggles -------------------------------------------------------------------------------

TEST_F(KitElementsTest, ATogglePressedTwiceWithinItsSlideChangesOnceAndTellsOnce) {
    // The first click changes the state at once and starts the slide. The second lands during that
    // slide and is dropped, which is why the state stays true and the subscriber has heard a
    // single true.
    auto* toggle = Make<game::ZellToggleBase>(GameUiKit::Toggle, canvas);
    std::vector<bool> heard;
    toggle->Subscribe([&](bool state) { heard.push_back(state); });
    Step();
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click(toggle->gameObject()));
    EXPECT_TRUE(toggle->IsAnimationPlaying());
    ASSERT_TRUE(driver.Click(toggle->gameObject())) << "well within 0.2 s";
    EXPECT_TRUE(toggle->State());
    EXPECT_EQ(heard, std::vector<bool>{true});

    // Advance(0.25f) runs 25 frames of 10 ms, a little more than the 0.2 s slide, so the handle
    // has come to rest: x = 30 is the side for on and x = -30 the side for off.
    Advance(0.25f);
    EXPECT_FALSE(toggle->IsAnimationPlaying());
    EXPECT_NEAR(RectOf(toggle->Handle.Get())->anchoredPosition().x, 30, 0.01f);
    ASSERT_TRUE(driver.Click(toggle->gameObject()));
    Advance(0.25f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_NEAR(RectOf(toggle->Handle.Get())->anchoredPosition().x, -30, 0.01f);

    // No slide is running when the next click comes only if the last one has ended, which the
    // preceding Advance sees to. The count staying at 2 is therefore due to the missing subscriber
    // and not to a click dropped in mid-slide.
    toggle->Unsubscribe();
    ASSERT_TRUE(driver.Click(toggle->gameObject()));
    EXPECT_EQ(heard.size(), 2u) << "no subscriber any more";
}

TEST_F(KitElementsTest, TheStartValueMovesTheHandleAtOnceAndTellsNoOne) {
    auto* toggle = Make<game::ZellToggleBase>(GameUiKit::Toggle, canvas);
    // Stays 0 through three SetStartValue calls: a start value is shown without being reported as
    // a change.
    int told = 0;
    toggle->Subscribe([&](bool) { ++told; });
    auto* handle = RectOf(toggle->Handle.Get());
    ASSERT_NEAR(handle->anchoredPosition().x, -30, 0.01f) << "where the template puts it";
    // No frame runs between this call and the check of the position, so the handle must be placed
    // directly and not by a slide.
    toggle->SetStartValue(true);
    EXPECT_NEAR(handle->anchoredPosition().x, 30, 0.01f);
    EXPECT_FALSE(toggle->IsAnimationPlaying());
    // Guards against a handle that is moved by a distance instead of to a place: from -30 the
    // first call adds 60 and gives 30, and a second shift of 60 would end at 90.
    toggle->SetStartValue(true);
    EXPECT_NEAR(handle->anchoredPosition().x, 30, 0.01f) << "again leaves it";
    EXPECT_TRUE(toggle->State());
    // The expected colour is read from the current theme by key, so the check holds when the
    // theme's green is changed.
    engine::Color on;
    ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("ZellGreen"), on));
    EXPECT_EQ(toggle->Back->color(), on);
    toggle->SetStartValue(false);
    EXPECT_NEAR(handle->anchoredPosition().x, -30, 0.01f);
    EXPECT_EQ(told, 0);
}

// A state set by code always ends with the handle resting on the side of that state, also when
// it is set to the state it shows or in the middle of a slide.
TEST_F(KitElementsTest, AStateSetByCodeRestsTheHandleOnItsSide) {
    auto* toggle = Make<game::ZellToggleBase>(GameUiKit::Toggle, canvas);
    auto* handle = RectOf(toggle->Handle.Get());
    struct Case {
        std::vector<bool> states;
        // Seconds run after every state in the list, the last one included; 0 runs no frame, so
        // the next call follows at once.
        float stepBetween;
        float restX;
    };
    // Against a slide of 0.2 s, the pauses choose the moment of the next call: 0.3 s repeats a
    // state after the slide has ended, 0.1 s turns back about halfway, and 0.05 s turns twice
    // within one slide. The last case sets the state the toggle already shows.
    for (const Case& c : {Case{{true}, 0, 30}, Case{{true, true}, 0.3f, 30}, Case{{true, false}, 0.1f, -30},
                          Case{{true, false, true}, 0.05f, 30}, Case{{false}, 0, -30}}) {
        // One toggle serves all the cases and some of them end switched on, so each begins by
        // being put back to off without a slide.
        toggle->SetStartValue(false);
        for (bool state : c.states) {
            toggle->SetState(state);
            Advance(c.stepBetween);
        }
        // Longer than a full slide, so even one begun by the last state has finished before the
        // resting place is read.
        Advance(0.3f);
        EXPECT_NEAR(handle->anchoredPosition().x, c.restX, 0.01f) << c.states.size() << " " << c.stepBetween;
        EXPECT_EQ(toggle->State(), c.states.back());
        EXPECT_FALSE(toggle->IsAnimationPlaying());
    }
}

TEST_F(KitElementsTest, AThemedToggleWithAKeyTheThemeLacksIsTransparentBlack) {
    auto* toggle = Make<game::ZellToggleThemed>(GameUiKit::Toggle, canvas);
    // The key has to be set before SetStartValue, because it is that call that looks up the colour
    // and paints the back. A key the theme does not know gives Color::Clear() and no exception.
    toggle->EnabledStateColorKey = "no_such_colour";
    toggle->SetStartValue(true);
    EXPECT_EQ(toggle->Back->color(), engine::Color::Clear());
    toggle->DisabledStateColorKey = "";
    toggle->SetStartValue(false);
    EXPECT_EQ(toggle->Back->color(), engine::Color::Clear());
    // This toggle sits on a bare object with none of the template's parts; its two back colours
    // can still be asked for, and they must differ or the states would look alike.
    auto* plain = GameUiKit::Child("Plain", canvas)->AddComponent<game::ZellToggle>();
    EXPECT_NE(plain->EnabledBackColor(), plain->DisabledBackColor());
}

// ---- badges --------------------------------------------------------------------------------

TEST_F(KitElementsTest, ABadgeShowsPositiveCountsOnly) {
    auto* badge = Make<game::CounterBadge>(GameUiKit::Badge, canvas);
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "its template text is empty";
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // Shown and hidden counts alternate, so every call after the first has to switch the object
    // over: 12 shows it, 0 hides it, 1 must bring it back from inactive, -3 hides it again. A
    // hidden badge also has its text emptied, so no old number is left in it.
    for (const Case c : {Case{12, true, "12"}, Case{0, false, ""}, Case{1, true, "1"}, Case{-3, false, ""},
                         Case{1000, true, "1000"}}) {
        badge->SetCount(c.count);
        EXPECT_EQ(badge->gameObject()->activeSelf(), c.shown) << c.count;
        EXPECT_EQ(badge->_text->text(), c.text) << c.count;
    }
    // A template with text starts visible.
    auto* object = GameUiKit::Child("Preset", canvas);
    // Inactive while it is put together, so that the badge does not wake before _text points at
    // its label. When activated, it finds the text "3" and stays visible, unlike the kit's
    // template with its empty text.
    object->SetActive(false);
    auto* label = GameUiKit::Child("Text", object)->AddComponent<engine::Label>();
    label->SetText("3");
    object->AddComponent<game::CounterBadge>()->_text = label;
    object->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(KitElementsTest, ABadgeWidensWithItsNumber) {
    auto* badge = Make<game::CounterBadge>(GameUiKit::Badge, canvas);
    badge->SetCount(3);
    // The new width comes from layout, so a frame runs between setting the count and reading the
    // rectangle.
    Step();
    const float one = RectOf(badge)->rect().width;
    badge->SetCount(128);
    Step();
    const float three = RectOf(badge)->rect().width;
    EXPECT_NEAR(one, 60, 0.5f) << "round for one digit";
    // With one digit at about 60 units, three digits have to come out wider than about 80.
    EXPECT_GT(three, one + 20);
}

// ---- buttons -------------------------------------------------------------------------------

// A button whose template wires a listener of its own.
engine::GameObject* ButtonWithTemplateListener(int* templateRuns, engine::GameObject* parent) {
    // The factory keeps the counter's address and the button's listener copies it, so the int
    // passed in must outlive every button made from this template.
    engine::Resources::RegisterTemplate("TemplateButton", [templateRuns] {
        auto* root = GameUiKit::Child("TemplateButton", nullptr);
        GameUiKit::Rect(root)->SetSizeDelta({300, 120});
        auto* image = root->AddComponent<engine::Image>();
        auto* button = root->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // Added straight to the engine button's onClick and not through ZellButton::Subscribe. The
        // wrapper therefore has no record of it, and its UnsubscribeAll must leave it alone.
        button->onClick.Add([templateRuns] { ++*templateRuns; });
        root->AddComponent<game::ZellButton>();
        return root;
    });
    return engine::Resources::Instantiate("TemplateButton", parent);
}

TEST_F(KitElementsTest, UnsubscribeAllKeepsTheTemplatesListener) {
    int templateRuns = 0;
    auto* object = ButtonWithTemplateListener(&templateRuns, canvas);
    auto* button = object->GetComponent<game::ZellButton>();
    std::vector<std::string> calls;
    // The actions are kept in variables because Unsubscribe has to be given the same action that
    // was subscribed; a new one made from an equal lambda would count as another.
    const auto first = game::MakeButtonAction([&] { calls.push_back("first"); });
    const auto second = game::MakeButtonAction([&] { calls.push_back("second"); });
    const auto valued =
        game::MakeButtonAction(std::function<void(int)>([&](int v) { calls.push_back("value " + std::to_string(v)); }));
    button->Subscribe(first);
    button->Subscribe(second);
    // One action may be subscribed several times with different values. Each pair of action and
    // value is a subscription of its own, called with its own value and in the order of
    // subscribing.
    button->Subscribe(valued, 5);
    button->Subscribe(valued, 6);
    Step();
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click(object));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "value 5", "value 6"}));
    EXPECT_EQ(templateRuns, 1);

    calls.clear();
    button->Unsubscribe(first);
    // Takes away the pair with 5 and leaves the pair with 6, so the next click yields "second" and
    // "value 6".
    button->Unsubscribe(valued, 5);
    button->Unsubscribe(game::MakeButtonAction([] {}));  // never subscribed: nothing
    ASSERT_TRUE(driver.Click(object));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "value 6"}));

    calls.clear();
    button->UnsubscribeAll();
    ASSERT_TRUE(driver.Click(object));
    EXPECT_TRUE(calls.empty());
    // Three clicks have been made so far and the template's listener ran on each of them, whatever
    // was subscribed or removed through the wrapper.
    EXPECT_EQ(templateRuns, 3) << "the template's listener still runs";

    // The click that follows has its result discarded, since only the unchanged count matters: it
    // stays at 3 whether or not the driver reports a hit.
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    (void)driver.Click(object);
    EXPECT_EQ(templateRuns, 3) << "a button that is not interactable takes no taps";
}

TEST_F(KitElementsTest, TheButtonIsLookedUpAgainWhenItIsGone) {
    // With no engine button beside it the wrapper has to stay harmless: the lookup gives null, it
    // reports itself not interactable, and subscribing does not throw.
    auto* object = GameUiKit::Child("Bare", canvas);
    auto* wrapper = object->AddComponent<game::ZellButton>();
    EXPECT_EQ(wrapper->Button(), nullptr);
    EXPECT_FALSE(wrapper->IsInteractable());
    EXPECT_NO_THROW(wrapper->Subscribe(game::MakeButtonAction([] {})));
    // Added after the wrapper has already looked and found nothing. The next call must find it, so
    // a failed lookup may not be remembered as the answer.
    auto* button = object->AddComponent<engine::Button>();
    EXPECT_EQ(wrapper->Button(), button);
}

TEST_F(KitElementsTest, TheButtonWidensToItsTextUpToItsLimit) {
    struct Case {
        float textWidth;
        bool withLayoutElement;
        // The width expected from SetWidthByTextConstrain(40, 300). Text of 200 gives 200 + 40 =
        // 240 and fits. Text of 320 would give 360, so the button stops at 300, the label gets 300
        // - 40 = 260 and auto sizing is turned on to shrink the text into it.
        float width;
        bool autoSize;
        float labelWidth;  // 0: untouched
    };
    for (const Case c : {Case{200, false, 240, false, 0}, Case{320, false, 300, true, 260},
                         Case{200, true, 240, false, 0}, Case{320, true, 300, true, 260}}) {
        auto* button = Make<game::ExtendedZellButton>(GameUiKit::PrimaryButton, canvas);
        // With a LayoutElement the width is written to its minimum and preferred widths; without
        // one it goes to the button's own rectangle.
        engine::LayoutElement* element =
            c.withLayoutElement ? button->gameObject()->AddComponent<engine::LayoutElement>() : nullptr;
        engine::Label* label = button->_labelText.Get();
        label->SetText("");
        // An empty text with half the wanted width as margin on either side gives bounds that do
        // not depend on a font: 100 + 100 = 200. The bounds report extents, which are half sizes,
        // hence the doubling in the check below.
        label->SetMargin({c.textWidth / 2, 0, c.textWidth / 2, 0});
        const engine::Vector2 labelBefore = label->rectTransform()->sizeDelta();
        ASSERT_NEAR(button->GetTextBounds().extents.x * 2, c.textWidth, 0.01f);
        button->SetWidthByTextConstrain(40, 300);
        if (element) {
            EXPECT_NEAR(element->minWidth(), c.width, 0.01f) << c.textWidth;
            EXPECT_NEAR(element->preferredWidth(), c.width, 0.01f) << c.textWidth;
        } else {
            EXPECT_NEAR(RectOf(button)->rect().width, c.width, 0.01f) << c.textWidth;
            EXPECT_NEAR(RectOf(button)->rect().height, 144, 0.01f) << "the height is kept";
        }
        EXPECT_EQ(label->enableAutoSizing(), c.autoSize) << c.textWidth;
        if (c.labelWidth > 0) {
            EXPECT_NEAR(label->rectTransform()->rect().width, c.labelWidth, 0.01f) << c.textWidth;
        } else {
            EXPECT_EQ(label->rectTransform()->sizeDelta(), labelBefore) << "the label is left as it was";
        }
        // This variant has no upper limit: 200 becomes 210 and 320 becomes 330, past the 300 that
        // applied above.
        button->SetWidthByText(10);
        if (!element) { EXPECT_NEAR(RectOf(button)->rect().width, c.textWidth + 10, 0.01f); }
        engine::Destroy(button->gameObject());
        Step();
    }
}

TEST_F(KitElementsTest, AnExtendedButtonWorksBeforeItWakesAndSkipsWhatItLacks) {
    auto* object = GameUiKit::Child("Late", canvas);
    // Kept inactive so that the calls up to SetActive(true) reach a button that has not woken yet;
    // they must work all the same.
    object->SetActive(false);
    object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<game::ExtendedZellButton>();
    int taps = 0;
    button->Subscribe(game::MakeButtonAction([&] { ++taps; }));
    button->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
    button->SetInteractable(true);
    // SetHeight and SetWidth each change one side and keep the other: {200, 80} becomes {200, 90}
    // and then {210, 90}.
    button->SetSize({200, 80});
    button->SetHeight(90);
    button->SetWidth(210);
    EXPECT_EQ(RectOf(button)->sizeDelta(), (engine::Vector2{210, 90}));
    button->SetAnchoredPosition({5, 6});
    EXPECT_EQ(button->AnchoredPosition(), (engine::Vector2{5, 6}));
    // No label and no background: these do nothing.
    EXPECT_NO_THROW(button->SetTitle("Play"));
    EXPECT_NO_THROW(button->SetTextColor(engine::Color::Black()));
    EXPECT_NO_THROW(button->SetBgColor(engine::Color::Black()));
    EXPECT_NO_THROW(button->SetSprite(nullptr));
    EXPECT_EQ(button->GetTextBounds().extents.x, 0);
    // Unlike the setters above, fitting the width to a text has no sensible result without a
    // label, so it throws instead of passing silently.
    EXPECT_THROW(button->SetWidthByText(10), base::InvalidOperationException);
    button->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
    // Pressed directly, without a pointer or raycast. One tap shows that the subscription made
    // before waking was neither lost nor added twice on activation.
    button->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(taps, 1);

    auto* full = Make<game::ExtendedZellButton>(GameUiKit::PrimaryButton, canvas);
    full->SetTitle("Next puzzle");
    EXPECT_EQ(full->_labelText->text(), "Next puzzle");
    // Hiding switches off the background, the label and interaction but leaves the button's own
    // object active, so SetVisible and SetActive are independent of each other.
    full->SetVisible(false);
    EXPECT_FALSE(full->Interactable());
    EXPECT_FALSE(full->_background->gameObject()->activeSelf());
    EXPECT_FALSE(full->_labelText->gameObject()->activeSelf());
    EXPECT_TRUE(full->gameObject()->activeSelf()) << "its own object stays";
    full->SetVisible(true);
    EXPECT_TRUE(full->_labelText->gameObject()->activeSelf());
}

// ---- rounded elements and composite images ------------------------------------------------

TEST_F(KitElementsTest, EachRoundingPicksItsSpriteAndTheBottomOneIsTheTopUpsideDown) {
    auto* object = GameUiKit::Child("Rounded", canvas);
    auto* image = object->AddComponent<engine::Image>();
    auto* rounded = object->AddComponent<game::ZellRoundedUiElement>();
    // A corner radius of 20 and 2 pixels per unit; the 2 comes back below as the image's
    // pixelsPerUnitMultiplier.
    const auto asset = game::ZellRoundedUiElementAsset::Create(20, 2);
    rounded->_scriptableObject = asset;
    rounded->_spriteBackground = image;
    struct Case {
        game::ButtonRounding rounding;
        std::shared_ptr<engine::Sprite> sprite;
        float scaleY;
    };
    // Order matters here: Around follows Bottom, so the vertical scale has to return from -1 to 1.
    // An element that set the scale for Bottom alone and never restored it would fail on the third
    // case.
    for (const Case& c : {Case{game::ButtonRounding::Top, asset->RoundedTopSprite, 1},
                          Case{game::ButtonRounding::Bottom, asset->RoundedTopSprite, -1},
                          Case{game::ButtonRounding::Around, asset->RoundedAroundSprite, 1},
                          Case{game::ButtonRounding::None, asset->PixelSprite, 1}}) {
        rounded->SetRounding(c.rounding);
        EXPECT_EQ(rounded->Rounding(), c.rounding);
        EXPECT_EQ(image->sprite(), c.sprite) << static_cast<int>(c.rounding);
        EXPECT_EQ(image->type(), engine::Image::Type::Sliced);
        EXPECT_EQ(image->pixelsPerUnitMultiplier(), 2);
        EXPECT_EQ(RectOf(image)->localScale().y, c.scaleY) << static_cast<int>(c.rounding);
    }
    // The valid roundings are 0 to 3, so -1 and 4 are the nearest values outside. The value must
    // be refused before anything is stored: None, the last one set by the loop above, is still
    // reported.
    for (int bad : {-1, 4, 100}) {
        EXPECT_THROW(rounded->SetRounding(static_cast<game::ButtonRounding>(bad)), base::ArgumentOutOfRangeException);
        EXPECT_EQ(rounded->Rounding(), game::ButtonRounding::None) << "the shape stays";
    }
}

TEST(RoundedAssetTest, ReadsItsSettingsAndRefusesBadOnesByName) {
    // An empty object is valid: missing settings fall back to defaults, and the three sprites are
    // still built from them.
    const auto defaults = game::ZellRoundedUiElementAsset::Parse("{}", "asset.json");
    ASSERT_TRUE(defaults) << defaults.error().message;
    EXPECT_TRUE((*defaults)->PixelSprite && (*defaults)->RoundedTopSprite && (*defaults)->RoundedAroundSprite);
    const auto set = game::ZellRoundedUiElementAsset::Parse(R"({"CornerRadius": 30, "PixelsPerUnit": 3})", "a");
    ASSERT_TRUE(set);
    EXPECT_EQ((*set)->CornerRadius, 30);
    EXPECT_EQ((*set)->PixelsPerUnit, 3);
    // Text that is no JSON object, numbers out of range and values of the wrong type are all
    // refused. In the last entry it is the two settings together that count: 30 with 3 was
    // accepted above, 120 with 4 is not.
    for (const char* bad :
         {"", "not json", "[]", R"({"CornerRadius": -1})", R"({"CornerRadius": 1e12})", R"({"PixelsPerUnit": "2"})",
          R"({"PixelsPerUnit": 0})", R"({"CornerRadius": null})", R"({"CornerRadius": 120, "PixelsPerUnit": 4})"}) {
        const auto parsed = game::ZellRoundedUiElementAsset::Parse(bad, "asset.json");
        ASSERT_FALSE(parsed) << bad;
        // The error has to carry the name passed to Parse, so that whoever reads it knows which
        // file to mend.
        EXPECT_NE(parsed.error().message.find("asset.json"), std::string::npos) << parsed.error().message;
    }
    // Loads the settings file from the content folder, so an edit that makes it unreadable fails
    // here.
    const auto shipped = game::ZellRoundedUiElementAsset::Load(engine::Application::ContentPath() / "settings" /
                                                               "ZellRoundedUiElementAsset.json");
    ASSERT_TRUE(shipped) << shipped.error().message;
    EXPECT_FALSE(game::ZellRoundedUiElementAsset::Load("/no/such/file.json"));
}

TEST_F(KitElementsTest, AComplexImageForwardsItsColourAndItsEnabledState) {
    auto* object = GameUiKit::Child("Complex", canvas);
    object->SetActive(false);
    auto* a = GameUiKit::Child("A", object)->AddComponent<engine::Image>();
    auto* b = GameUiKit::Child("B", object)->AddComponent<engine::Image>();
    auto* complex = object->AddComponent<game::ComplexImage>();
    // The null entry stays in the list for the rest of the test, so colour and enabled state have
    // to pass over it without stopping.
    complex->_images = {a, b, nullptr};
    complex->_autoApply = true;
    // The qualified call runs the base version and so sets the element's own colour without
    // forwarding it. The images can then have got the colour at the next check only from waking
    // with _autoApply set.
    complex->ui::EmptyGraphic::SetColor(engine::Color::Rgba(10, 20, 30));
    object->SetActive(true);
    EXPECT_EQ(a->color(), engine::Color::Rgba(10, 20, 30)) << "copied on creation";
    complex->SetColor(engine::Color::Rgba(200, 0, 0));
    EXPECT_EQ(complex->color(), engine::Color::Rgba(200, 0, 0));
    EXPECT_EQ(b->color(), engine::Color::Rgba(200, 0, 0));
    complex->SetEnabled(false);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    complex->SetEnabled(true);
    EXPECT_TRUE(a->enabled());
}

}  // namespace
}  // namespace gametest
