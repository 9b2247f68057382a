/*
 * Checks two controls with a text badge, a booster button and an on/off toggle, by building them
 * from templates and stepping the engine by hand. Each fixture makes its control and runs one 0.01
 * s frame, because the engine's first state transition is what initializes it; booster data is set
 * after that. The tests then change an amount or a state, advance time in short steps, and read
 * the labels' text, position and alpha while a slide runs and after it ends. Expected theme
 * colours are looked up by key, so the tests hold no copies of the palette.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/uielements/UI/Buttons/ZellBoosterButton.hpp"
#include "modules/uielements/UI/Buttons/ZellToggleButton.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

using Layout = ZellBoosterButton::ButtonLayout;

class BoosterTest : public CompositeTest {
protected:
    // Null data is accepted: it leaves the booster initialized but empty, for tests that set their
    // data later.
    ZellBoosterButton* MakeBooster(std::shared_ptr<ZellBoosterButtonData> data) {
        auto* booster = Make<ZellBoosterButton>(UiElementsCompositeTemplates::BoosterButton);
        engine::Engine::Frame(0.01f);
        // The engine's first state transition initialized it without data; data goes through Data.
        booster->SetData(std::move(data));
        return booster;
    }
    // `adIncrease` shows up as the "+N" badge of the ad layout at amount zero, so tests of the
    // normal layout leave it at 0.
    static std::shared_ptr<ZellBoosterButtonData> Data(Layout layout, bool showAd, int amount, int adIncrease = 0) {
        return std::make_shared<ZellBoosterButtonData>(layout, showAd, amount, adIncrease);
    }
};

// In these cases an amount above zero decides the text alone: 2 stays "2" even with an ad increase
// of 3, and 1500 is shortened to "1.5K". At zero the layout chooses: Normal gives "Ad" or "0" by
// the ad flag, AdBackground gives "+3".
TEST_F(BoosterTest, TheBadgeTextFollowsTheLayoutAndTheAmount) {
    struct Case {
        Layout layout;
        bool showAd;
        int amount, adIncrease;
        std::string badge;
    };
    // One booster serves all the cases, so each one also proves that SetData replaces the badge
    // left by the case before.
    auto* booster = MakeBooster(nullptr);
    for (const Case& c : {Case{Layout::Normal, true, 0, 0, "Ad"}, Case{Layout::Normal, false, 0, 0, "0"},
                          Case{Layout::Normal, true, 3, 0, "3"}, Case{Layout::Normal, false, 1500, 0, "1.5K"},
                          Case{Layout::AdBackground, false, 0, 3, "+3"}, Case{Layout::AdBackground, true, 2, 3, "2"}}) {
        booster->SetData(Data(c.layout, c.showAd, c.amount, c.adIncrease));
        EXPECT_EQ(booster->BadgeText->text(), c.badge) << static_cast<int>(c.layout) << " " << c.amount;
    }
    // The bad layout is written into the live data object, which the formatting reads. The amount
    // passed is 1, so even a text that needs no layout choice must reject it. This comes last
    // because the booster is left with an unusable layout.
    booster->Data()->ButtonLayout = static_cast<Layout>(7);
    EXPECT_THROW(booster->GetAmountLocalizedValue(1), base::ArgumentOutOfRangeException);
}

TEST_F(BoosterTest, TheBadgeIsACircleForOneCharacterAndTheAdBackgroundShowsAtZero) {
    auto* booster = MakeBooster(Data(Layout::Normal, false, 4));
    const float height = booster->BadgeRect->rect().height;
    // A single character needs less room than the badge is high, so the height sets the width and
    // the badge is round.
    EXPECT_TRUE(Near(booster->BadgeRect->rect().width, height));
    booster->SetData(Data(Layout::Normal, false, 1500));
    const float preferred = booster->BadgeText->preferredWidth();
    // Makes sure "1.5K" plus 7 units of padding (3.5 on each side) is wider than the badge is
    // high. Otherwise the next check would meet the minimum width and not the one taken from the
    // text.
    EXPECT_GT(preferred + 7, height);
    EXPECT_TRUE(Near(booster->BadgeRect->rect().width, preferred + 2 * 3.5f));
    EXPECT_TRUE(Near(booster->BadgeText->rectTransform()->rect().width, preferred));
    EXPECT_TRUE(Near(booster->Text->rectTransform()->rect().width, booster->Text->preferredWidth()));
    EXPECT_EQ(booster->Text->text(), "Hint");
    EXPECT_FLOAT_EQ(booster->Background->color().a, 1);
    EXPECT_FLOAT_EQ(booster->BackgroundAd->color().a, 0);

    // The two backgrounds swap by alpha, not by being switched on and off, so both are checked.
    booster->SetData(Data(Layout::AdBackground, false, 0, 2));
    EXPECT_FLOAT_EQ(booster->Background->color().a, 0);
    EXPECT_FLOAT_EQ(booster->BackgroundAd->color().a, 1);
    EXPECT_FLOAT_EQ(booster->IconAd->color().a, 1);
    EXPECT_EQ(booster->BadgeText->text(), "+2");
}

// Two labels share the work: one holds the value at rest, the other carries the new value in. When
// a slide ends, the resting label takes over the new text at the centre and the moving one turns
// transparent.
TEST_F(BoosterTest, AnAmountSlidesInAndASecondChangeFinishesTheFirst) {
    auto* booster = MakeBooster(Data(Layout::Normal, false, 3));
    engine::Label* shown = booster->BadgeText.Get();
    engine::Label* moving = booster->BadgeTextAnimation.Get();
    // The offset at which a centred text is just outside the badge: half of each height. A badge
    // 40 high with a text 20 high would give 30.
    const float h = (booster->BadgeRect->rect().height + moving->rectTransform()->rect().height) / 2;
    booster->UpdateAmount(4, true);
    EXPECT_TRUE(Near(moving->rectTransform()->anchoredPosition().y, -h)) << "moving up, the new value starts below";
    EXPECT_EQ(moving->text(), "4");
    // Short of the slide's end, so both labels are caught between their two positions.
    Advance(0.1f);
    EXPECT_GT(moving->rectTransform()->anchoredPosition().y, -h);
    EXPECT_GT(shown->rectTransform()->anchoredPosition().y, 0) << "the old value leaves upward";
    // The amount rises from 4 to 12, yet the slide goes down: the direction comes from the flag,
    // not from comparing the amounts.
    booster->UpdateAmount(12, false);
    // The first change jumped to its end before the second started.
    EXPECT_EQ(booster->Data()->Amount, 12);
    // No time has passed since the second call, so "4" can be here only because the first slide
    // was completed at once.
    EXPECT_EQ(shown->text(), "4");
    EXPECT_FLOAT_EQ(shown->color().a, 1);
    EXPECT_TRUE(Near(moving->rectTransform()->anchoredPosition().y, h)) << "moving down, the new value starts above";
    Advance(0.35f);
    EXPECT_EQ(shown->text(), "12");
    EXPECT_TRUE(Near(shown->rectTransform()->anchoredPosition().y, 0));
    EXPECT_FLOAT_EQ(shown->color().a, 1);
    EXPECT_FLOAT_EQ(moving->color().a, 0);
    // The width fits the wider of the two labels plus 7 of padding, and is never less than the
    // height, which keeps short texts round.
    EXPECT_TRUE(Near(
        booster->BadgeRect->rect().width,
        std::max(std::max(shown->preferredWidth(), moving->preferredWidth()) + 7, booster->BadgeRect->rect().height)));

    // In the ad layout an amount reaching zero fades to the ad background.
    booster->SetData(Data(Layout::AdBackground, false, 1, 5));
    // Going from 1 to 0 changes the look as well as the text: "+5" replaces the number and the ad
    // background fades in.
    booster->UpdateAmount(0, false);
    Advance(0.35f);
    EXPECT_EQ(shown->text(), "+5");
    EXPECT_TRUE(Near(booster->BackgroundAd->color().a, 1));
    EXPECT_TRUE(Near(booster->Background->color().a, 0));
}

TEST_F(BoosterTest, ColoursComeFromThePressStateAndAPressScalesTheBody) {
    auto* booster = MakeBooster(Data(Layout::Normal, false, 3));
    EXPECT_TRUE(SameColor(booster->Icon->color(), ThemeColor("booster_button_accent_color")));
    EXPECT_TRUE(SameColor(booster->Text->color(), ThemeColor("booster_button_text")));
    EXPECT_TRUE(SameColor(booster->BadgeText->color(), ThemeColor("booster_button_text_badge")));
    engine::PointerEventData data;
    // The handlers are called directly, so the test needs no pointer position or hit testing.
    booster->OnPointerDown(data);
    EXPECT_EQ(booster->State(), ZellBoosterButton::ButtonState::Pressed);
    Advance(0.12f);
    EXPECT_TRUE(Near(booster->AnimationRect->localScale().x, 0.9f));
    EXPECT_TRUE(SameColor(booster->Icon->color(), ThemeColor("booster_button_pressed_accent_color")));
    // Leaving the button ends the press as well; the way back is given 0.35 s against 0.12 s for
    // the press.
    booster->OnPointerExit(data);
    Advance(0.35f);
    EXPECT_TRUE(Near(booster->AnimationRect->localScale().y, 1));
    EXPECT_TRUE(SameColor(booster->Background->color(), ThemeColor("booster_button_background_color")));
    booster->SetInteractable(false);
    engine::Engine::Frame(0.01f);
    Advance(0.15f);
    EXPECT_EQ(booster->State(), ZellBoosterButton::ButtonState::Disabled);
    EXPECT_TRUE(SameColor(booster->Icon->color(), ThemeColor("booster_button_disabled_accent_color")));
    // A state without a description is all transparent, and is not cached.
    booster->ColorsDescriptions.clear();
    // Called by hand to make the booster look its colours up again now that no descriptions are
    // left.
    booster->OnThemeChanged();
    EXPECT_TRUE(SameColor(booster->Icon->color(), {0, 0, 0, 0}));
    EXPECT_TRUE(booster->Colors.empty());
}

TEST_F(BoosterTest, TheFirstStateTransitionInitializesWithoutDataSoLaterDataGoesThroughData) {
    auto* booster = Make<ZellBoosterButton>(UiElementsCompositeTemplates::BoosterButton);
    engine::Engine::Frame(0.01f);
    ASSERT_TRUE(booster->IsInitialized);
    EXPECT_EQ(booster->Data(), nullptr);
    // Remembers the template's own text, so that an ignored Initialize can be told from one that
    // wrote something.
    const std::string authored = booster->BadgeText->text();
    booster->Initialize(Data(Layout::Normal, true, 0));
    EXPECT_EQ(booster->Data(), nullptr) << "only the first initialization counts";
    EXPECT_EQ(booster->BadgeText->text(), authored);
    booster->SetData(Data(Layout::Normal, true, 0));
    EXPECT_EQ(booster->BadgeText->text(), "Ad");
}

// ---- toggle ----------------------------------------------------------------------------------

class ToggleTest : public CompositeTest {
protected:
    // No data is needed here: the frame alone initializes the toggle, in the off state.
    ZellToggleButton* MakeToggle() {
        auto* toggle = Make<ZellToggleButton>(UiElementsCompositeTemplates::ToggleButton);
        engine::Engine::Frame(0.01f);
        return toggle;
    }
    // Half the badge height plus half the text height, the distance at which a text has just left
    // the badge. With heights 40 and 20 it is 30.
    static float C(const ZellToggleButton* toggle) {
        return (toggle->BadgeRect->rect().height + toggle->BadgeTextOff->rectTransform()->rect().height) / 2;
    }
};

TEST_F(ToggleTest, TheOnAndOffTextsSlideAndTheOutlineShowsTheOnState) {
    auto* toggle = MakeToggle();
    ASSERT_TRUE(toggle->IsInitialized) << "initialized as off by the engine's first transition";
    EXPECT_FALSE(toggle->State());
    const float c = C(toggle);
    engine::Label* on = toggle->BadgeTextOn.Get();
    engine::Label* off = toggle->BadgeTextOff.Get();
    EXPECT_EQ(on->text(), "On");
    EXPECT_EQ(off->text(), "Off");
    // The hidden text waits below the badge, ready to slide up when the toggle is switched on.
    EXPECT_TRUE(Near(on->rectTransform()->anchoredPosition().y, -c));
    EXPECT_FLOAT_EQ(off->color().a, 1);

    // The second argument asks for an instant change, so the end positions are checked without
    // advancing time.
    toggle->UpdateState(true, true);
    EXPECT_TRUE(toggle->State());
    EXPECT_TRUE(Near(on->rectTransform()->anchoredPosition().y, 0));
    EXPECT_FLOAT_EQ(on->color().a, 1);
    EXPECT_TRUE(Near(off->rectTransform()->anchoredPosition().y, c));
    EXPECT_FLOAT_EQ(off->color().a, 0);
    EXPECT_FLOAT_EQ(toggle->BackgroundOutline->color().a, 1);
    // Sized for the wider of "On" and "Off", whichever is showing, so the badge needs no resizing
    // between states.
    const float width = std::max(on->preferredWidth(), off->preferredWidth());
    EXPECT_TRUE(Near(toggle->BadgeRect->rect().width, std::max(width + 7, toggle->BadgeRect->rect().height)));

    toggle->UpdateState(false, false);
    Advance(0.1f);
    const float midway = on->rectTransform()->anchoredPosition().y;
    EXPECT_LT(midway, 0) << "switching off slides the texts down";
    EXPECT_GT(midway, -c);
    Advance(0.25f);
    EXPECT_TRUE(Near(on->rectTransform()->anchoredPosition().y, -c));
    EXPECT_TRUE(Near(off->rectTransform()->anchoredPosition().y, 0));
    EXPECT_TRUE(Near(off->color().a, 1));
    EXPECT_TRUE(Near(toggle->BackgroundOutline->color().a, 0));
    // Cut by the next change, a slide jumps to its end first.
    toggle->UpdateState(true, false);
    // Less than the slide needs, so the next call meets one that is still running.
    Advance(0.05f);
    toggle->UpdateState(false, false);
    EXPECT_FALSE(toggle->State());
}

TEST_F(ToggleTest, AClickOnlyReportsAndTheStyleFollowsTheState) {
    auto* toggle = MakeToggle();
    int clicks = 0;
    toggle->onClick().Add([&] { ++clicks; });
    engine::UiTestDriver driver;
    // Asserted, because the checks below mean nothing if the click did not arrive.
    ASSERT_TRUE(driver.Click(toggle->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(toggle->State()) << "the listener decides";
    EXPECT_TRUE(SameColor(toggle->Text->color(), ThemeColor("booster_button_text")));
    EXPECT_TRUE(SameColor(toggle->BadgeBackground->color(), ThemeColor("booster_button_disabled_accent_color")));
    toggle->UpdateState(true, true);
    // The colours are read after this explicit call; text and badge then share the accent colour.
    toggle->UpdateStyle();
    EXPECT_TRUE(SameColor(toggle->Text->color(), ThemeColor("booster_button_accent_color")));
    EXPECT_TRUE(SameColor(toggle->BadgeBackground->color(), ThemeColor("booster_button_accent_color")));
    // Destroyed while `clicks` still exists, since the listener holds a reference to it.
    engine::DestroyImmediate(toggle->gameObject());
    engine::Engine::Frame(0.01f);
}

}  // namespace
}  // namespace uielements::testing
