/*
 * Checks the rectangles that layout groups, fitters and layout elements produce. A test puts a
 * container on a canvas, adds a component and children with preferred sizes, and then steps the
 * driver to carry out the pending rebuild, or forces one at once. Expected positions are measured
 * from the container's bottom-left corner with y pointing up, so children nearer the top have
 * larger y values.
 */
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

class LayoutTest : public UiTest {
protected:
    // The container gets a canvas of its own, which is its direct parent; the aspect test relies
    // on that to clean up.
    RectTransform* Container(Vector2 size) {
        Canvas* canvas = MakeCanvas();
        return Box("Container", canvas->gameObject(), {0, 0, size.x, size.y});
    }
    // The default flexibleW of -1 claims no share of spare width; in the horizontal test only the
    // child given 1 grows.
    static RectTransform* Child(RectTransform* parent, const std::string& name, float preferredW, float preferredH,
                                float flexibleW = -1) {
        auto* rt = GameObject::Create(name, parent->gameObject())->AddComponent<RectTransform>();
        auto* element = rt->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredW);
        element->SetPreferredHeight(preferredH);
        element->SetFlexibleWidth(flexibleW);
        return rt;
    }
    // The child's rectangle in its parent's space, from the parent's bottom-left corner.
    static Rect InParent(RectTransform* rt) {
        // Each rect is relative to its own pivot. Adding r.x to the local position gives the
        // child's left edge, and subtracting outer.x moves the origin from the parent's pivot to
        // its corner. With centred pivots, a child 100 wide at -190 in a parent 500 wide gives
        // -190 - 50 + 250 = 10.
        const Rect r = rt->rect();
        const Rect outer = rt->parentRect();
        const Vector3 p = rt->localPosition();
        return {p.x + r.x - outer.x, p.y + r.y - outer.y, r.width, r.height};
    }
};

