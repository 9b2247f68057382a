/*
 * Checks two generations of a segmented control, a strip of titled segments with a sliding marker
 * and separators. Tests build a control from its template, pass a setup to Init, then select,
 * click, resize or rebuild it and read back positions, colours and labels. Expected positions come
 * from the measured width of the container divided by the segment count. The later generation
 * keeps its objects for reuse across rebuilds, while the first destroys and recreates them, so
 * pointers held across an Init mean different things in the two. Animated changes need Advance to
 * run past their duration before the end state can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControls.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

using Names = std::vector<std::string>;

// Shared helpers for the V2 control. Each test makes its own control, and nothing is laid out for
// a given set of segments until the test calls Init.
class SegmentedV2Test : public CompositeTest {
protected:
    SegmentedControlsV2* MakeControl() {
        auto* control = Make<SegmentedControlsV2>(UiElementsCompositeTemplates::SegmentedControlsV2);
        // One engine frame runs before the control is handed out, so Init works on a control that
        // has already been through a frame.
        engine::Engine::Frame(0.01f);
        return control;
    }
    // The alpha of every separator in use, left to right.
    static std::vector<float> SeparatorAlphas(const SegmentedControlsV2* control) {
        std::vector<float> alphas;
        for (engine::Image* separator : control->SeparatorsController()->Active())
            alphas.push_back(separator->color().a);
        return alphas;
    }
    // Measures the parent of the items and not the control itself, whose own rect can be larger.
    // Segment, marker and separator positions are all fractions of this width.
    float Width(const SegmentedControlsV2* control) const { return control->_itemParent->rect().width; }
};

// Separators stand between neighbours except next to the selected segment, and only with three
// segments or more.
TEST_F(SegmentedV2Test, SeparatorsFollowTheCountAndTheSelection) {
    auto* control = MakeControl();
    const float a = ThemeColor("segmented_controls_separator").a;
    // A hidden separator has alpha 0, so a theme alpha of 0 would make hidden and visible ones
    // look alike and the cases below would prove nothing.
    ASSERT_GT(a, 0);
    // The length of alphas is also the expected number of separators: none for two segments,
    // otherwise one fewer than the segments.
    struct Case {
        int count, selection;
        std::vector<float> alphas;
    };
    // Separator k lies between segments k and k + 1 and hides when either is selected. With four
    // segments and selection 1, separators 0 and 1 hide and 2 stays. An end selection hides just
    // one, as with five segments and selection 4.
    for (const Case& c : {Case{2, 0, {}}, Case{3, 0, {0, a}}, Case{3, 1, {0, 0}}, Case{3, 2, {a, 0}},
                          Case{4, 1, {0, 0, a}}, Case{5, 4, {a, a, a, 0}}}) {
        // The same control is rebuilt for each case, so this also covers the separators growing in
        // number from one build to the next.
        control->Init(
            SegmentedControlsSetupV2(Names(static_cast<std::size_t>(c.count), "Tab"), nullptr, c.selection, true));
        const auto alphas = SeparatorAlphas(control);
        ASSERT_EQ(alphas.size(), c.alphas.size()) << c.count << " segments";
        for (std::size_t k = 0; k < alphas.size(); ++k)
            EXPECT_TRUE(Near(alphas[k], c.alphas[k]))
                << c.count << " segments, selection " << c.selection << ", separator " << k;
        EXPECT_EQ(control->SeparatorsController()->IsActive(), c.count >= 3);
    }

    // Moving the selection recolours the neighbours, at once or by a fade.
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C", "D"}, nullptr, 0, true));
    control->SelectControl(3, false);
    // Without animation the colours are final as soon as the call returns, so no time is advanced
    // before reading them.
    EXPECT_EQ(SeparatorAlphas(control), (std::vector<float>{a, a, 0}));
    control->SelectControl(1, true);
    // Long enough for the fade to finish. Moving from 3 to 1 brings separator 2 back and hides 0
    // and 1.
    Advance(0.35f);
    const auto after = SeparatorAlphas(control);
    EXPECT_TRUE(Near(after[0], 0) && Near(after[1], 0) && Near(after[2], a))
        << after[0] << " " << after[1] << " " << after[2];
    // Separators are spaced on the segment boundaries.
    const float w = Width(control);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Near(RectOf(control->SeparatorsController()->Active()[k])->anchoredPosition().x,
                         w / 4 * static_cast<float>(k + 1)));
}

TEST_F(SegmentedV2Test, ItemsAndMarkerAreLaidOutFromTheContainerWidthAndTheSelectionMoves) {
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{"Day", "Week", "All time"}, nullptr, 1, true));
    const float w = Width(control);
    // A strip with no width would put every segment at 0 and let the position checks pass for
    // nothing.
    ASSERT_GT(w, 100);
    const auto& items = control->Items()->Active();
    ASSERT_EQ(items.size(), 3u);
    // Each segment carries two labels with the same title, one for the selected look and one for
    // the deselected look. At rest exactly one of them is active, so both the flag and the two
    // objects are checked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(items[i]->Rect()->anchoredPosition().x, w / 3 * static_cast<float>(i)));
        EXPECT_TRUE(Near(items[i]->Rect()->sizeDelta().x, w / 3));
        EXPECT_EQ(items[i]->SelectionIsOn(), i == 1);
        EXPECT_EQ(items[i]->_selectedText->gameObject()->activeSelf(), i == 1);
        EXPECT_EQ(items[i]->_deselectedText->gameObject()->activeSelf(), i != 1);
        EXPECT_EQ(items[i]->_selectedText->text(), (Names{"Day", "Week", "All time"}[i]));
    }
    engine::RectTransform* marker = control->_selection.Get();
    EXPECT_TRUE(Near(marker->anchoredPosition().x, w / 3));
    EXPECT_TRUE(Near(marker->sizeDelta().x, w / 3));
    EXPECT_TRUE(SameColor(items[1]->_selectedText->color(), ThemeColor("CalloutText")));
    EXPECT_TRUE(SameColor(items[0]->_deselectedText->color(), ThemeColor("segmented_controls_deselect_text")));

    // Selecting the shown index again changes nothing; another one slides the marker over.
    control->SelectControl(1, true);
    // The tween is looked up by the marker's id. None may exist here, because reselecting the
    // current index must return before it starts a slide.
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(marker)));
    control->SelectControl(2, true);
    // Stops part of the way through the slide, where the marker must be strictly between its old
    // and new places. The next 0.2 s brings the total to 0.35 s, past the end.
    Advance(0.15f);
    const float midway = marker->anchoredPosition().x;
    EXPECT_GT(midway, w / 3);
    EXPECT_LT(midway, w / 3 * 2);
    Advance(0.2f);
    EXPECT_TRUE(Near(marker->anchoredPosition().x, w / 3 * 2));
    EXPECT_TRUE(items[2]->SelectionIsOn());
    EXPECT_FALSE(items[1]->_selectedText->gameObject()->activeSelf()) << "the faded-out label is hidden";
    // With three segments the valid indexes are 0 to 2, so 3 is the first one past the end.
    // Selection throws for it, unlike badge updates, which ignore a bad index.
    EXPECT_THROW(control->SelectControl(3, false), base::ArgumentOutOfRangeException);
}

TEST_F(SegmentedV2Test, RebuildsReuseTheirObjectsAndATurnedTabletLaysOutAgain) {
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C", "D"}, nullptr, 0, true));
    // These are copies of the lists, so they still name the original objects after the rebuilds
    // below have changed what is active.
    const std::vector<SegmentedControlsV2Item*> four = control->Items()->Active();
    const std::vector<engine::Image*> separators = control->SeparatorsController()->Active();

    control->Init(SegmentedControlsSetupV2(Names{"A", "B"}, nullptr, 0, true));
    ASSERT_EQ(control->Items()->Active().size(), 2u);
    // Shrinking from four to two keeps the first two segments in place and moves the surplus to
    // the cache in its old order. That order matters, since growing again must give back the same
    // sequence.
    EXPECT_EQ(control->Items()->Cached(), (std::vector<SegmentedControlsV2Item*>{four[2], four[3]}));
    EXPECT_FALSE(four[2]->gameObject()->activeSelf());
    EXPECT_TRUE(control->SeparatorsController()->Active().empty());
    // Two segments need no separators, so all three retire. They are switched off as images,
    // whereas a cached segment has its whole object deactivated.
    for (engine::Image* separator : separators) EXPECT_FALSE(separator->enabled()) << "retired separators are disabled";

    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C", "D"}, nullptr, 0, true));
    EXPECT_EQ(control->Items()->Active(), four) << "the same objects come back";
    EXPECT_EQ(control->SeparatorsController()->Active().size(), 3u);
    for (engine::Image* separator : control->SeparatorsController()->Active()) EXPECT_TRUE(separator->enabled());
    EXPECT_TRUE(four[3]->gameObject()->activeSelf());

    // A phone keeps its layout on a rebuild of the same count, even when the strip got wider.
    RectOf(control)->SetSizeDelta({400, 32});
    const float oldStep = four[1]->Rect()->anchoredPosition().x;
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C", "D"}, nullptr, 0, true));
    EXPECT_TRUE(Near(four[1]->Rect()->anchoredPosition().x, oldStep));
    // A tablet whose orientation changed since the last build lays out again.
    SetDevice(true);
    // Both conditions are needed for a new layout at an unchanged count: the device is a tablet
    // and the screen's orientation differs from the one at the last build.
    engine::Screen::SetResolution(1920, 1080);
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C", "D"}, nullptr, 0, true));
    EXPECT_TRUE(Near(four[1]->Rect()->anchoredPosition().x, Width(control) / 4));
    EXPECT_GT(four[1]->Rect()->anchoredPosition().x, oldStep);
    // And OnRotate lays out for the current width.
    RectOf(control)->SetSizeDelta({300, 32});
    // Lays out without an Init, for both the segments and the marker. A caller that resizes the
    // strip has to call this, because a rebuild with the same count may keep the old positions.
    control->OnRotate();
    EXPECT_TRUE(Near(four[1]->Rect()->anchoredPosition().x, Width(control) / 4));
    EXPECT_TRUE(Near(control->_selection->sizeDelta().x, Width(control) / 4));
}

TEST_F(SegmentedV2Test, ClicksReachTheCallerOnlyWhileSubscribed) {
    auto* control = MakeControl();
    std::vector<int> clicks;
    // The last argument decides whether the control starts out subscribed. With false the callback
    // is stored but not called until Subscribe.
    control->Init(SegmentedControlsSetupV2(
        Names{"A", "B", "C"}, [&](int index) { clicks.push_back(index); }, 0, false));
    engine::UiTestDriver driver;
    const auto& items = control->Items()->Active();
    // The driver reports that the click reached the segment, so an empty list means the control
    // dropped it and not that the click missed.
    ASSERT_TRUE(driver.Click(items[2]->gameObject()));
    EXPECT_TRUE(clicks.empty()) << "not subscribed: dropped";
    control->Subscribe();
    // The earlier click on segment 2 was dropped, not queued: subscribing delivers nothing by
    // itself, and the list holds just the two clicks made from here on.
    ASSERT_TRUE(driver.Click(items[2]->gameObject()));
    ASSERT_TRUE(driver.Click(items[0]->gameObject()));
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
    EXPECT_EQ(control->SelectedIndex(), 0) << "a click only reports; the caller selects";
    control->Unsubscribe();
    ASSERT_TRUE(driver.Click(items[1]->gameObject()));
    EXPECT_EQ(clicks.size(), 2u);
    // A new Init brings its own flag.
    control->Init(SegmentedControlsSetupV2(
        Names{"A", "B", "C"}, [&](int index) { clicks.push_back(index); }, 0, true));
    // The control was unsubscribed just before, yet this click arrives without a call to
    // Subscribe, because the flag passed to Init replaces the earlier state.
    ASSERT_TRUE(driver.Click(items[1]->gameObject()));
    EXPECT_EQ(clicks.back(), 1);
}

// A rebuild with another selection shows that selection and counts it as the selected index, so
// the segment shown before can be selected again.
TEST_F(SegmentedV2Test, ARebuildWithAnotherSelectionLetsThePreviousSegmentBeSelectedAgain) {
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C"}, nullptr, 0, true));
    control->SelectControl(2, false);
    control->Init(SegmentedControlsSetupV2(Names{"A", "B", "C"}, nullptr, 0, true));
    EXPECT_EQ(control->SelectedIndex(), 0);
    EXPECT_TRUE(control->Items()->Active()[0]->SelectionIsOn());
    // Index 2 was selected before the rebuild. If Init had left it as the selected index, this
    // call would count as reselecting the current segment and do nothing, with segment 0 still
    // shown.
    control->SelectControl(2, false);
    EXPECT_EQ(control->SelectedIndex(), 2);
    EXPECT_TRUE(control->Items()->Active()[2]->SelectionIsOn());
    EXPECT_FALSE(control->Items()->Active()[0]->SelectionIsOn());
    EXPECT_TRUE(Near(control->_selection->anchoredPosition().x, Width(control) / 3 * 2));
}

TEST_F(SegmentedV2Test, AStripWithoutSegmentsKeepsTheMarkerWhereItIs) {
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{"A", "B"}, nullptr, 1, true));
    const engine::Vector2 size = control->_selection->sizeDelta();
    const engine::Vector2 position = control->_selection->anchoredPosition();
    // The width of a segment would be the container's width divided by zero. The marker therefore
    // has to skip layout when there are no segments, here and in OnRotate, or it would take an
    // infinite or undefined size. A selection of 0 is accepted even though no segment has that
    // index.
    control->Init(SegmentedControlsSetupV2(Names{}, nullptr, 0, true));
    EXPECT_EQ(control->_selection->sizeDelta(), size);
    EXPECT_EQ(control->_selection->anchoredPosition(), position);
    EXPECT_TRUE(std::isfinite(control->_selection->anchoredPosition().x));
    control->OnRotate();
    EXPECT_EQ(control->_selection->sizeDelta(), size);
    EXPECT_TRUE(control->Items()->Active().empty());
}

TEST_F(SegmentedV2Test, BadgesShowTextHideOnNoneAndIgnoreOtherIndexes) {
    auto* control = MakeControl();
    // A badge is an optional string, so having no badge is distinct from having one with some
    // text.
    std::vector<SegmentedControlsSetupItemV2> segments{{"Awards", std::string("3")}, {"Events", std::nullopt}};
    control->Init(SegmentedControlsSetupV2(segments, nullptr, 0, true));
    auto* first = control->Items()->Active()[0];
    auto* second = control->Items()->Active()[1];
    ASSERT_NE(first->Badge(), nullptr);
    EXPECT_EQ(first->Badge()->_text->text(), "3");
    EXPECT_TRUE(first->Badge()->gameObject()->activeSelf());
    EXPECT_TRUE(SameColor(first->Badge()->_background->color(), ThemeColor("segmented_controls_counter_bg")));
    EXPECT_EQ(second->Badge(), nullptr) << "no badge is made for none";

    // Segment 1 was built without a badge, so this call has to create one before it can set the
    // text.
    control->SetControlBadge(1, std::string("12"), true);
    ASSERT_NE(second->Badge(), nullptr);
    EXPECT_EQ(second->Badge()->_text->text(), "12");
    // Clearing a badge hides its object and keeps it, so Badge() still returns it afterwards. A
    // segment that never had one returns null instead, and callers have to allow for both.
    control->SetControlBadge(0, std::nullopt, false);
    EXPECT_FALSE(first->Badge()->gameObject()->activeSelf());
    // Indexes past either end are dropped without an exception, and the badges already there keep
    // their text.
    control->SetControlBadge(5, std::string("x"), false);
    control->SetControlBadge(-1, std::string("x"), false);
    EXPECT_EQ(second->Badge()->_text->text(), "12");
}

TEST_F(SegmentedV2Test, APressShrinksTheLabelsOfAnUnselectedSegmentAndAMirroredLabelStaysMirrored) {
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{"A", "B"}, nullptr, 0, true));
    auto* item = control->Items()->Active()[1];
    // A negative x scale stands for a label flipped to read correctly inside a mirrored window.
    // The press must scale the size and keep the sign: -1 becomes -0.9, while writing a plain 0.9
    // would turn the title back to front.
    item->_deselectedText->transform()->SetLocalScale({-1, 1, 1});
    engine::PointerEventData data;
    item->OnPointerDown(data);
    Advance(0.12f);
    EXPECT_TRUE(Near(item->_deselectedText->transform()->localScale().x, -0.9f));
    EXPECT_TRUE(Near(item->_selectedText->transform()->localScale().y, 0.9f));
    // Leaving the segment undoes the press, just as a release would be expected to, and x must
    // return to -1 and not to 1.
    item->OnPointerExit(data);
    Advance(0.35f);
    EXPECT_TRUE(Near(item->_deselectedText->transform()->localScale().x, -1));
    EXPECT_TRUE(Near(item->_deselectedText->transform()->localScale().y, 1));

    // The selected segment takes no press, and without the setting the press keeps the scale.
    auto* selected = control->Items()->Active()[0];
    selected->OnPointerDown(data);
    Advance(0.12f);
    EXPECT_TRUE(Near(selected->_selectedText->transform()->localScale().x, 1));
    // The setting is changed before the rebuild. Item still refers to segment 1, because a rebuild
    // with the same count reuses its objects, and it is still unselected, so only the setting can
    // be what stops the press from shrinking it.
    elements->Settings()->EnableSegmentedControlsScaleAnimation = false;
    control->Init(SegmentedControlsSetupV2(Names{"A", "B"}, nullptr, 0, true));
    item->OnPointerDown(data);
    Advance(0.12f);
    EXPECT_TRUE(Near(item->_selectedText->transform()->localScale().y, 1));
}

TEST_F(SegmentedV2Test, TitlesTakeTheirSizeFromTheStripsHeight) {
    struct Case {
        float stripHeight, fontSize;
    };
    // The template's 32 high strip (28 inside its rim) carries 12; taller strips scale with it.
    for (const Case& c : {Case{32, 12}, Case{60, 24}, Case{88, 36}}) {
        auto* control = MakeControl();
        RectOf(control)->SetSizeDelta({328, c.stripHeight});
        control->Init(SegmentedControlsSetupV2(Names{"Friends", "Everyone"}, nullptr, 0, true));
        for (SegmentedControlsV2Item* item : control->Items()->Active())
            for (engine::Label* label : {item->_selectedText.Get(), item->_deselectedText.Get()}) {
                // The maximum is checked and not the current font size, since auto sizing may pick
                // something smaller to fit a title into its segment.
                EXPECT_TRUE(Near(label->fontSizeMax(), c.fontSize)) << c.stripHeight << ": " << label->fontSizeMax();
                EXPECT_TRUE(label->enableAutoSizing()) << "a long title shrinks to its segment";
            }
        // A strip made taller later (a turned tablet) follows on its next layout.
        RectOf(control)->SetSizeDelta({328, c.stripHeight * 2});
        control->OnRotate();
        EXPECT_TRUE(
            Near(control->Items()->Active()[0]->_selectedText->fontSizeMax(), (c.stripHeight * 2 - 4) * 12 / 28));
        engine::DestroyImmediate(control->gameObject());
    }
}

TEST_F(SegmentedV2Test, RightToLeftTitlesAreShapedAndTheStripKeepsItsOrderForItsWindowToMirror) {
    const std::string all = "\u0627\u0644\u0643\u0644", week = "\u0623\u0633\u0628\u0648\u0639";
    // This title is shaped before it goes in, and the test expects it back unchanged. Init has to
    // recognise such text, as shaping is meant to happen once.
    const std::string shapedDay = localization::ArabicFixer::Fix("\u064a\u0648\u0645", false, false);
    // The language needs a text table before it is selected, so it borrows the English one. The
    // titles under test are passed in directly and don't come from it.
    languages->texts["ar"] = languages->texts["en"];
    localization->SetLanguage("ar");
    auto* control = MakeControl();
    control->Init(SegmentedControlsSetupV2(Names{all, week, shapedDay, "Top"}, nullptr, 1, true));
    const float w = Width(control);
    const auto& items = control->Items()->Active();
    ASSERT_EQ(items.size(), 4u);
    const std::string expected[] = {localization::ArabicFixer::Fix(all, false, false),
                                    localization::ArabicFixer::Fix(week, false, false), shapedDay, "Top"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Even in a right-to-left language segment 0 stays at the left. Reversing the order here
        // as well would cancel out the mirroring done by the surrounding window.
        EXPECT_TRUE(Near(items[i]->Rect()->anchoredPosition().x, w / 4 * static_cast<float>(i)));
        EXPECT_EQ(items[i]->_selectedText->text(), expected[i]) << "shaped once, already shaped titles kept";
    }
    engine::RectTransform* marker = control->_selection.Get();
    EXPECT_TRUE(Near(marker->anchoredPosition().x, w / 4)) << "under segment 1";
    control->SelectControl(3, false);
    EXPECT_TRUE(Near(marker->anchoredPosition().x, w / 4 * 3));
    // Separator k stays between segments k and k + 1, and those next to the selection hide.
    const auto& separators = control->SeparatorsController()->Active();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Near(RectOf(separators[k])->anchoredPosition().x, w / 4 * static_cast<float>(k + 1))) << k;
    const float a = ThemeColor("segmented_controls_separator").a;
    EXPECT_EQ(SeparatorAlphas(control), (std::vector<float>{a, a, 0}));

    // A window mirrors itself for the language after its content is built, and unmirrors on a
    // change back: whichever comes first, the titles read the right way round (a positive scale
    // on screen), in the strip's order.
    engine::GameObject* window = engine::GameObject::Create("Window");
    window->AddComponent<engine::RectTransform>();
    window->SetParent(canvas);
    auto* inside = Make<SegmentedControlsV2>(UiElementsCompositeTemplates::SegmentedControlsV2, window);
    engine::Engine::Frame(0.01f);
    // The lossy scale combines the label's own scale with those of its parents. Inside a window at
    // x = -1, a positive result means the label carries a negative x of its own. The positions are
    // local to the strip, so they stay the same whether or not the window is mirrored.
    auto titlesReadRight = [&](const char* when) {
        SCOPED_TRACE(when);
        const float wi = Width(inside);
        ASSERT_GT(wi, 0);
        for (int i = 0; i < 2; ++i) {
            SegmentedControlsV2Item* item = inside->Items()->Active()[static_cast<std::size_t>(i)];
            EXPECT_TRUE(Near(item->Rect()->anchoredPosition().x, wi / 2 * static_cast<float>(i)));
            for (engine::Label* label : {item->_selectedText.Get(), item->_deselectedText.Get()})
                EXPECT_GT(label->transform()->lossyScale().x, 0) << i;
        }
    };
    inside->Init(SegmentedControlsSetupV2(Names{all, week}, nullptr, 0, true));
    // The flip comes after Init, and neither a frame nor another Init runs before the check, so
    // the labels must already read correctly at this point.
    window->transform()->SetLocalScale({-1, 1, 1});
    titlesReadRight("mirrored after the build");
    // Now the window is mirrored before the build. The labels must not be flipped a second time,
    // which would make the product negative again.
    inside->Init(SegmentedControlsSetupV2(Names{week, all}, nullptr, 1, true));
    titlesReadRight("built again inside the mirrored window");

    // Back in a left-to-right language the titles go in as given, from the left, unmirrored.
    localization->SetLanguage("en");
    // Init runs while the window is still at -1 and the window turns back only afterwards. The
    // reused labels must lose their earlier flip, ending at a local x scale of exactly 1.
    inside->Init(SegmentedControlsSetupV2(Names{"Friends", "Everyone"}, nullptr, 0, true));
    window->transform()->SetLocalScale({1, 1, 1});
    titlesReadRight("unmirrored after the change back");
    EXPECT_EQ(inside->Items()->Active()[0]->_selectedText->text(), "Friends");
    EXPECT_EQ(inside->Items()->Active()[0]->_selectedText->transform()->localScale().x, 1);
    // The outer control was last built in the right-to-left language. Rebuilt now, the same title
    // must go in unshaped, so shaping depends on the current language and not on the characters in
    // the text.
    control->Init(SegmentedControlsSetupV2(Names{all, "Top"}, nullptr, 0, true));
    EXPECT_EQ(items[0]->_selectedText->text(), all);
    EXPECT_TRUE(Near(items[0]->Rect()->anchoredPosition().x, 0));
}

// ---- first generation ----------------------------------------------------------------------------

TEST_F(CompositeTest, FirstGenerationRebuildsFromScratchWithCountersSeparatorsAndMarker) {
    auto* control = Make<SegmentedControls>(UiElementsCompositeTemplates::SegmentedControls);
    engine::Engine::Frame(0.01f);
    std::vector<int> clicks;
    // Each entry pairs a title with a counter. This setup has no selection and no subscription
    // flag, so nothing is selected until SelectControl is called and the index starts at -1.
    control->Init({{{"One", 0}, {"Two", 5}, {"Three", 12}}, [&](int index) { clicks.push_back(index); }});
    ASSERT_EQ(control->Controls().size(), 3u);
    ASSERT_EQ(control->Separators().size(), 2u);
    EXPECT_EQ(control->SelectedIndex(), -1);
    for (auto* item : control->Controls()) EXPECT_FALSE(item->SelectionIsOn()) << "every segment starts deselected";
    EXPECT_FALSE(control->Controls()[0]->_counterObject->activeSelf()) << "a counter of 0 is hidden";
    EXPECT_EQ(control->Controls()[0]->_counterText->text(), "0");
    EXPECT_TRUE(control->Controls()[2]->_counterObject->activeSelf());
    EXPECT_EQ(control->Controls()[2]->_counterText->text(), "12");
    const float inner = control->_parentItems->rect().width;
    EXPECT_TRUE(Near(control->_selectionRT->sizeDelta().x, inner / 3));

    // Read before any selection, while both separators are still visible, to serve as the value
    // that a returning separator must reach.
    const float a = control->Separators()[0]->color().a;
    control->SelectControl(1, false);
    // The middle of three segments touches both separators, so both hide. Selecting 2 next brings
    // back separator 0, between 0 and 1, and leaves separator 1 hidden.
    EXPECT_TRUE(Near(control->Separators()[0]->color().a, 0));
    EXPECT_TRUE(Near(control->Separators()[1]->color().a, 0));
    // The marker is compared with the segment's own position and not with a computed fraction of
    // the width.
    EXPECT_TRUE(Near(control->_selectionRT->localPosition().x, control->Controls()[1]->transform()->localPosition().x));
    control->SelectControl(2, true);
    Advance(0.35f);
    EXPECT_TRUE(Near(control->Separators()[0]->color().a, a));
    EXPECT_TRUE(Near(control->Separators()[1]->color().a, 0));
    EXPECT_TRUE(Near(control->_selectionRT->localPosition().x, control->Controls()[2]->transform()->localPosition().x));
    EXPECT_TRUE(control->Controls()[2]->_selectedText->gameObject()->activeSelf());
    EXPECT_FALSE(control->Controls()[1]->_selectedText->gameObject()->activeSelf());

    control->Controls()[0]->_button->Press();
    EXPECT_EQ(clicks, std::vector<int>{0});
    // Raising a counter from 0 must also show its object, which was hidden at the build.
    control->SetControlsItemCount(0, 4, false);
    EXPECT_TRUE(control->Controls()[0]->_counterObject->activeSelf());
    // Hiding a segment also hides the separator on its left, which would otherwise stand at the
    // end with nothing after it.
    control->SetControlsItemState(2, false);
    EXPECT_FALSE(control->Controls()[2]->gameObject()->activeSelf());
    EXPECT_FALSE(control->Separators()[1]->gameObject()->activeSelf());
    control->SetControlsItemCount(7, 1, false);  // ignored

    // The reference tests false once its object is destroyed, which a raw pointer could not show.
    // Pointers from Controls() must be fetched again after every Init of this generation.
    engine::Ref<SegmentedControlsItem> old(control->Controls()[0]);
    control->Init({{{"Only", 1}}, nullptr});
    EXPECT_FALSE(old) << "the old segments are destroyed at once";
    EXPECT_EQ(control->Controls().size(), 1u);
    EXPECT_TRUE(control->Separators().empty());
    // The build with one segment left the marker at the full inner width, inner / 1. With none
    // there is nothing to divide by, so that width has to remain and stay finite.
    control->Init({{}, nullptr});
    EXPECT_TRUE(std::isfinite(control->_selectionRT->sizeDelta().x));
    EXPECT_TRUE(Near(control->_selectionRT->sizeDelta().x, inner)) << "no segments: the marker keeps its width";
}

}  // namespace
}  // namespace uielements::testing
