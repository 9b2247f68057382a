/*
 * Builds a tab bar and a toast from their composite templates and checks them as a user meets
 * them: measured after layout, clicked through a test driver and advanced through their
 * animations. Both follow an order: the bar gets its buttons before Show lays them out, and the
 * toast gets its settings in OnInit before PlayShow measures and places it. Clicks have an effect
 * between subscribing and unsubscribing. The expected sizes are worked out by hand from the width,
 * the gaps and the minimums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

using Tab = TabBarButtonType;

// The bar is given a fixed width so that tab positions can be calculated. The helpers read buttons
// in the order the bar holds them, which makes the results comparable with plain lists.
class TabBarTest : public CompositeTest {
protected:
    // A bar of a given width at the bottom of the canvas.
    TabBarController* MakeBar(float width) {
        auto* bar = Make<TabBarController>(UiElementsCompositeTemplates::TabBar);
        engine::RectTransform* rect = RectOf(bar);
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({width, 56});
        // One frame runs after the resize, so that rectangles are up to date before a test shows
        // the bar or reads from it.
        engine::Engine::Frame(0.01f);
        return bar;
    }
    static std::vector<float> Widths(const TabBarController* bar) {
        std::vector<float> widths;
        for (auto* button : bar->Buttons()) widths.push_back(button->RectTransform()->rect().width);
        return widths;
    }
    static std::vector<float> Xs(const TabBarController* bar) {
        std::vector<float> xs;
        for (auto* button : bar->Buttons()) xs.push_back(button->RectTransform()->anchoredPosition().x);
        return xs;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        // An assertion leaves only this helper, not the calling test. That is enough to keep the
        // loop from indexing past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(Near(actual[i], expected[i])) << i << ": " << actual[i];
    }
};

TEST_F(TabBarTest, PhoneTabsShareTheWidthAndEndWithOneFontSize) {
    languages->texts["en"]["tab_bar_statistic"] = "All your game statistics";
    auto* bar = MakeBar(360);
    // Four tabs share 360, so each is 90 wide and the left edges fall at 0, 90, 180 and 270.
    bar->SetButtons({Tab::Main, Tab::DailyChallenge, Tab::Statistic, Tab::Me}, Tab::Main);
    bar->Show();
    ExpectNear(Widths(bar), {90, 90, 90, 90});
    ExpectNear(Xs(bar), {0, 90, 180, 270});
    EXPECT_TRUE(Near(bar->_contentParent->rect().height, 56));
    // Every label took the smallest size automatic sizing picked; the long label needed less.
    std::vector<float> sizes;
    for (auto* button : bar->Buttons()) {
        sizes.push_back(button->Text->fontSize());
        EXPECT_FALSE(button->Text->enableAutoSizing());
    }
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [&](float s) { return s == sizes.front(); }));
    auto* statistic = bar->Buttons()[2];
    // Automatic sizing is switched on again for the long label just to learn which size it picks
    // in 90 points. That size must be the one all four labels were given, and sizing is then
    // switched off as it was.
    statistic->Text->SetEnableAutoSizing(true);
    const float chosen = statistic->Text->currentFontSize();
    statistic->Text->SetEnableAutoSizing(false);
    EXPECT_FLOAT_EQ(sizes.front(), chosen);
    EXPECT_LT(sizes.front(), 11) << "the long label does not fit 90 points at the largest size";
    EXPECT_EQ(bar->Buttons()[0]->Text->text(), "Play");
    // The buttons come after the container's first child, in request order.
    EXPECT_EQ(bar->_buttonsParent->gameObject()->GetChild(0)->name(), "Underlay");
    // The underlay stays at index 0, behind the buttons, so four buttons occupy the indices 1 to
    // 4.
    EXPECT_EQ(bar->Buttons()[0]->gameObject()->GetSiblingIndex(), 1u);
    EXPECT_EQ(bar->Buttons()[3]->gameObject()->GetSiblingIndex(), 4u);
    // The active tab is tinted with the enabled key, the others with the disabled one.
    EXPECT_TRUE(SameColor(bar->Buttons()[0]->_icon->color(), ThemeColor("tab_bar_enable")));
    EXPECT_TRUE(SameColor(bar->Buttons()[1]->Text->color(), ThemeColor("tab_bar_disable")));
    EXPECT_FLOAT_EQ(bar->GetPreferredHeight(), 56);
}

TEST_F(TabBarTest, TabletTabsAreBoundedAndCentredOrShareANarrowBar) {
    // The device kind is set before a bar is made, as it decides the width rule, the height and
    // the arrangement of icon and label.
    SetDevice(true);
    struct Case {
        float width;
        std::vector<float> widths, xs;
    };
    // At 800 the tabs stop at 200 each, and the 200 left over is split, so the first starts at
    // 100. At 500 an equal share is about 166.7, below that limit, so the tabs fill the bar and
    // start at 0.
    for (const Case& c : {Case{800, {200, 200, 200}, {100, 300, 500}},
                          Case{500, {500.0f / 3, 500.0f / 3, 500.0f / 3}, {0, 500.0f / 3, 1000.0f / 3}}}) {
        auto* bar = MakeBar(c.width);
        bar->SetButtons({Tab::Main, Tab::DailyChallenge, Tab::Me}, Tab::Me);
        bar->Show();
        ExpectNear(Widths(bar), c.widths);
        ExpectNear(Xs(bar), c.xs);
        EXPECT_TRUE(Near(bar->_contentParent->rect().height, 50));
        EXPECT_EQ(bar->ActualButton()->Type, Tab::Me);
        // Icon and label sit side by side, centred in the button.
        auto* button = bar->Buttons()[0];
        const float iconWidth = button->_icon->rectTransform()->rect().width;
        const float labelWidth = button->Text->rectTransform()->rect().width;
        const float inset = button->_icon->rectTransform()->offsetMin().x;
        EXPECT_TRUE(Near(labelWidth, button->Text->preferredWidth()));
        // The content is the icon, a gap of 8 and the label at its natural width. What remains of
        // the button is halved to give the left inset, and the label then begins one icon and one
        // gap further on.
        EXPECT_TRUE(Near(inset, (c.widths[0] - (labelWidth + iconWidth + 8)) / 2));
        EXPECT_TRUE(Near(button->Text->rectTransform()->offsetMin().x, inset + iconWidth + 8));
        // The bar goes at once, so the next case does not share the canvas with it.
        engine::DestroyImmediate(bar->gameObject());
    }
    // This bar has neither buttons nor a Show behind it, so its preferred height follows from the
    // device alone.
    EXPECT_FLOAT_EQ(Make<TabBarController>(UiElementsCompositeTemplates::TabBar)->GetPreferredHeight(), 50);
}

TEST_F(TabBarTest, ClicksReportTheirTypeAndOnlyANewTabPlaysTheSound) {
    auto* bar = MakeBar(360);
    bar->SetButtons({Tab::Main, Tab::DailyChallenge, Tab::Me}, Tab::Main);
    std::vector<Tab> clicks;
    int sounds = 0;
    bar->Subscribe([&](Tab tab) { clicks.push_back(tab); }, [&] { ++sounds; });
    // The ignored call also passes no sound callback. The sound counted later shows that the first
    // pair of callbacks is still the one in use.
    bar->Subscribe([&](Tab) { FAIL() << "a second subscribe changes nothing"; }, nullptr);
    bar->Show();
    engine::UiTestDriver driver;
    // A click on the active tab is still reported, so a listener must expect the same type twice
    // in a row.
    ASSERT_TRUE(driver.Click(bar->Buttons()[0]->gameObject()));
    EXPECT_EQ(clicks, std::vector<Tab>{Tab::Main});
    EXPECT_EQ(sounds, 0) << "the active tab plays no sound";
    EXPECT_EQ(bar->ActualButton(), bar->Buttons()[0]);
    ASSERT_TRUE(driver.Click(bar->Buttons()[2]->gameObject()));
    EXPECT_EQ(clicks, (std::vector<Tab>{Tab::Main, Tab::Me}));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(bar->ActualButton(), bar->Buttons()[2]);
    EXPECT_TRUE(bar->Buttons()[2]->State());
    EXPECT_FALSE(bar->Buttons()[0]->State());
    // A type without a button still switches the active one off and is reported.
    bar->OnButtonClick(Tab::Statistic);
    EXPECT_EQ(bar->ActualButton(), nullptr);
    EXPECT_FALSE(bar->Buttons()[2]->State());
    EXPECT_EQ(clicks.back(), Tab::Statistic);

    bar->Unsubscribe();
    // The driver still finds and presses the button, so the click itself succeeds. The three
    // recorded entries are the two clicks and the direct call.
    ASSERT_TRUE(driver.Click(bar->Buttons()[1]->gameObject()));
    EXPECT_EQ(clicks.size(), 3u) << "unsubscribed buttons have no listeners";
    EXPECT_FALSE(bar->IsSubscribed());
}

TEST_F(TabBarTest, SameCountKeepsTheButtonsAndANarrowBarIsNotLaidOut) {
    auto* bar = MakeBar(360);
    bar->SetButtons({Tab::Main, Tab::DailyChallenge}, Tab::Main);
    // The copied list of pointers shows later whether the very same buttons were kept, not merely
    // equal ones.
    const auto before = bar->Buttons();
    // Two tabs are asked for and two exist, so nothing is rebuilt. The first button stays Main
    // although Me was requested, and only the active tab moves, here to the second button.
    bar->SetButtons({Tab::Me, Tab::DailyChallenge}, Tab::DailyChallenge);
    EXPECT_EQ(bar->Buttons(), before) << "types are not compared";
    EXPECT_EQ(bar->Buttons()[0]->Type, Tab::Main);
    EXPECT_EQ(bar->ActualButton(), before[1]);
    EXPECT_FALSE(before[0]->State());
    // Going from two tabs to three does rebuild the bar, and this time the requested types are
    // taken over.
    bar->SetButtons({Tab::Main, Tab::DailyChallenge, Tab::Me}, Tab::Me);
    EXPECT_EQ(bar->Buttons().size(), 3u);
    EXPECT_EQ(bar->ActualButton()->Type, Tab::Me);
    // A type that the bar can't make a button for throws before the existing buttons are touched.
    EXPECT_THROW(bar->SetButtons({Tab::CustomButton10}, Tab::Main), base::ArgumentException);
    EXPECT_EQ(bar->Buttons().size(), 3u) << "a failed request keeps the bar's buttons";

    // A bar without width keeps the buttons as they are, with no division by zero.
    RectOf(bar)->SetSizeDelta({0, 56});
    // The position is compared exactly, not nearly, because the layout has to be skipped and not
    // repeated with a similar result.
    const auto x = bar->Buttons()[1]->RectTransform()->anchoredPosition().x;
    bar->Show();
    EXPECT_EQ(bar->Buttons()[1]->RectTransform()->anchoredPosition().x, x);
    bar->Hide();
    EXPECT_FALSE(bar->_contentParent->gameObject()->activeSelf());
}

// ---- toast -----------------------------------------------------------------------------------

class ToastTest : public CompositeTest {
protected:
    ToastController* MakeToast() {
        auto* toast = Make<ToastController>(UiElementsCompositeTemplates::Toast);
        // The toast slides relative to the position it has at OnInit, so the offset of -10 must be
        // set before a test initializes it.
        toast->Rect()->SetAnchoredPosition({0, -10});
        engine::Engine::Frame(0.01f);
        return toast;
    }
};

TEST_F(ToastTest, TheCardIsAsHighAsItsTextsAndNeverBelowTheMinimum) {
    auto* toast = MakeToast();
    toast->OnInit(ToastControllerSettings("No connection", "", nullptr, true));
    // Showing without animation leaves the card at its final size within the call, so it can be
    // measured without waiting.
    toast->PlayShow(nullptr, false);
    EXPECT_TRUE(Near(toast->Rect()->rect().height, 90)) << "a short title alone gives the minimum";
    EXPECT_TRUE(Near(toast->_title->rectTransform()->rect().height, std::max(22.0f, toast->_title->preferredHeight())));

    const std::string longText =
        "The daily challenge could not be loaded. Check your connection and try again in a moment, "
        "your progress is kept on this device until then.";
    // New texts arrive while the toast is on screen, and the card has to be measured again without
    // another show.
    toast->OnLanguageChange("No connection", longText);
    const float title = toast->_title->rectTransform()->rect().height;
    const float description = toast->_description->rectTransform()->rect().height;
    // This bound also takes the card past its minimum. With a title of 22 and a description of 40,
    // the sum 12 + 22 + 4 + 40 + 12 is exactly 90, so anything longer must make the card grow.
    EXPECT_GT(description, 40) << "the long description wraps";
    EXPECT_TRUE(Near(toast->Rect()->rect().height, 12 + title + 4 + description + 12));
    // Downwards is negative: the description starts below the upper margin of 12, the title and
    // the gap of 4.
    EXPECT_TRUE(Near(toast->_description->rectTransform()->anchoredPosition().y, -(title + 12 + 4)));
    EXPECT_EQ(toast->_description->text(), longText);
    EXPECT_TRUE(Near(toast->Rect()->sizeDelta().x, -20)) << "phones keep the template's width";
}

TEST_F(ToastTest, OnATabletTheCardIsCentredAtTheTopAndFixedInWidth) {
    SetDevice(true);
    auto* toast = MakeToast();
    toast->OnInit(ToastControllerSettings("Offline", "Try again later", nullptr, false));
    toast->PlayShow(nullptr, false);
    // Both anchors sit at one point, the middle of the top edge, so the width no longer stretches
    // with the parent and can be fixed at 355.
    EXPECT_EQ(toast->Rect()->anchorMin(), (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(toast->Rect()->anchorMax(), (engine::Vector2{0.5f, 1}));
    EXPECT_TRUE(Near(toast->Rect()->rect().width, 355));
}

TEST_F(ToastTest, TheShowSlidesDownAndFadesInAndTheHideUndoesIt) {
    auto* toast = MakeToast();
    toast->OnInit(ToastControllerSettings("Offline", "Try again later", nullptr, true));
    EXPECT_EQ(toast->StartAnchoredPosition(), (engine::Vector2{0, -10}));
    int shown = 0;
    toast->PlayShow([&] { ++shown; }, true);
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, -10 + 142)) << "starts 142 above";
    EXPECT_TRUE(Near(toast->_canvasGroup->alpha(), 0));
    Advance(0.15f);
    // Partway through, the card must be strictly between its two end positions, 132 and -10. The
    // bounds leave the easing curve open.
    const float y = toast->Rect()->anchoredPosition().y;
    EXPECT_GT(y, -10);
    EXPECT_LT(y, 132);
    EXPECT_EQ(shown, 0);
    Advance(0.2f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, -10));
    EXPECT_TRUE(Near(toast->_canvasGroup->alpha(), 1));
    // The sequence handle is empty once the show has ended, so a finished show can't be mistaken
    // for a running one.
    EXPECT_FALSE(toast->ShowSequence());

    int hidden = 0;
    toast->PlayHide([&] { ++hidden; }, true);
    Advance(0.1f);
    // A show during the hide starts over from the offset with alpha 0.
    toast->PlayShow(nullptr, true);
    EXPECT_TRUE(Near(toast->_canvasGroup->alpha(), 0));
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, 132));
    EXPECT_EQ(hidden, 0) << "the cut hide never completes";
    Advance(0.35f);
    toast->PlayHide([&] { ++hidden; }, true);
    Advance(0.35f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_TRUE(Near(toast->_canvasGroup->alpha(), 0));
    // After an animated hide the card rests at the offset position with alpha 0, not at its
    // starting place.
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, 132));

    // Without animation both finish at once.
    toast->PlayShow([&] { ++shown; }, false);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, -10));
    EXPECT_TRUE(Near(toast->_canvasGroup->alpha(), 1));
    toast->PlayHide([&] { ++hidden; }, false);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // Unlike the animated one, an immediate hide does not move the card; it just switches the
    // object off.
    EXPECT_TRUE(Near(toast->Rect()->anchoredPosition().y, -10));
}

TEST_F(ToastTest, ColoursAreAppliedOnlyWhenOverriddenAndTheCloseButtonRunsTheCallback) {
    auto* toast = MakeToast();
    // The template's colour is read before OnInit, so it can serve as the reference for a toast
    // that does not override colours.
    const engine::Color authored = toast->_background->color();
    toast->OnInit(ToastControllerSettings("Offline", "", nullptr, false));
    toast->PlayShow(nullptr, false);
    EXPECT_TRUE(SameColor(toast->_background->color(), authored));
    toast->OnCloseClick();  // no callback: nothing happens

    int closes = 0;
    // The last argument is now true, which replaces the template's colours with those of the
    // theme. Initializing the same toast a second time replaces its settings, including the close
    // callback.
    toast->OnInit(ToastControllerSettings(
        "Offline", "", [&] { ++closes; }, true));
    toast->PlayShow(nullptr, false);
    EXPECT_TRUE(SameColor(toast->_background->color(), ThemeColor("toast_background")));
    EXPECT_TRUE(SameColor(toast->_title->color(), ThemeColor("toast_title_text")));
    EXPECT_TRUE(SameColor(toast->_iconClose->color(), ThemeColor("toast_cross_icon")));
    const auto block = toast->_closeButton->colors();
    EXPECT_FLOAT_EQ(block.normalColor.a, 0) << "the cross's background shows only while held";
    EXPECT_TRUE(SameColor(block.pressedColor, ThemeColor("toast_cross_icon_background")));
    // With no fade the pressed tint appears and disappears at once.
    EXPECT_FLOAT_EQ(block.fadeDuration, 0);

    engine::UiTestDriver driver;
    // The button can be hit before OnSubscribe, but nothing is connected to it yet, so having a
    // callback in the settings is not enough.
    ASSERT_TRUE(driver.Click(toast->_closeButton->gameObject()));
    EXPECT_EQ(closes, 0) << "not subscribed yet";
    toast->OnSubscribe();
    ASSERT_TRUE(driver.Click(toast->_closeButton->gameObject()));
    EXPECT_EQ(closes, 1);
    // The callback stays in the settings, but the button no longer leads to it, so the count holds
    // at 1.
    toast->OnUnsubscribe();
    ASSERT_TRUE(driver.Click(toast->_closeButton->gameObject()));
    EXPECT_EQ(closes, 1);
    toast->OnUnload();
}

}  // namespace
}  // namespace uielements::testing
