/*
 * Tests the button styles, their settings parser, the animated button and two simpler themed
 * controls against the shipped settings and themes. The animated button is built by a helper as a
 * small canvas hierarchy; its first frame connects it to the service, which supplies layout, style
 * and animation. Pointer handlers are then called directly and time is advanced in steps chosen to
 * fall inside or just past a fade. State changes at once while colours and scale follow over time,
 * so the two are checked separately. Expected colours are read from the current theme, so they
 * follow a theme switch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"
#include "modules/uielements/UI/Buttons/ThemedButton.hpp"
#include "modules/uielements/UI/Buttons/ZellAnimatedButton.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

// ---- styles and settings ---------------------------------------------------------------------

TEST_F(ElementsTest, ShippedSettingsHoldEveryStyleAndLayoutAndEveryThemeEveryElementColour) {
    // Guards the shipped data, not the code: a missing style, layout or colour key fails here with
    // its name in the message.
    const auto& settings = elements->Settings();
    for (ButtonStyle style : {ButtonStyle::Filled, ButtonStyle::Elevated, ButtonStyle::Tonal, ButtonStyle::Text})
        EXPECT_NE(settings->GetButtonStyle(style), nullptr) << static_cast<int>(style);
    for (ButtonLayoutType type : {ButtonLayoutType::Small, ButtonLayoutType::Medium, ButtonLayoutType::Large})
        EXPECT_NE(settings->GetButtonLayouts(type), nullptr) << static_cast<int>(type);
    // None has no entry and gives null, not an error. A button without a style depends on this to
    // fall back to its authored colours.
    EXPECT_EQ(settings->GetButtonStyle(ButtonStyle::None), nullptr);
    EXPECT_EQ(settings->GetButtonLayouts(ButtonLayoutType::None), nullptr);
    EXPECT_EQ(settings->GetButtonLayouts(ButtonLayoutType::Large)->FontStyle,
              localization::ProjectFontStyle::BodyBlack);
    // The cast checks the concrete type, since the service hands the animation out through a more
    // general pointer.
    EXPECT_NE(std::dynamic_pointer_cast<ZellButtonDefaultAnimation>(elements->ButtonAnimation()), nullptr)
        << "the one-argument service makes the default animation";

    // All themes are walked, not just the current one, so that switching cannot land on a theme
    // that lacks a key.
    const auto& catalog = themeManager->Catalog();
    for (std::size_t i = 0; i < catalog->Themes.size(); ++i) {
        for (UiElementsThemeColorKey key : AllUiElementsThemeColorKeys()) {
            themes::Color color;
            EXPECT_TRUE(catalog->Themes[i]->GetColor(std::string(ToString(key)), color))
                << catalog->Themes[i]->ThemeName << " lacks " << ToString(key);
        }
        // Every key a shipped style names exists in the theme.
        for (const auto& style : settings->ButtonStyles)
            for (const auto* data : {&style->NormalColors, &style->PressedColors, &style->DisabledColors})
                for (const std::string* key : {&data->BackgroundColorKey, &data->TextColorKey, &data->ShadowColorKey}) {
                    themes::Color color;
                    // An empty key means that the style sets no such colour, for example no
                    // shadow, so there is nothing to look up.
                    if (!key->empty()) {
                        EXPECT_TRUE(catalog->Themes[i]->GetColor(*key, color))
                            << catalog->Themes[i]->ThemeName << " " << *key;
                    }
                }
    }
    EXPECT_EQ(ToString(UiElementsThemeColorKey::booster_button_accent_color), "booster_button_accent_color");
    // Pins the numeric values: inserting or moving a key ahead of these shifts them and fails the
    // test.
    EXPECT_EQ(static_cast<int>(UiElementsThemeColorKey::booster_button_accent_color), 63);
    EXPECT_EQ(static_cast<int>(UiElementsThemeColorKey::booster_button_disabled_text_badge), 74);
    EXPECT_EQ(ThemeSettingsUiElements().SettingName(), "UiElements");
}

// Covers where each state's colours come from: its own keys, or for Pressed the normal colours
// with reduced alpha. The theme index passed in tells the style whether its cached colours are
// still valid.
TEST_F(ElementsTest, StyleColoursComeFromTheThemeAndAreCachedPerThemeIndex) {
    ZellButtonStyle style;
    style.NormalColors = {"button_background", "button_text", "button_filled_shadow"};
    // Holds one good key, one unknown and one empty, because the last two give different results
    // below.
    style.DisabledColors = {"button_disabled_background", "missing_key", ""};
    auto normal = style.GetButtonColors(ZellButtonState::Normal, 0);
    EXPECT_TRUE(SameColor(normal->Background, ThemeColor("button_background")));
    EXPECT_TRUE(SameColor(normal->Text, ThemeColor("button_text")));
    EXPECT_TRUE(SameColor(normal->Shadow, ThemeColor("button_filled_shadow")));
    // Compares pointers, not colours: a second request must return the cached object instead of
    // building an equal one.
    EXPECT_EQ(style.GetButtonColors(ZellButtonState::Normal, 0), normal) << "the same object while the theme holds";

    // No pressed keys were given; by default the pressed look is the normal one at alpha 0.8.
    auto pressed = style.GetButtonColors(ZellButtonState::Pressed, 0);
    EXPECT_TRUE(SameColor(pressed->Background, ThemeColor("button_background").WithAlpha(0.8f)));
    EXPECT_TRUE(SameColor(pressed->Text, ThemeColor("button_text").WithAlpha(0.8f)));
    // The shadow is capped, not set: an alpha of 0.5 would stay 0.5, while 1 would come down to
    // 0.8. Pressing therefore never darkens a faint shadow.
    EXPECT_FLOAT_EQ(pressed->Shadow.a, std::min(ThemeColor("button_filled_shadow").a, 0.8f)) << "at most 0.8";

    auto disabled = style.GetButtonColors(ZellButtonState::Disabled, 0);
    EXPECT_TRUE(SameColor(disabled->Text, {0, 0, 0, 0})) << "a key found nowhere is transparent black";
    EXPECT_TRUE(SameColor(disabled->Shadow, {1, 1, 1, 0})) << "no shadow key: the shadow keeps its start colour";

    // The theme must be switched before the new index is passed, because the colours are read from
    // the current theme and then kept under that index.
    themeManager->SetTheme(1);
    auto dark = style.GetButtonColors(ZellButtonState::Normal, 1);
    EXPECT_NE(dark, normal);
    EXPECT_TRUE(SameColor(dark->Background, ThemeColor("button_background")));
    EXPECT_EQ(style.CachedTheme, 1);

    // With the flag off, the pressed keys are used as they are and no alpha is applied.
    style.UseNormalColorsWithAlpha = false;
    style.PressedColors = {"button_tonal_background", "button_tonal_text", ""};
    EXPECT_TRUE(SameColor(style.GetButtonColors(ZellButtonState::Pressed, 1)->Background,
                          ThemeColor("button_tonal_background")))
        << "its own pressed colours at full alpha";
}

// One bad input and a piece of the message it must cause. Both point to string literals, so copies
// of a case stay valid.
struct BadSettings {
    const char* json;
    const char* message;
};
class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

// Searches for part of the message, so a case may give just the path and reason it cares about.
// The full text starts with the source name passed to Parse, here "s.json".
TEST_P(BadSettingsTest, FailsWithAMessageNamingTheEntry) {
    auto parsed = UiElementsControllerAssetSettings::Parse(GetParam().json, "s.json");
    // Asserted, because an error can be read only from a failed result.
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find(GetParam().message), std::string::npos) << parsed.error().message;
}

// Each case breaks one value. Entries are counted from zero in the path, a number that is
// fractional or too large is a wrong type and not rounded or cut, and an enum fails as an unknown
// value whether it was written as a name or as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(
        BadSettings{"{", "s.json: not a JSON object"}, BadSettings{"[]", "not a JSON object"},
        BadSettings{R"({"ButtonLayouts": {}})", "s.json.ButtonLayouts: not an array"},
        BadSettings{R"({"ButtonLayouts": [{"Layout": "Huge"}]})", "ButtonLayouts[0].Layout: unknown value"},
        BadSettings{R"({"ButtonLayouts": [{"Height": "tall"}]})", "ButtonLayouts[0].Height: wrong type"},
        // 2^32 + 96 and 2^32 + 1: cut to 32 bits, a fine height and the small layout.
        BadSettings{R"({"ButtonLayouts": [{"Height": 4294967392}]})", "ButtonLayouts[0].Height: wrong type"},
        BadSettings{R"({"ButtonLayouts": [{"TextPadding": 32.5}]})", "ButtonLayouts[0].TextPadding: wrong type"},
        BadSettings{R"({"ButtonLayouts": [{"Layout": 4294967297}]})", "ButtonLayouts[0].Layout: unknown value"},
        BadSettings{R"({"ButtonLayouts": [{"FontStyle": "Comic"}]})", "FontStyle: unknown value"},
        BadSettings{R"({"ButtonStyles": [{"Style": 9}]})", "ButtonStyles[0].Style: unknown value"},
        BadSettings{R"({"ButtonStyles": [{"NormalColors": 3}]})", "NormalColors: not an object"}));

// ---- the animated button ---------------------------------------------------------------------

// A button as the templates build it: a root, a scaled body with shadow, background and caption.
ZellAnimatedButton* MakeButton(ButtonStyle style, bool withShadow = true, float width = 600,
                               std::function<void(ZellAnimatedButton&)> configure = nullptr) {
    // Each call registers the template again, and the newest registration is the one instantiated,
    // so two buttons in one test can differ. The lambda copies the arguments because it may run
    // after they would be gone.
    engine::Resources::RegisterTemplate("TestButton", [=] {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        auto* object = engine::GameObject::Create("Button", canvas);
        auto* root = object->AddComponent<engine::RectTransform>();
        // The height of 100 differs from the large layout's 144, so a later 144 proves that the
        // layout was applied.
        root->SetSizeDelta({width, 100});
        auto* body = engine::GameObject::Create("Body", object)->AddComponent<engine::RectTransform>();
        // Stretched anchors with no extra size keep the body as large as the root, and scaling the
        // body leaves the root's own size alone.
        body->SetAnchorMin({0, 0});
        body->SetAnchorMax({1, 1});
        body->SetSizeDelta({0, 0});
        // Stays null without a shadow; the button must cope with that.
        engine::Image* shadow = nullptr;
        if (withShadow) {
            auto* shadowObject = engine::GameObject::Create("Shadow", body->gameObject());
            shadowObject->AddComponent<engine::RectTransform>();
            shadow = shadowObject->AddComponent<engine::Image>();
            shadow->SetColor({0, 0, 0, 0.5f});
        }
        auto* backgroundObject = engine::GameObject::Create("Background", body->gameObject());
        backgroundObject->AddComponent<engine::RectTransform>();
        auto* background = backgroundObject->AddComponent<engine::Image>();
        // A colour set by hand, which the tests without a style or service expect to find again.
        background->SetColor({0.2f, 0.4f, 0.6f, 1});
        auto* textObject = engine::GameObject::Create("Text", body->gameObject());
        textObject->AddComponent<engine::RectTransform>();
        auto* text = textObject->AddComponent<engine::Label>();
        text->SetColor({1, 1, 1, 1});
        auto* button = object->AddComponent<ZellAnimatedButton>();
        button->Root = root;
        button->AnimationRect = body;
        button->Shadow = shadow;
        button->Background = background;
        button->Text = text;
        button->LayoutType = ButtonLayoutType::Large;
        button->Style = style;
        // Turns the engine's built-in transition off, so that colour changes come from the
        // button's own animation.
        button->SetTransition(engine::Selectable::Transition::None);
        // Runs last, so a test can override anything set above before the button's first frame.
        if (configure) configure(*button);
        return canvas;
    });
    // The template's root is the canvas, so the button is looked up below it.
    return engine::Resources::Instantiate("TestButton")->GetComponentInChildren<ZellAnimatedButton>();
}

void Press(ZellAnimatedButton* button) {
    engine::PointerEventData data;
    button->OnPointerDown(data);
}
// Ends a press by leaving the button, which leads back to Normal. Releasing over a selected button
// behaves differently and is tested on its own.
void Leave(ZellAnimatedButton* button) {
    engine::PointerEventData data;
    button->OnPointerExit(data);
}

TEST_F(ElementsTest, AStartedButtonTakesItsLayoutAndStyleFromTheService) {
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled);
    // The first frame starts the button; before it the service's layout and style are not in
    // place.
    Advance(0.01f);
    ASSERT_TRUE(button->IsInitialized);
    EXPECT_EQ(button->Controller, elements);
    EXPECT_EQ(button->Animation, elements->ButtonAnimation());
    EXPECT_EQ(button->StyleSettings, elements->Settings()->GetButtonStyle(ButtonStyle::Filled));
    EXPECT_FLOAT_EQ(button->Root->rect().height, 144);
    EXPECT_FLOAT_EQ(button->Text->rectTransform()->rect().height, 60);
    // The large layout pads the text by 48 on both sides: 600 - 96 = 504.
    EXPECT_FLOAT_EQ(button->Text->rectTransform()->rect().width, 600 - 2 * 48);
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_background")));
    EXPECT_TRUE(SameColor(button->Shadow->color(), ThemeColor("button_filled_shadow")));
    EXPECT_EQ(button->State(), ZellButtonState::Normal);

    // A width change beyond the float tolerance lays out again; a hair does not.
    button->Root->SetSizeDelta({800, 144});
    // No frame has passed, so the layout reacts to the size change itself. The text is now 800 -
    // 96 = 704 wide.
    EXPECT_FLOAT_EQ(button->Width, 800);
    EXPECT_FLOAT_EQ(button->Text->rectTransform()->rect().width, 800 - 96);
    // Spoils the text width on purpose: a new layout would set it back to 704, so finding 10
    // afterwards proves that none ran.
    button->Text->rectTransform()->SetSizeDelta({10, 60});
    // Floats near 800 are about 0.00006 apart, so this is a real change of size and only the
    // tolerance makes the button ignore it.
    button->Root->SetSizeDelta({800.0001f, 144});
    EXPECT_FLOAT_EQ(button->Width, 800) << "within tolerance";
    EXPECT_FLOAT_EQ(button->Text->rectTransform()->rect().width, 10);
    // The tolerance grows with the values: at 1000 a gap of 0.0009 passes and 0.002 does not. Next
    // to zero it all but vanishes, so even 1e-30 counts as different.
    EXPECT_TRUE(ApproximatelyEqual(1000, 1000.0009f));
    EXPECT_FALSE(ApproximatelyEqual(1000, 1000.002f));
    EXPECT_FALSE(ApproximatelyEqual(0, 1e-30f));

    // A theme change recolours it.
    themeManager->SetTheme(1);
    // The button follows the theme change at once, without a frame or a fade.
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_background")));
}

TEST_F(ElementsTest, PressFadesToThePressedAlphasAndReleaseComesBackSlower) {
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled);
    Advance(0.01f);
    const engine::Color normal = ThemeColor("button_background");
    Press(button);
    EXPECT_EQ(button->State(), ZellButtonState::Pressed);
    // About halfway through the press, so the alpha must lie strictly between 1 and 0.8. Another
    // 0.08 s takes it past the end.
    Advance(0.08f);
    EXPECT_LT(button->Background->color().a, 1);
    EXPECT_GT(button->Background->color().a, 0.8f);
    Advance(0.08f);
    EXPECT_FLOAT_EQ(button->Background->color().a, 0.8f);
    EXPECT_FLOAT_EQ(button->Text->color().a, 0.8f);
    Leave(button);
    EXPECT_EQ(button->State(), ZellButtonState::Normal);
    // Long enough for a whole press, yet the way back is still running; 0.31 s in total completes
    // it.
    Advance(0.16f);
    EXPECT_LT(button->Background->color().a, 1) << "0.3 s back";
    Advance(0.15f);
    EXPECT_TRUE(SameColor(button->Background->color(), normal));

    // The same state again starts and kills nothing.
    Press(button);
    Advance(0.05f);
    const float midway = button->Background->color().a;
    // The button is already pressed, so false means that no new sequence was started. The lower
    // alpha a moment later shows that the running one was not stopped either.
    EXPECT_FALSE(button->Animation->TransitionToPressed(button, false));
    Advance(0.01f);
    EXPECT_LT(button->Background->color().a, midway) << "the running press goes on";
}

TEST_F(ElementsTest, NonInteractableButtonsIgnoreThePointerAndDisabledComesBackToNormal) {
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled);
    Advance(0.01f);
    button->SetInteractable(false);
    // The state changes inside the call; the colours need the following 0.16 s.
    EXPECT_EQ(button->State(), ZellButtonState::Disabled);
    Advance(0.16f);
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_disabled_background")));
    Press(button);
    Leave(button);
    EXPECT_EQ(button->State(), ZellButtonState::Disabled) << "the gate holds";
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    // Waits as long as a return to normal takes, so a fade wrongly started by the press or the
    // exit would show.
    Advance(0.3f);
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_disabled_background")));

    // Enabled again, the engine's (not instant) Normal brings the normal look back.
    button->SetInteractable(true);
    // Coming back from Disabled uses the slow return, hence 0.31 s before the colours are
    // compared.
    EXPECT_EQ(button->State(), ZellButtonState::Normal);
    Advance(0.31f);
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_background")));

    // Selected by the event system after a click: the look stays as it is.
    Press(button);
    Advance(0.16f);
    // Selection arrives while the button is held, so the later pointer up leads to Selected and
    // not to Normal. Selected starts no transition, which is why the pressed alpha is still there
    // after 0.31 s.
    button->OnSelect();
    EXPECT_EQ(button->State(), ZellButtonState::Pressed);
    engine::PointerEventData data;
    button->OnPointerUp(data);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Selected);
    Advance(0.31f);
    EXPECT_FLOAT_EQ(button->Background->color().a, 0.8f) << "selected keeps the pressed look";
}

TEST_F(ElementsTest, WithoutAStyleThePressedLookIsTheAuthoredOneAtEightyPercent) {
    ZellAnimatedButton* button = MakeButton(ButtonStyle::None);
    Advance(0.01f);
    // Without style settings the button records the colours its graphics were authored with and
    // derives the pressed set from them.
    ASSERT_EQ(button->StyleSettings, nullptr);
    ASSERT_NE(button->DefaultColorsPressed, nullptr);
    EXPECT_TRUE(SameColor(button->DefaultColors->Background, {0.2f, 0.4f, 0.6f, 1}));
    EXPECT_TRUE(SameColor(button->DefaultColorsPressed->Background, {0.2f, 0.4f, 0.6f, 0.8f}));
    // Here the alpha is set to 0.8 outright, so the authored 0.5 goes up. A style's derived
    // pressed shadow is capped instead and would stay at 0.5.
    EXPECT_TRUE(SameColor(button->DefaultColorsPressed->Shadow, {0, 0, 0, 0.8f}));
    Press(button);
    Advance(0.16f);
    EXPECT_TRUE(SameColor(button->Background->color(), {0.2f, 0.4f, 0.6f, 0.8f}));

    // Without a shadow the cached shadow stays transparent black.
    ZellAnimatedButton* flat = MakeButton(ButtonStyle::None, false);
    Advance(0.01f);
    // With no shadow graphic there is no alpha to replace, so the pressed set keeps 0 and not 0.8.
    EXPECT_TRUE(SameColor(flat->GetButtonColors(ZellButtonState::Pressed)->Shadow, {0, 0, 0, 0}));
}

TEST_F(ElementsTest, WithoutTheServiceAButtonKeepsItsAuthoredLookAndDoesNotAnimate) {
    // Must come before the button is made, so that its start finds no service to take a style or
    // an animation from.
    TestProjectContext::fill = nullptr;
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled);
    Advance(0.01f);
    EXPECT_EQ(button->Controller, nullptr);
    EXPECT_EQ(button->Animation, nullptr);
    Press(button);
    Advance(0.2f);
    EXPECT_TRUE(SameColor(button->Background->color(), {0.2f, 0.4f, 0.6f, 1}));
    // The state stays at None, not Normal: without an animation even a press does not move it.
    EXPECT_EQ(button->State(), ZellButtonState::None);
}

TEST_F(ElementsTest, TheScaleAnimationKeepsAMirroredButtonMirroredAndAReleaseCutShortLandsOnNormal) {
    // Kept in a local as well as in the button, so the test can call transitions directly and read
    // what they return.
    auto scale = std::make_shared<ZellButtonScaleAnimation>(nullptr);
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled, true, 600, [scale](ZellAnimatedButton& b) {
        // An animation set before the first frame is kept; the service's default fills in only
        // when there is none.
        b.Animation = scale;
        b.AnimationRect->SetLocalScale({-1, 1, 1});
    });
    Advance(0.01f);
    Press(button);
    Advance(0.16f);
    // The press multiplies the starting scale by 0.9 and keeps its sign: -1 becomes -0.9 and 1
    // becomes 0.9. Depth is left at 1.
    EXPECT_NEAR(button->AnimationRect->localScale().x, -0.9f, 1e-4);
    EXPECT_NEAR(button->AnimationRect->localScale().y, 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(button->AnimationRect->localScale().z, 1);

    // A press during the release: the release is killed, jumping to normal, then the press starts.
    Leave(button);
    // Stops partway through the release, so the scale is between its pressed and normal size.
    Advance(0.05f);
    EXPECT_GT(std::abs(button->AnimationRect->localScale().x), 0.9f);
    EXPECT_LT(std::abs(button->AnimationRect->localScale().x), 1.0f);
    // Calls the animation past the button's handlers. No time passes before the checks, so they
    // see where the killed release ended and not yet any movement of the new press.
    scale->TransitionToPressed(button, false);
    EXPECT_NEAR(button->AnimationRect->localScale().x, -1, 1e-4) << "the killed release's end";
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_background")));
    // Records the state by hand, because the transition above was called on the animation and not
    // through a pointer event.
    button->SetState(ZellButtonState::Pressed);
    Advance(0.16f);
    EXPECT_NEAR(button->AnimationRect->localScale().x, -0.9f, 1e-4);

    // Instant: no sequence, the look at once.
    button->SetState(ZellButtonState::Pressed);
    // The result tells whether a sequence was started, not whether the look changed: an instant
    // transition returns false although the disabled colours and full size are already in place.
    EXPECT_FALSE(scale->TransitionToDisabled(button, true));
    EXPECT_NEAR(button->AnimationRect->localScale().x, -1, 1e-4);
    EXPECT_TRUE(SameColor(button->Background->color(), ThemeColor("button_disabled_background")));
}

TEST_F(ElementsTest, ADestroyedButtonTakesItsTweensAlong) {
    ZellAnimatedButton* button = MakeButton(ButtonStyle::Filled);
    Advance(0.01f);
    Press(button);
    // The id is made while the object still exists, so the check after destruction does not have
    // to touch the button.
    const engine::TweenId id(button->gameObject());
    EXPECT_TRUE(engine::Tweens::IsTweening(id));
    // Destroys the canvas, so the button goes as a child and not by a call of its own.
    engine::Destroy(button->gameObject()->parent());
    Advance(0.2f);
    EXPECT_FALSE(engine::Tweens::IsTweening(id));
}

// ---- themed and multi-graphic buttons --------------------------------------------------------

TEST_F(ElementsTest, AThemedButtonTintsItsColourBlockSlotsAndKeepsAlphaWhenAsked) {
    auto* object = engine::GameObject::Create("Plain");
    // Kept inactive while it is put together, so the themed button does not apply its properties
    // before they are filled in. Activating it below is what triggers the tint.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    auto* plain = object->AddComponent<engine::Button>();
    engine::ColorBlock block = plain->colors();
    // An alpha unlike the theme's, to show whether the tint kept it or replaced it.
    block.pressedColor = {0.5f, 0.5f, 0.5f, 0.25f};
    plain->SetColors(block);
    auto* themed = object->AddComponent<ThemedButton>();
    themed->_button = plain;
    // The last value of an entry says whether the theme's alpha is taken too; with false the slot
    // keeps its own. The null entry must be skipped without harm.
    themed->_properties = {
        std::make_shared<ThemeButtonProperty>(ThemeButtonProperty{ButtonState::Normal, "button_background", true}),
        std::make_shared<ThemeButtonProperty>(ThemeButtonProperty{ButtonState::Pressed, "button_background", false}),
        std::make_shared<ThemeButtonProperty>(ThemeButtonProperty{ButtonState::Disabled, "missing_key", true}),
        nullptr};
    object->SetActive(true);
    const engine::Color theme = ThemeColor("button_background");
    EXPECT_TRUE(SameColor(plain->colors().normalColor, theme));
    EXPECT_TRUE(SameColor(plain->colors().pressedColor, theme.WithAlpha(0.25f))) << "only red, green and blue";
    EXPECT_TRUE(SameColor(plain->colors().disabledColor, engine::ColorBlock{}.disabledColor))
        << "a missing key leaves it";

    // A separate block takes the failing call, so the real button's colours stay out of it. The
    // colour key is valid, which leaves the unknown state as the reason for the exception.
    engine::ColorBlock scratch;
    ThemeButtonProperty bad{static_cast<ButtonState>(7), "button_background", true};
    EXPECT_THROW(themed->ApplyButtonPropertyToBlock(&bad, scratch), base::ArgumentOutOfRangeException);
}

TEST_F(ElementsTest, AMultiGraphicsTargetTintsEveryGraphicAndFlipsTheOthersAlpha) {
    auto* object = engine::GameObject::Create("Multi");
    object->AddComponent<engine::RectTransform>();
    auto* target = object->AddComponent<MultiGraphicsButton>();
    auto* plain = engine::GameObject::Create("Plain", object)->AddComponent<engine::Image>();
    auto* flipped = engine::GameObject::Create("Flipped", object)->AddComponent<engine::Image>();
    // The null entry checks that a gap in the list is passed over.
    target->_graphics = {plain, nullptr};
    target->_flippedAlphaGraphics = {flipped};
    struct Case {
        float alpha, plainAlpha, flippedAlpha;
    };
    // The flipped alpha is one minus the given alpha: 0 gives 1 and 0.5 gives 0.5. Close to opaque
    // it snaps, so 0.995 gives exactly 0 and not 0.005, leaving no faint trace of the flipped
    // graphic.
    for (Case c : {Case{0, 0, 1}, Case{0.995f, 0.995f, 0}, Case{1, 1, 0}, Case{0.5f, 0.5f, 0.5f}}) {
        // A duration of zero puts the target colours in place at once, so they can be read without
        // a frame.
        target->CrossFadeColor({1, 0, 0, c.alpha}, 0, true, true);
        EXPECT_FLOAT_EQ(plain->crossFadeColor().a, c.plainAlpha) << c.alpha;
        EXPECT_FLOAT_EQ(flipped->crossFadeColor().a, c.flippedAlpha) << c.alpha;
        // Only the alpha is flipped; red, green and blue pass through as given.
        EXPECT_FLOAT_EQ(flipped->crossFadeColor().r, 1);
    }
    engine::Mesh mesh;
    // The component just forwards colours to its graphics, so its own mesh must stay empty.
    target->BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty()) << "draws nothing itself";
}

}  // namespace
}  // namespace uielements::testing
