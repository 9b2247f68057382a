/*
 * Tests two tutorial elements built from registered templates: the tooltip, whose bubble takes
 * text, width and offset from a list of states and is kept inside the safe area, and the
 * highlight, an outline that grows over a combination. The fixture stretches a safe area over a
 * canvas, and the elements are created inside it. Tests then fill in states or settings directly,
 * call Set or Show, and read back rectangles, texts and child counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Tutorial/Elements/TutorialCombinationHighlight.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/TutorialTemplates.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"
#include "game/tests/KitFixture.hpp"

namespace {

using game::TutorialTooltip;
using game::TutorialTooltipType;

class TutorialElements : public gametest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        game::TutorialTemplates::Register();
        texts->texts["game_screen_tutorial_tooltip_hint_2"] = "Use a marked cell";
        root = MakeCanvas();
        area = game::GameUiKit::Child("SafeArea", root);
        game::GameUiKit::Stretch(area);
        // A frame runs after the stretch so that the safe area has its final size before bounds
        // are measured against it.
        Step();
    }

    TutorialTooltip* MakeTooltip() { return Make<TutorialTooltip>(game::TutorialTemplates::TooltipPhone, area); }
    engine::RectTransform* Bubble(TutorialTooltip* tooltip) const { return tooltip->_bubbleRectTransform.Get(); }
    // The bubble's left and right edges in the safe area's units.
    std::pair<float, float> Edges(TutorialTooltip* tooltip) const {
        // The bounds are relative to the area's pivot, so subtracting the area's own left edge
        // makes that edge 0. If the area runs from -540 to 540, a bubble starting at -532 is
        // reported at 8.
        const auto bounds = TutorialTooltip::CalculateRelativeRectTransformBounds(
            *engine::RectTransform::Of(area->transform()), *Bubble(tooltip));
        const float xMin = engine::RectTransform::Of(area->transform())->rect().x;
        return {bounds.Center.x - bounds.Extents.x - xMin, bounds.Center.x + bounds.Extents.x - xMin};
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* area = nullptr;
};

// The bubble never leaves the screen by more than the side that overflows: that side ends 8
// units inside, the other is left alone.
TEST_F(TutorialElements, TheBubbleIsPulledEightUnitsInsideTheSideItOverflows) {
    struct Case {
        const char* name;
        float cellX;
        float width;
        float left;   // expected left edge, or NAN when only the right is checked
        float right;  // expected right edge, or NAN
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cell is 120 wide, so the bubble wants its centre at cellX + 60. At 0 it would span -260
    // to 380 and is moved to start at 8; at 1000 it would span 740 to 1380 and is moved to end at
    // 1072, 8 short of 1080. The 1200 wide bubble overflows both sides, and there the left one
    // decides.
    const Case cases[] = {
        {"left edge", 0, 640, 8, nan},
        {"right edge", 1000, 640, nan, 1072},
        {"middle", 480, 640, 480 + 60 - 320, 480 + 60 + 320},
        {"wider than the screen", 480, 1200, 8, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialTooltip* tooltip = MakeTooltip();
        // Replaces the template's states, so the width under test is the only one Set can find.
        tooltip->_states = {
            {TutorialTooltipType::HintMove, "game_screen_tutorial_tooltip_hint_2", c.width, {0, 16}, 0}};
        game::LayoutRectTransformExtensions::SetRect(tooltip->RectTransform(), {c.cellX, 900, 120, 120});
        tooltip->Set(TutorialTooltipType::HintMove);
        const auto [left, right] = Edges(tooltip);
        // NaN marks an edge that is not checked; it has to be filtered out because a comparison
        // with NaN would fail.
        if (!std::isnan(c.left)) { EXPECT_NEAR(left, c.left, 0.5f); }
        if (!std::isnan(c.right)) { EXPECT_NEAR(right, c.right, 0.5f); }
        // The bubble has to be moved, not squeezed: its width stays the same even when it exceeds
        // the screen.
        EXPECT_NEAR(right - left, c.width, 0.5f);
        // Removed at once rather than at a later frame, so the next case starts with an empty
        // area.
        engine::DestroyImmediate(tooltip->gameObject());
    }
}

TEST_F(TutorialElements, TheTooltipFillsFromTheFirstStateOfItsTypeAndKeepsItsLookWithoutOne) {
    TutorialTooltip* tooltip = MakeTooltip();
    tooltip->_states = {{TutorialTooltipType::HintMove, "game_screen_tutorial_tooltip_hint_2", 500, {0, 30}, 0},
                        {TutorialTooltipType::HintMove, "other", 300, {0, 10}, 0}};
    game::LayoutRectTransformExtensions::SetRect(tooltip->RectTransform(), {480, 900, 120, 120});
    tooltip->Set(TutorialTooltipType::HintMove);
    EXPECT_EQ(tooltip->Text(), "Use a marked cell");
    EXPECT_FLOAT_EQ(Bubble(tooltip)->rect().width, 500);
    EXPECT_EQ(tooltip->ContentRectTransform()->anchoredPosition(), (engine::Vector2{0, 30}));
    // A text passed in takes precedence over the one named by the state.
    tooltip->Set(TutorialTooltipType::HintMove, "Given text");
    EXPECT_EQ(tooltip->Text(), "Given text");

    // No state exists for this type yet, so the call changes nothing: even the text passed in is
    // dropped.
    tooltip->Set(TutorialTooltipType::GameplayStep2, "Not shown");
    EXPECT_EQ(tooltip->Text(), "Given text");
    EXPECT_FLOAT_EQ(Bubble(tooltip)->rect().width, 500);

    // Saving records the current look as the type's state, appending it when new.
    Bubble(tooltip)->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 420);
    tooltip->Save(TutorialTooltipType::GameplayStep2);
    game::TutorialTooltipState saved;
    ASSERT_TRUE(tooltip->TryGetState(TutorialTooltipType::GameplayStep2, saved));
    EXPECT_FLOAT_EQ(saved.Width, 420);
    EXPECT_EQ(saved.Offset, (engine::Vector2{0, 30}));
    // Two states were there and the new type added one; the duplicate HintMove entries are left as
    // they were.
    EXPECT_EQ(tooltip->_states.size(), 3u);
}

TEST_F(TutorialElements, TheShippedTooltipHasAStateForEveryTypeInBothTemplates) {
    for (const char* name : {game::TutorialTemplates::TooltipPhone, game::TutorialTemplates::TooltipTablet}) {
        auto* tooltip = Make<TutorialTooltip>(name, area);
        // The numbers are cast straight to the enum, so the range must be extended by hand when a
        // type is added after 6.
        for (int type = 1; type <= 6; ++type) {
            game::TutorialTooltipState state;
            EXPECT_TRUE(tooltip->TryGetState(static_cast<TutorialTooltipType>(type), state)) << name << " " << type;
            EXPECT_FALSE(state.Text.empty());
        }
    }
}

// The outline grows from its top-left corner in the step's direction, or shows at once.
TEST_F(TutorialElements, TheHighlightGrowsInItsDirectionAndAHideWhileGrowingDestroysIt) {
    struct Case {
        game::ComboHighlightAnimationDirection direction;
        engine::Vector2 start;
    };
    // The final size is 300 by 100, and the side along the direction of growth starts at 0: the
    // height for top to bottom, the width for left to right. Without a direction the full size is
    // there from the start.
    const Case cases[] = {
        {game::ComboHighlightAnimationDirection::TopToBottom, {300, 0}},
        {game::ComboHighlightAnimationDirection::LeftToRight, {0, 100}},
        {game::ComboHighlightAnimationDirection::None, {300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto* highlight = Make<game::TutorialCombinationHighlight>(game::TutorialTemplates::CombinationHighlight, area);
        game::MoveTutorialSettings settings;
        settings._highlightBackgroundColor = {0, 1, 0, 0.25f};
        settings._highlightAnimationDirection = c.direction;
        highlight->Show(settings, {100, 800, 300, 100});
        engine::RectTransform* rect = highlight->_rectTransform.Get();
        // With the pivot at the top left, a growing size extends right and down while the position
        // stays at 100, 800.
        EXPECT_EQ(rect->pivot(), (engine::Vector2{0, 1}));
        EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, 800}));
        EXPECT_EQ(rect->sizeDelta(), c.start);
        EXPECT_EQ(highlight->_backgroundImage->color(), settings.HighlightBackgroundColor());
        // Hiding starts after a quarter of a second, when a directed outline is still growing, so
        // the hide has to cope with an unfinished animation.
        Advance(0.25f);
        highlight->HideAndDestroy();
        Advance(0.35f);
        // An empty area shows that the object itself is gone and not merely invisible, and that no
        // earlier case left one behind.
        EXPECT_EQ(area->childCount(), 0u);
    }
    auto* grown = Make<game::TutorialCombinationHighlight>(game::TutorialTemplates::CombinationHighlight, area);
    game::MoveTutorialSettings settings;
    settings._highlightAnimationDirection = game::ComboHighlightAnimationDirection::TopToBottom;
    grown->Show(settings, {100, 800, 300, 100});
    // Long enough for the growth to finish undisturbed; the outline must then have exactly the
    // size passed to Show.
    Advance(0.6f);
    EXPECT_EQ(grown->_rectTransform->sizeDelta(), (engine::Vector2{300, 100}));
}

}  // namespace
