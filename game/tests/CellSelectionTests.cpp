/*
 * Checks which board cells are tinted when a cell is tapped, filled or dragged over, and in which
 * colour. The tests tap at a slot's screen position or call the selector and the slots directly,
 * then read the result from the highlight view each slot shows. A slot can carry several highlight
 * flags but shows one view, taken from a shared pool, so the tests watch the pool's idle count as
 * well as colours and sorting orders. Filling a cell takes two steps, first the grid's own state
 * and then the slot's, and the tints follow after the second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/tests/BoardFixture.hpp"

namespace gametest {
namespace {

using game::CellHighlightType;
using game::NumberSlot;

// ViewOf gives null for a cell without a highlight. ColorOf and OrderOf read through that pointer
// unchecked, so call them only on a cell that must be highlighted.
class CellSelectionTest : public BoardTest {
protected:
    // The highlight view a cell shows: its colour and sorting order, or none.
    static const game::CellHighlightView* ViewOf(const NumberSlot& slot) {
        return slot.Content()->SelectionAnimation()->SelectorInstance();
    }
    static engine::Color ColorOf(const NumberSlot& slot) { return ViewOf(slot)->Renderer()->color(); }
    static int OrderOf(const NumberSlot& slot) { return ViewOf(slot)->Renderer()->sortingOrder(); }
    int HighlightedCount() const {
        const auto slots = view->NumberSlots();
        return static_cast<int>(
            std::count_if(slots.begin(), slots.end(), [](const NumberSlot* s) { return ViewOf(*s) != nullptr; }));
    }
    const game::BoardPalette& palette = game::GridViewTemplates::Palette();
};

TEST_F(CellSelectionTest, TapSelectsACellWithItsRowColumnAndSectorAndASecondTapDeselects) {
    // An empty cell at (4, 4) whose sector and lines are otherwise full.
    BuildBoard({.open = {{4, 4}, {8, 8}}});
    // (8, 8) is open too, but shares no row, column or sector with (4, 4), so it does not touch
    // the counts below.
    Tap(ScreenOf(Slot(4, 4)));
    ASSERT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
    EXPECT_EQ(ColorOf(Slot(4, 4)), palette.Selected);
    EXPECT_EQ(OrderOf(Slot(4, 4)), 4);
    EXPECT_EQ(Slot(4, 0).Highlights(), CellHighlightType::LineColumnSector);
    EXPECT_EQ(ColorOf(Slot(0, 4)), palette.SectorSelected);
    EXPECT_EQ(OrderOf(Slot(0, 4)), 1);
    EXPECT_EQ(ColorOf(Slot(3, 3)), palette.SectorSelected);  // sector, not line
    // Row and column without the cell (16) plus the four sector cells off both lines; no same
    // numbers while the selected cell is empty.
    EXPECT_EQ(HighlightedCount(), 1 + 16 + 4);
    // (0, 0) is in neither row 4, column 4 nor the middle sector.
    EXPECT_EQ(ViewOf(Slot(0, 0)), nullptr);

    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);
    EXPECT_EQ(HighlightedCount(), 0);
    // Every view went back to the pool.
    EXPECT_EQ(view->PoolsContainer()->CellHighlightPool()->IdleCount(), 40u);
}

TEST_F(CellSelectionTest, FilledSelectionTintsItsNumberAndSameNumberOutranksTheSector) {
    BuildBoard({.open = {{8, 8}}});
    const std::uint8_t number = SolutionAt(1, 1);
    Tap(ScreenOf(Slot(1, 1)));
    for (const auto& [x, y] : CellsOf(number)) {
        // The tapped cell wears the selected colour instead. The other eight cells with its number
        // can share no row, column or sector with it, so their only reason for a tint is the
        // number.
        if (x == 1 && y == 1) continue;
        EXPECT_TRUE(core::SystemEnumExt::HasFlag(Slot(x, y).Highlights(), CellHighlightType::SameNumber))
            << x << "," << y;
        EXPECT_EQ(ColorOf(Slot(x, y)), palette.SameNumber) << x << "," << y;
        EXPECT_EQ(OrderOf(Slot(x, y)), 1);
    }
    // Selecting another cell moves every tint.
    Tap(ScreenOf(Slot(7, 7)));
    EXPECT_EQ(Selector().SelectedSlot(), &Slot(7, 7));
    // (1, 0) was tinted for column 1. It is off row 7, column 7 and their sector, so it must give
    // its view back, while (7, 0) in column 7 gains one.
    EXPECT_EQ(ViewOf(Slot(1, 0)), nullptr);
    EXPECT_EQ(Slot(7, 0).Highlights(), CellHighlightType::LineColumnSector);
}

TEST_F(CellSelectionTest, SameNumbersAppearWhenTheSelectedEmptyCellIsFilled) {
    const std::uint8_t number = SolutionAt(4, 4);
    BuildBoard({.open = {{4, 4}, {8, 8}}});
    Tap(ScreenOf(Slot(4, 4)));
    const auto cells = CellsOf(number);
    // Looks for a cell with the same number that the selection of (4, 4) does not already tint.
    // The number appears once in each column, so six of its cells lie outside columns 3 to 5 and
    // the search cannot come up empty.
    const auto far = *std::find_if(cells.begin(), cells.end(),
                                   [](Cell c) { return c.first != 4 && c.second != 4 && c.first / 3 != 1; });
    EXPECT_EQ(ViewOf(Slot(far.first, far.second)), nullptr);
    // The grid is changed first and the slot told afterwards; the selected cell then has a number
    // to show, and its equals are tinted without a new tap.
    match->Grid().Item(4, 4).SetIsFilled(true);
    Slot(4, 4).ApplyFilledState(false);
    EXPECT_EQ(ColorOf(Slot(far.first, far.second)), palette.SameNumber);
    EXPECT_EQ(ColorOf(Slot(4, 4)), palette.Selected);
}

TEST_F(CellSelectionTest, OtherCellsFilledWithTheSelectedNumberAreTintedWhenTheyFill) {
    const std::uint8_t number = SolutionAt(0, 0);
    const auto cells = CellsOf(number);
    // This cell is open at first, so the tap on (0, 0) leaves it plain even though its solution
    // number matches.
    const Cell other = cells.back();
    BuildBoard({.open = {other, {8, 7}}});
    Tap(ScreenOf(Slot(0, 0)));
    EXPECT_EQ(ViewOf(Slot(other.first, other.second)), nullptr);
    match->Grid().Item(other.first, other.second).SetIsFilled(true);
    Slot(other.first, other.second).ApplyFilledState(false);
    EXPECT_EQ(ColorOf(Slot(other.first, other.second)), palette.SameNumber);
    // A different number filling elsewhere is left alone.
    match->Grid().Item(8, 7).SetIsFilled(true);
    Slot(8, 7).ApplyFilledState(false);
    // Written as an equality so that it holds for whatever number the solution has at (8, 7). The
    // cell is off row 0, column 0 and their sector, so only a matching number could tint it.
    EXPECT_EQ(ViewOf(Slot(8, 7)) == nullptr, SolutionAt(8, 7) != number);
}

TEST_F(CellSelectionTest, TapsThatMustNotSelect) {
    BuildBoard({.open = {{4, 4}, {5, 5}}, .realTiles = true});
    // A hand tile lies on the cell.
    Slot(5, 5).SetCurrentNumber(&Tile(0));
    Tap(ScreenOf(Slot(5, 5)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);

    // The tap lands on a UI element (a hand tile over the board).
    Tile(1).PlaceInSlot(Slot(4, 4), false);
    // Gives the tile time to arrive over the cell before its hold on the slot is taken away.
    StepSeconds(0.3f);
    Slot(4, 4).SetCurrentNumber(nullptr);  // the tile covers the cell without holding it
    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);

    // Off the board.
    Tap({540, 40});
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);

    // While the tap selector is locked.
    view->CellSelectorOnTouch()->Locker.Lock(this);
    Tap(ScreenOf(Slot(0, 0)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);
    // The same tap that failed under the lock must now select, which shows that the lock alone had
    // stopped it. Both calls pass the same key.
    view->CellSelectorOnTouch()->Locker.Unlock(this);
    Tap(ScreenOf(Slot(0, 0)));
    EXPECT_EQ(Selector().SelectedSlot(), &Slot(0, 0));
}

TEST_F(CellSelectionTest, SelectingWithoutIntersectionsTintsOnlyTheCell) {
    BuildBoard();
    // The second argument leaves out row, column and sector, so 1 view is shown where a full
    // selection of an empty cell shows 21.
    Selector().SetSelected(&Slot(2, 2), false);
    EXPECT_EQ(HighlightedCount(), 1);
    Selector().Deselect();
    EXPECT_EQ(HighlightedCount(), 0);
    Selector().Deselect();  // nothing selected: nothing to do
}

// The strongest flag decides the look: DragTarget over SameNumber over LineColumnSector. Removing
// it brings back the next one still set, so flags must be kept even while they do not show.
TEST_F(CellSelectionTest, HighlightFlagsKeepOneViewByPriority) {
    BuildBoard();
    NumberSlot& slot = Slot(6, 6);
    const auto idle = view->PoolsContainer()->CellHighlightPool()->IdleCount();
    slot.AddHighlight(CellHighlightType::LineColumnSector);
    slot.AddHighlight(CellHighlightType::SameNumber);
    EXPECT_EQ(ColorOf(slot), palette.SameNumber);
    slot.AddHighlight(CellHighlightType::DragTarget);
    EXPECT_EQ(ColorOf(slot), palette.Selected);
    EXPECT_EQ(OrderOf(slot), 4);
    // Three flags, yet only one view has left the pool: the view is restyled, not joined by
    // others.
    EXPECT_EQ(view->PoolsContainer()->CellHighlightPool()->IdleCount(), idle - 1);
    slot.RemoveHighlight(CellHighlightType::DragTarget);
    EXPECT_EQ(ColorOf(slot), palette.SameNumber);
    EXPECT_EQ(OrderOf(slot), 1);
    // The view goes back only with the last flag; a view kept longer would leave the idle count
    // one short.
    slot.RemoveHighlight(CellHighlightType::SameNumber);
    slot.RemoveHighlight(CellHighlightType::LineColumnSector);
    EXPECT_EQ(ViewOf(slot), nullptr);
    EXPECT_EQ(view->PoolsContainer()->CellHighlightPool()->IdleCount(), idle);
    slot.Unhighlight();  // no flags: nothing happens
    EXPECT_EQ(view->PoolsContainer()->CellHighlightPool()->IdleCount(), idle);
}

}  // namespace
}  // namespace gametest
