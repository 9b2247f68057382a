/*
 * Tests a list that makes cells only for the elements near the view and reuses them while
 * scrolling. MakeList wires a scroll view to the list with two callbacks: one makes and counts
 * cells, the other notes which element a cell was last given. ExpectConsistent then compares those
 * notes with what the list itself reports, and the tests call it after drags, data changes and
 * jumps.
 */
#include <set>

#include "engine/ui/Mask.hpp"
#include "engine/ui/VirtualizedScrollList.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// A 400x300 horizontal list at (100, 100) over `count` elements of 400 (one page each), whose cells
// remember the element they show.
class VirtualizedListTest : public UiTest {
protected:
    // An element size of 0 makes an element as wide as the view, 400. Stride is the distance from
    // one element to the next, so a spacing of 20 gives 420.
    VirtualizedScrollList* MakeList(std::size_t count, float elementSize = 0, float spacing = 0) {
        Canvas* canvas = MakeCanvas();
        Image* view = ImageBox("Pages", canvas->gameObject(), {100, 100, 400, 300});
        view->gameObject()->AddComponent<RectMask>();
        auto* content = GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        auto* list = view->gameObject()->AddComponent<VirtualizedScrollList>();
        list->Setup(
            scroll, VirtualizedScrollList::Axis::Horizontal,
            [this](RectTransform* parent) {
                ++made;
                GameObject* cell = GameObject::Create("Cell", parent->gameObject());
                cell->AddComponent<RectTransform>();
                cell->AddComponent<Image>();
                return cell;
            },
            [this](GameObject* cell, std::size_t index) { bound[cell] = index; });
        list->SetElementSize(elementSize);
        list->SetSpacing(spacing);
        list->SetData(count, 0, true);
        return list;
    }
    // Every visible cell shows its own element, sits at its place and no element has two cells.
    void ExpectConsistent(VirtualizedScrollList* list) {
        std::set<GameObject*> cells;
        for (const auto& [index, ref] : list->VisibleCells()) {
            GameObject* cell = ref.Get();
            // The assertion leaves this helper before the pointer is used; the calling test goes
            // on.
            ASSERT_NE(cell, nullptr);
            // Insertion reports false when the set already holds the cell, which is how a cell
            // listed under two indices is found.
            EXPECT_TRUE(cells.insert(cell).second) << "a cell shows two elements";
            EXPECT_EQ(bound[cell], index);
            EXPECT_TRUE(cell->activeSelf());
            EXPECT_NEAR(RectTransform::Of(cell->transform())->anchoredPosition().x,
                        static_cast<float>(index) * list->Stride(), 0.01f);
        }
    }

    int made = 0;
    // Rebinding a cell overwrites its entry, so a reused cell maps to its latest element.
    std::map<GameObject*, std::size_t> bound;
};

TEST_F(VirtualizedListTest, OnlyTheElementsInViewHaveCellsAndCellsAreRecycled) {
    VirtualizedScrollList* list = MakeList(1000);
    driver.Step();
    // The last page fills the view by itself, so the travel is one page less than the content:
    // 1000 * 400 - 400.
    EXPECT_NEAR(list->ScrollSize(), 999 * 400, 0.01f);
    EXPECT_EQ(list->VisibleCells().size(), 2u) << "the page in view and the next";
    ExpectConsistent(list);

    for (int page = 0; page < 30; ++page) {
        // Both ends lie inside the view, which spans x 100 to 500. Each drag moves the list by
        // 300, so 30 of them reach 9000, past element 22, with at most four cells made.
        driver.DragScreen({450, 250}, {150, 250}, 6);
        driver.Step();
        ExpectConsistent(list);
    }
    EXPECT_GT(list->Position(), 30 * 300 - 1) << "the drags moved the list";
    EXPECT_LE(made, 4) << "cells are reused, not made for every element";
    EXPECT_EQ(list->CreatedCells(), static_cast<std::size_t>(made));

    // Shrinking the data gives the cells of vanished elements back and keeps the position valid.
    list->SetData(3, 1, false);
    driver.Step();
    // Three pages of 400 in a view of 400 leave 800 to travel, so the old position near 9000
    // cannot remain.
    EXPECT_NEAR(list->Position(), 2 * 400, 0.01f);
    ExpectConsistent(list);
    for (const auto& [index, ref] : list->VisibleCells()) EXPECT_LT(index, 3u);
    list->SetData(0, 0.5f, false);
    driver.Step();
    EXPECT_TRUE(list->VisibleCells().empty());
    EXPECT_EQ(list->ScrollSize(), 0);
}