TEST_F(LayoutTest, AHorizontalGroupPlacesChildrenWithPaddingSpacingAndFlexibleSpace) {
    RectTransform* row = Container({500, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(row, "A", 100, 40);
    RectTransform* b = Child(row, "B", 50, 60, 1);
    RectTransform* c = Child(row, "C", 80, 30);
    driver.Step();
    // 500 - 20 padding - 40 spacing - 230 preferred = 210 to the flexible child.
    EXPECT_TRUE(NearRect(InParent(a), {10, 55, 100, 40}));
    // B starts at 10 + 100 + 20 = 130 and is 50 + 210 = 260 wide, which puts C at 130 + 260 + 20 =
    // 410. Children hang from the top, so B's y is 100 - 5 - 60 = 35.
    EXPECT_TRUE(NearRect(InParent(b), {130, 35, 260, 60}));
    EXPECT_TRUE(NearRect(InParent(c), {410, 65, 80, 30}));
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 100 + 20 + 50 + 20 + 80 + 10);
    // Across the row the tallest child counts, not the sum, plus 5 of padding above and below.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 60 + 10);

    group->SetReverseArrangement(true);
    group->SetChildAlignment(ChildAlignment::LowerRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_TRUE(NearRect(InParent(c), {10, 5, 80, 30})) << "reversed: the last child comes first, at the bottom";
}

TEST_F(LayoutTest, AVerticalGroupExpandsChildrenAndIgnoresThoseThatAskIt) {
    RectTransform* column = Container({200, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    RectTransform* a = Child(column, "A", 50, 100);
    RectTransform* b = Child(column, "B", 50, 100);
    RectTransform* floating = Child(column, "Floating", 50, 100);
    // An ignored child takes neither a size nor a gap, so the sums below count two children and
    // one spacing.
    floating->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    floating->SetSizeDelta({33, 33});
    driver.Step();
    // Force-expanded: each gets half of what is left: (400 - 10 - 200) / 2 = 95 more.
    EXPECT_TRUE(NearRect(InParent(a), {0, 205, 200, 195}));
    // B fills 0 to 195 at the bottom, and the spacing of 10 puts A at 205. Both widths grow from
    // 50 to the full 200.
    EXPECT_TRUE(NearRect(InParent(b), {0, 0, 200, 195}));
    EXPECT_TRUE(Near(floating->sizeDelta(), {33, 33})) << "an ignored element is left alone";
}

TEST_F(LayoutTest, AGridFillsRowsFromTheTopLeft) {
    RectTransform* grid = Container({330, 300});
    auto* group = grid->gameObject()->AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 20});
    std::vector<RectTransform*> cells;
    // The children's own preferred sizes play no part: a grid gives each cell its configured size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "Cell" + std::to_string(i), -1, -1));
    driver.Step();
    // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 available, and a fourth would need 430.
    // Rows are 50 + 20 = 70 apart, so the second lies at 250 - 70 = 180.
    EXPECT_TRUE(NearRect(InParent(cells[0]), {0, 250, 100, 50}));
    EXPECT_TRUE(NearRect(InParent(cells[2]), {220, 250, 100, 50}));
    EXPECT_TRUE(NearRect(InParent(cells[3]), {0, 180, 100, 50})) << "three fit across 330";
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    group->SetConstraintCount(2);
    driver.Step();
    // With two columns the fifth cell opens the third row, at 250 - 2 * 70 = 110.
    EXPECT_TRUE(NearRect(InParent(cells[4]), {0, 110, 100, 50}));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 3 * 50 + 2 * 20);
    // Only the filling order turns round; the block of cells stays at the container's top left. It
    // measures 210 by 190, so its right column starts at x = 110 and its lowest row at 300 - 190 =
    // 110.
    group->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    driver.Step();
    EXPECT_TRUE(NearRect(InParent(cells[0]), {110, 110, 100, 50})) << "the first cell sits in the lower-right corner";
    EXPECT_TRUE(NearRect(InParent(cells[2]), {110, 180, 100, 50}));
}

TEST_F(LayoutTest, AFitterSizesTheContentToItsLabelsAndRebuildsWhenTheyChange) {
    RectTransform* content = Container({300, 10});
    // With the pivot at the top left, a change of height moves only the bottom edge.
    content->SetPivot({0, 1});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetPadding({0, 0, 10, 10});
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* rt = GameObject::Create("Text", content->gameObject())->AddComponent<RectTransform>();
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetFontSize(30);
    label->SetText("short");
    driver.Step();
    const float oneLine = content->rect().height;
    // The 20 is the group's padding above and below the label.
    EXPECT_NEAR(oneLine, label->GetPreferredValues(300, 0).y + 20, 0.5f);

    label->SetText("a much longer text that has to wrap onto more than one line here");
    EXPECT_TRUE(LayoutRebuilder::HasPending()) << "a text change asks for a rebuild, deferred to the frame";
    driver.Step();
    EXPECT_GT(content->rect().height, oneLine * 1.8f);
    EXPECT_NEAR(rt->rect().width, 300, 0.01f) << "the group gave the label the content's width before measuring";
}

TEST_F(LayoutTest, TheHighestPriorityElementDecides) {
    RectTransform* row = Container({500, 100});
    auto* rt = GameObject::Create("Text", row->gameObject())->AddComponent<RectTransform>();
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetText("words");
    const float natural = LayoutUtility::GetPreferredWidth(*rt);
    EXPECT_NEAR(natural, label->preferredWidth(), 0.01f);
    auto* element = rt->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(7);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 7) << "priority 1 beats the label's 0";
    // At -1 the element ranks below the label's 0, so the label's own width counts again.
    element->SetLayoutPriority(-1);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*rt), natural, 0.01f);
    element->SetLayoutPriority(1);
    // The preferred width of 7 is still set and wins by priority, but the minimum raises the
    // result.
    element->SetMinWidth(1000);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 1000) << "preferred is never below min";
}

TEST_F(LayoutTest, AnAspectFitterMakesOneSideFollowTheOtherAndIgnoresRatiosAtOrBelowZero) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vector2 expected;
    };
    // The ratio is width over height: 300 / 2 = 150 for the first case and 100 * 0.5 = 50 for the
    // second. The others keep the original 300 by 100.
    const Case cases[] = {
        {AspectRatioFitter::AspectMode::WidthControlsHeight, 2.0f, {300, 150}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, 0.5f, {50, 100}},
        {AspectRatioFitter::AspectMode::None, 2.0f, {300, 100}},
        {AspectRatioFitter::AspectMode::WidthControlsHeight, 0.0f, {300, 100}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, -1.0f, {300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        RectTransform* box = Container({300, 100});
        auto* fitter = box->gameObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectMode(c.mode);
        fitter->SetAspectRatio(c.ratio);
        driver.Step();
        EXPECT_TRUE(Near({box->rect().width, box->rect().height}, c.expected));
        // The parent is the canvas made for this case. Destroying it at once keeps earlier
        // canvases from piling up while later cases run.
        DestroyImmediate(box->transform()->parent()->gameObject());
    }
}

}  // namespace
}  // namespace engine::uitest
