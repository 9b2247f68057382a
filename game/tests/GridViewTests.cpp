/*
 * Checks the board as it appears on screen: where cells and lines lie, which slot a screen point
 * hits, and what slots show as they fill or are marked as the last move. BuildBoard() provides the
 * view, match and camera; expected places are then worked out from the board's rectangle or taken
 * from a second board. The view shows the match's grid but also has state of its own, such as
 * placed tiles and disabled slots, so the two can disagree on whether the board is complete.
 * Colour changes run as tweens and need time stepped before they show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "game/Game/GridView/CellHighlightView.hpp"
#include "game/Game/GridView/FilledCellState.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"
#include "game/tests/BoardFixture.hpp"

namespace gametest {
namespace {

using game::GameGridView;
using game::NumberSlot;

class GridViewTest : public BoardTest {
protected:
    // Compares channel by channel with a small tolerance, as a tweened colour need not land on the
    // exact floats. It returns a bool so that tests can also assert that a colour has not arrived
    // yet.
    static bool SameColor(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }
};

TEST_F(GridViewTest, CellsAreNamedAndPlacedRowByRowFromTheTopLeft) {
    BuildBoard();
    // The rectangle is 0.92 of the 1080-pixel width and as tall: 5.175 world units each way,
    // centred at y = (0.55 - 0.5) * 10.
    const float field = 0.92f * 2 * kOrthographicSize * (1080.0f / 1920.0f);
    // 5.175 / 9 = 0.575 units. Slot (0, 0) is thus centred at x = -2.5875 + 0.2875 = -2.3 and y =
    // 0.5 + 2.5875 - 0.2875 = 2.8.
    const float cell = field / 9;
    const auto slots = view->NumberSlots();
    ASSERT_EQ(slots.size(), 81u);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // NumberSlots() runs along the rows, x + 9 * y, whereas iterating GameGrid runs down
            // the columns.
            const NumberSlot* slot = slots[static_cast<std::size_t>(x + 9 * y)];
            EXPECT_EQ(slot->gameObject()->name(), "Cell_" + std::to_string(x) + "_" + std::to_string(y));
            EXPECT_EQ(slot->Position(), At(x, y));
            const engine::Vector3 p = slot->transform()->position();
            EXPECT_NEAR(p.x, -field / 2 + cell * (static_cast<float>(x) + 0.5f), 1e-4f);
            // Rows count downwards while world y grows upwards, so the row offset is subtracted.
            EXPECT_NEAR(p.y, 0.5f + field / 2 - cell * (static_cast<float>(y) + 0.5f), 1e-4f);
            EXPECT_NEAR(slot->Size().x, cell, 1e-5f);
            EXPECT_EQ(&view->GetSlot(At(x, y)), slot);
        }
    }
}

TEST_F(GridViewTest, LinesCountAndThicknessFollowTheReferencePixel) {
    BuildBoard();
    const game::GameGridViewCreator& creator = *view->Creator();
    // One reference pixel in world units: 10 / 1920, about 0.0052. The outer lines are then about
    // 0.0208 thick and the inner ones 0.0104.
    const float pixel = 2 * kOrthographicSize / 1920.0f;
    EXPECT_NEAR(creator.OuterLineThickness(), 4 * pixel, 1e-6f);
    EXPECT_NEAR(creator.InnerLineThickness(), 2 * pixel, 1e-6f);

    // Sorts lines by which side equals the thickness: x for a vertical line, y for a horizontal
    // one. A line that fits neither is reported as a failure, not left out of the count.
    auto count = [](engine::Transform* parent, float thickness, const char* what) {
        int vertical = 0, horizontal = 0;
        for (engine::GameObject* line : parent->gameObject()->children()) {
            const auto* renderer = line->GetComponent<engine::SpriteRenderer>();
            const engine::Vector2 size = renderer->size();
            if (std::abs(size.x - thickness) < 1e-6f) ++vertical;
            else if (std::abs(size.y - thickness) < 1e-6f) ++horizontal;
            else ADD_FAILURE() << what << " line of unexpected size " << size.x << " x " << size.y;
        }
        return std::pair{vertical, horizontal};
    };
    // Nine cells need ten lines each way: four outer ones, for the border and the sector edges,
    // and six inner ones between cells.
    EXPECT_EQ(count(creator.OuterLinesParent(), creator.OuterLineThickness(), "outer"), (std::pair{4, 4}));
    EXPECT_EQ(count(creator.InnerLinesParent(), creator.InnerLineThickness(), "inner"), (std::pair{6, 6}));
    // Outer lines run past the corners by their thickness so the frame closes.
    const auto* outer = creator.OuterLinesParent()->gameObject()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(outer->size().y, creator.FieldSize().y + creator.OuterLineThickness(), 1e-5f);
    // Outer lines are drawn over the inner ones at 10, and both stay below the numbers, which are
    // at 13.
    EXPECT_EQ(outer->sortingOrder(), 11);
    EXPECT_EQ(
        creator.InnerLinesParent()->gameObject()->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
        10);
}

// The screen turned: the board laid out again on its new place is the board made there, with
// what its cells show (numbers, a selection) at the new size, and taps find the cells there.
TEST_F(GridViewTest, LaidOutAgainTheBoardIsTheOneMadeInItsNewPlace) {
    BuildBoard();
    // One selectable and one filled slot are picked so that both kinds of content exist before the
    // layout changes and can be measured afterwards.
    NumberSlot* selected = nullptr;
    NumberSlot* filled = nullptr;
    for (NumberSlot* slot : view->NumberSlots()) {
        if (!selected && slot->IsAvailable()) selected = slot;
        if (!filled && slot->Cell().IsFilled()) filled = slot;
    }
    ASSERT_TRUE(selected && filled);
    selected->AddHighlight(game::CellHighlightType::Selected);

    // The resolution and reference pixel size change before Relayout(), just as they are set
    // before Create() on the second board. Line thickness depends on that pixel size.
    engine::Screen::SetResolution(1920, 1080);
    view->SetReferencePixelSize(camera, 1080);
    // A square on the turned screen: 0.3 * 1080 / 1920 = 0.16875 of 1920 pixels is 324 wide, and
    // 0.3 of 1080 is 324 tall.
    const engine::Rect there{0.35f, 0.1f, 0.3f * 1080 / 1920, 0.3f};
    std::vector<engine::Rect> targets;
    // Each rectangle has its own x, so a target given to the wrong slot is noticed.
    for (int i = 0; i < 81; ++i) targets.push_back({static_cast<float>(i), 1, 2, 3});
    view->Relayout(there, targets, {});

    // The yardstick: a second board made directly in the new place from the same match.
    auto* fresh = engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<GameGridView>();
    fresh->SetReferencePixelSize(camera, 1080);
    fresh->Create(*match, there, targets, {});
    const auto moved = view->NumberSlots();
    const auto made = fresh->NumberSlots();
    ASSERT_EQ(moved.size(), made.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const engine::Vector3 a = moved[i]->transform()->position(), b = made[i]->transform()->position();
        EXPECT_NEAR(a.x, b.x, 1e-5f) << i;
        EXPECT_NEAR(a.y, b.y, 1e-5f) << i;
        EXPECT_NEAR(moved[i]->Size().x, made[i]->Size().x, 1e-6f) << i;
        EXPECT_EQ(moved[i]->UiCellTargetRect(), targets[i]) << i;
        // The hit test must follow the move as well: each slot's new screen point has to lead back
        // to that slot.
        EXPECT_EQ(view->NumberSlotProvider().GetNumberSlot(ScreenOf(*moved[i])), moved[i]) << i;
    }
    const game::GameGridViewCreator& a = *view->Creator();
    const game::GameGridViewCreator& b = *fresh->Creator();
    EXPECT_NEAR(a.FieldSize().x, b.FieldSize().x, 1e-5f);
    EXPECT_NEAR(a.OuterLineThickness(), b.OuterLineThickness(), 1e-7f);
    for (auto parents : {std::pair{a.OuterLinesParent(), b.OuterLinesParent()},
                         std::pair{a.InnerLinesParent(), b.InnerLinesParent()}}) {
        // Equal counts are asserted first because the loop uses one index for the children of both
        // parents.
        ASSERT_EQ(parents.first->gameObject()->childCount(), parents.second->gameObject()->childCount());
        for (std::size_t i = 0; i < parents.first->gameObject()->childCount(); ++i) {
            const engine::GameObject* line = parents.first->gameObject()->GetChild(i);
            const engine::GameObject* twin = parents.second->gameObject()->GetChild(i);
            EXPECT_NEAR(line->transform()->position().x, twin->transform()->position().x, 1e-5f) << i;
            EXPECT_NEAR(line->transform()->position().y, twin->transform()->position().y, 1e-5f) << i;
            EXPECT_NEAR(line->GetComponent<engine::SpriteRenderer>()->size().x,
                        twin->GetComponent<engine::SpriteRenderer>()->size().x, 1e-6f)
                << i;
            EXPECT_NEAR(line->GetComponent<engine::SpriteRenderer>()->size().y,
                        twin->GetComponent<engine::SpriteRenderer>()->size().y, 1e-6f)
                << i;
        }
    }
    // These slot pointers date from before Relayout(), which therefore has to move the existing
    // slots rather than replace them. The selector and the number's back must take on the new cell
    // size too.
    const float cell = selected->Size().x;
    ASSERT_NE(selected->Content()->SelectionAnimation()->SelectorInstance(), nullptr);
    EXPECT_NEAR(selected->Content()->SelectionAnimation()->SelectorInstance()->Renderer()->size().x, cell, 1e-6f);
    ASSERT_NE(filled->Content()->FilledState(), nullptr);
    EXPECT_NEAR(filled->Content()->FilledState()->Back()->size().x, cell, 1e-6f);
}

TEST_F(GridViewTest, ScreenPointsFindTheirSlot) {
    BuildBoard();
    const game::GameGridSlotsProvider& provider = view->NumberSlotProvider();
    // The rectangle is in fractions of the screen, while GetNumberSlot() takes pixels, hence the
    // factors 1080 and 1920 below.
    const engine::Rect rect = BoardWindowView::Rect();
    // The border of the field counts as inside, on every side.
    EXPECT_TRUE(provider.IsPointInsideField({rect.x, rect.y}));
    EXPECT_TRUE(provider.IsPointInsideField({rect.x + rect.width, rect.y + rect.height}));
    EXPECT_FALSE(provider.IsPointInsideField({rect.x - 1e-4f, rect.y + rect.height / 2}));

    EXPECT_EQ(provider.GetNumberSlot(ScreenOf(Slot(4, 6))), &Slot(4, 6));
    const float left = rect.x * 1080, bottom = rect.y * 1920, top = (rect.y + rect.height) * 1920;
    // Screen y grows upwards, so half a pixel inside the top left corner is row 0 and the bottom
    // left corner is row 8.
    EXPECT_EQ(provider.GetNumberSlot({left + 0.5f, top - 0.5f}), &Slot(0, 0));
    EXPECT_EQ(provider.GetNumberSlot({left + 0.5f, bottom + 0.5f}), &Slot(0, 8));
    // A point beside the field gives nullptr, not the nearest slot and not an exception.
    EXPECT_EQ(provider.GetNumberSlot({left - 1, bottom + 10}), nullptr);

    // Inside the field's screen rectangle but over no slot: the camera has moved off the board.
    camera->transform()->SetPosition({1, 0, 0});
    // Two pixels inside the right edge the camera now sees x of about 2.5875 - 0.01 + 1 = 3.58,
    // beyond the last cell's edge at 2.5875.
    EXPECT_EQ(provider.GetNumberSlot({rect.x * 1080 + rect.width * 1080 - 2, 1000}), nullptr);
}

// A filled cell gets its FilledState with the solution's number as soon as the board is built; an
// open cell has none until it is filled.
TEST_F(GridViewTest, SlotsStartFilledOrEmptyFromTheModel) {
    BuildBoard();
    const auto [fx, fy] = FirstFilled();
    const auto [ox, oy] = FirstOpen();
    const NumberSlot& filled = Slot(fx, fy);
    ASSERT_NE(filled.Content()->FilledState(), nullptr);
    EXPECT_FALSE(filled.CanPlaceLetter());
    EXPECT_EQ(filled.Content()->FilledState()->LetterText()->text(), std::to_string(SolutionAt(fx, fy)));
    EXPECT_EQ(filled.Content()->FilledState()->LetterText()->sortingOrder(), 13);
    // The filled state is the first child, so the content's other children come after it.
    EXPECT_EQ(filled.Content()->FilledState()->gameObject()->GetSiblingIndex(), 0u);
    EXPECT_EQ(Slot(ox, oy).Content()->FilledState(), nullptr);
    EXPECT_TRUE(Slot(ox, oy).IsAvailable());
}

// Goes through three ways a slot stops being open: it holds a tile, it is disabled, or it is
// filled. The view is complete only when the third and last open slot is dealt with.
TEST_F(GridViewTest, GridIsCompletedWhenNoSlotCanTakeATile) {
    BuildBoard({.open = {{0, 0}, {1, 0}, {2, 0}}});
    EXPECT_FALSE(view->IsGridCompleted());
    Slot(0, 0).SetCurrentNumber(tiles[0]);
    Slot(1, 0).SetIsEnabled(false);
    EXPECT_FALSE(view->IsGridCompleted());
    Slot(2, 0).ApplyFilledState(false);
    EXPECT_TRUE(view->IsGridCompleted());
    // The match still has open cells: its end is read from the grid, not from the view.
    EXPECT_FALSE(match->GameplayController().CheckEndGame());
}

// The same kind of bad position has two outcomes: the view's GetSlot() throws, while GetCell() on
// the match's interface returns nullptr, which its callers have to check for.
TEST_F(GridViewTest, OffBoardLookupsFailForTheViewAndAreEmptyForTheMatch) {
    BuildBoard();
    EXPECT_THROW(view->GetSlot(At(9, 0)), base::ArgumentOutOfRangeException);
    EXPECT_EQ(match->GridView()->GetCell(At(3, 12)), nullptr);
    EXPECT_EQ(match->GridView()->GetCell(At(3, 2)), &Slot(3, 2));
}

TEST_F(GridViewTest, ContinuedMatchShowsTheOpponentsLastMoveInItsColour) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    entry.UserHand = {1, 2, 3, 4, 5};
    entry.LastMovePlayer = game::PlayerType::Opponent;
    entry.LastMove = {At(0, 0), At(1, 0)};
    // Only (5, 5) is open, so both cells of the last move are filled and have a label to colour.
    BuildBoard({.open = {{5, 5}}, .entry = entry});
    auto* label = Slot(0, 0).Content()->FilledState()->LetterText();
    const engine::Color botColor = game::GridViewTemplates::Palette().LastBotMove;
    // Two frames are enough to start the tween but not to finish it.
    Step(2);
    EXPECT_NE(label->color(), botColor);  // a 0.1 s tween is under way
    StepSeconds(0.12f);
    EXPECT_TRUE(SameColor(label->color(), botColor));
    // (2, 0) was not part of the move and keeps the ordinary number colour.
    EXPECT_TRUE(SameColor(Slot(2, 0).Content()->FilledState()->LetterText()->color(),
                          game::GridViewTemplates::Palette().Number));

    // Clearing the marks takes 0.5 s back to the number's own colour.
    match->GridView()->ClearLastMoveMarks();
    StepSeconds(0.3f);
    EXPECT_FALSE(SameColor(label->color(), game::GridViewTemplates::Palette().Number));
    // 0.3 + 0.25 = 0.55 s, just past the 0.5 s return.
    StepSeconds(0.25f);
    EXPECT_TRUE(SameColor(label->color(), game::GridViewTemplates::Palette().Number));
}

TEST_F(GridViewTest, LastMoveOfTheUserMarksNothingAndTheSameMarkStartsNoTween) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    entry.UserHand = {1, 2, 3, 4, 5};
    entry.LastMovePlayer = game::PlayerType::User;
    entry.LastMove = {At(0, 0)};
    BuildBoard({.open = {{5, 5}}, .entry = entry});
    auto* state = Slot(0, 0).Content()->FilledState();
    EXPECT_FALSE(engine::Tweens::IsTweening(state->LetterText()));
    // Ends whatever is still running, so the counts below come from the SetIsLastMove() calls
    // alone. The number ended is printed if the next check fails.
    const int before = engine::Tweens::KillAll();
    // The mark is already off, so nothing may start; switching it on then starts exactly one
    // tween.
    state->SetIsLastMove(false);
    EXPECT_EQ(engine::Tweens::KillAll(), 0) << before;
    state->SetIsLastMove(true);
    EXPECT_EQ(engine::Tweens::KillAll(), 1);
}

TEST_F(GridViewTest, FillingAnimatedFadesTheNumberIn) {
    BuildBoard();
    const auto [x, y] = FirstOpen();
    NumberSlot& slot = Slot(x, y);
    int raised = 0;
    // Adds 1 only if the event passes this very slot, so raised also checks the argument.
    slot.OnFilledStateApplied.Add([&](NumberSlot& filled) { raised += &filled == &slot; });
    slot.ApplyFilledState(true);
    // The event is raised within ApplyFilledState(), before any time passes, so listeners run
    // while the number is still invisible.
    EXPECT_EQ(raised, 1);
    auto* state = slot.Content()->FilledState();
    EXPECT_EQ(state->LetterText()->color().a, 0);
    StepSeconds(0.14f);
    EXPECT_EQ(state->Back()->color().a, 0);  // the fade waits 0.15 s
    // 0.14 + 0.15 = 0.29 s in all, by which time the fade that began at 0.15 s has finished.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(state->LetterText()->color().a, 1);
    EXPECT_FLOAT_EQ(state->LetterText()->transform()->localScale().x, 1);
    EXPECT_FALSE(slot.CanPlaceLetter());
}

TEST_F(GridViewTest, IsPointInsideCountsTheEdges) {
    BuildBoard();
    const NumberSlot& slot = Slot(3, 3);
    const engine::Vector3 c = slot.transform()->position();
    // Half of 0.575 is 0.2875: the factor 0.999 stays just within it, clear of float rounding, and
    // 1.01 lies about 0.003 outside.
    const engine::Vector2 half = slot.Size() / 2;
    EXPECT_TRUE(slot.IsPointInside({c.x, c.y}));
    EXPECT_TRUE(slot.IsPointInside({c.x + half.x * 0.999f, c.y - half.y * 0.999f}));
    EXPECT_FALSE(slot.IsPointInside({c.x + half.x * 1.01f, c.y}));
}

}  // namespace
}  // namespace gametest