TEST_F(VirtualizedListTest, AJumpIsLinearEndsOnTheElementAndClampsItsIndex) {
    struct Case {
        std::size_t count;
        float spacing;
        std::size_t index;
        float expected;
    };
    // The cases are a plain jump to 2000, one with spacing to 2100, index 40 held at the last
    // element 11, so 4400, and a single element that has nowhere to go.
    for (const Case& c :
         std::vector<Case>{{12, 0, 5, 5 * 400.0f}, {12, 20, 5, 5 * 420.0f}, {12, 0, 40, 11 * 400.0f}, {1, 0, 3, 0}}) {
        SCOPED_TRACE(c.index);
        // SetUp runs once per test and not per case, so engine, screen size, cell count and
        // bindings are renewed here.
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        made = 0;
        bound.clear();
        VirtualizedScrollList* list = MakeList(c.count, 0, c.spacing);
        driver.Step();
        int completed = 0, raised = 0;
        base::ScopedConnection raisedToken = list->JumpCompleted.Connect([&] { ++raised; });
        list->JumpToIndex(c.index, 0.2f, [&] { ++completed; });
        EXPECT_TRUE(list->IsJumping());
        driver.StepSeconds(0.1f);
        // The margin is a tenth of the distance, 200 for a jump of 2000, and the added 0.01 keeps
        // it above zero when the target is 0.
        EXPECT_NEAR(list->Position(), c.expected / 2, c.expected / 10 + 0.01f) << "half-way after half the time";
        EXPECT_EQ(completed, 0);
        // Together with the first 0.1 s this makes 0.25 s, past the jump's 0.2 s.
        driver.StepSeconds(0.15f);
        EXPECT_FALSE(list->IsJumping());
        EXPECT_NEAR(list->Position(), c.expected, 0.01f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(raised, 1);
        ExpectConsistent(list);
        // Clamps the index as the jump does: 40 of 12 becomes 11.
        EXPECT_NE(list->CellAt(c.count == 1 ? 0 : std::min(c.index, c.count - 1)), nullptr);
    }
}

TEST_F(VirtualizedListTest, ADisabledListIgnoresDragsAndHostileSizesStayFinite) {
    VirtualizedScrollList* list = MakeList(5);
    driver.Step();
    list->SetInputEnabled(false);
    driver.DragScreen({450, 250}, {150, 250}, 6);
    EXPECT_EQ(list->Position(), 0);
    list->SetInputEnabled(true);
    // The same drag as before now moves the list, which shows that the disabled flag stopped it
    // and not the gesture.
    driver.DragScreen({450, 250}, {150, 250}, 6);
    EXPECT_GT(list->Position(), 100);

    // A start position that is not a number is taken as 0, and the result is there without a step.
    list->SetData(5, std::numeric_limits<float>::quiet_NaN(), true);
    EXPECT_EQ(list->Position(), 0);
    list->JumpToIndex(2, std::numeric_limits<float>::infinity());
    driver.Step();
    EXPECT_NEAR(list->Position(), 800, 0.01f) << "a jump of no finite length ends at once";
    list->SetElementSize(-5);
    EXPECT_GT(list->Stride(), 0);
}

}  // namespace
}  // namespace engine::uitest
