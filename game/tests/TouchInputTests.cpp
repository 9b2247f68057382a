#include <gtest/gtest.h>

#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/Helpers/InputController.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStates.hpp"
#include "game/tests/BoardFixture.hpp"

namespace gametest {
namespace {

using game::BlockInputState;
using game::CellHighlightType;
using game::DragLetterInputState;
using game::WaitInputState;

class TouchInputTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BuildBoard({.open = {{4, 4}, {5, 4}, {6, 6}}});
    }
};

TEST_F(TouchInputTest, StartsWaitingWithTheTapSelectorOn) {
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    EXPECT_TRUE(view->CellSelectorOnTouch()->IsEnabled());
    // Entering Wait again re-subscribes nothing: one press still places one tile.
    input->EnterInputWaitState();
    EXPECT_EQ(tiles[0]->EventListener().OnPointerDownEvent.Count(), 1u);
}

TEST_F(TouchInputTest, TapACellThenATileFliesTheTileIntoTheCellAndATapBringsItBack) {
    Tap(ScreenOf(Slot(4, 4)));
    ASSERT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
    Tap(tiles[2]->ScreenPoint());
    EXPECT_EQ(tiles[2]->CurrentSlot(), &Slot(4, 4));
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), tiles[2]);
    ASSERT_EQ(tiles[2]->placements.size(), 1u);
    EXPECT_EQ(tiles[2]->placements[0], "animated");
    // The selection stays; the cell now holds a tile, so a second tile has nowhere to go.
    EXPECT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
    Tap(tiles[3]->ScreenPoint());
    EXPECT_EQ(tiles[3]->CurrentSlot(), nullptr);

    // A tap on the placed tile returns it with the fly animation.
    Tap(tiles[2]->ScreenPoint());
    EXPECT_EQ(tiles[2]->CurrentSlot(), nullptr);
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), nullptr);
    ASSERT_EQ(tiles[2]->returns.size(), 1u);
    EXPECT_EQ(tiles[2]->returns[0], game::HandReturnAnimationType::Fly);
}

TEST_F(TouchInputTest, PressesThatPlaceNothing) {
    // No selected cell.
    Tap(tiles[0]->ScreenPoint());
    EXPECT_EQ(tiles[0]->CurrentSlot(), nullptr);
    // A filled cell selected.
    const auto [fx, fy] = FirstFilled();
    Tap(ScreenOf(Slot(fx, fy)));
    ASSERT_EQ(Selector().SelectedSlot(), &Slot(fx, fy));
    Tap(tiles[0]->ScreenPoint());
    EXPECT_EQ(tiles[0]->CurrentSlot(), nullptr);
    // Pressed on one tile, released on another.
    Tap(ScreenOf(Slot(5, 4)));
    Press(tiles[0]->ScreenPoint());
    DragTo(tiles[0]->ScreenPoint(), tiles[1]->ScreenPoint());
    Release(tiles[1]->ScreenPoint());
    EXPECT_EQ(tiles[0]->CurrentSlot(), nullptr);
    EXPECT_EQ(tiles[1]->CurrentSlot(), nullptr);
    // A tile that is not interactable.
    tiles[4]->interactable = false;
    Tap(tiles[4]->ScreenPoint());
    EXPECT_EQ(tiles[4]->CurrentSlot(), nullptr);
}

TEST_F(TouchInputTest, DraggingATileMarksTheFreeCellUnderItAndDropsItThere) {
    const engine::Vector2 from = tiles[1]->ScreenPoint();
    Press(from);
    DragTo(from, ScreenOf(Slot(6, 6)));
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    EXPECT_TRUE(tiles[1]->dragging);
    EXPECT_GT(tiles[1]->dragFrames, 0);
    EXPECT_FALSE(view->CellSelectorOnTouch()->IsEnabled());
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::DragTarget);
    EXPECT_EQ(Slot(6, 6).Content()->SelectionAnimation()->SelectorInstance()->Renderer()->sortingOrder(), 4);

    // Over a filled cell nothing is marked, and the old mark goes.
    const auto [fx, fy] = FirstFilled();
    DragTo(ScreenOf(Slot(6, 6)), ScreenOf(Slot(fx, fy)), 3);
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::None);
    EXPECT_EQ(Slot(fx, fy).Highlights(), CellHighlightType::None);
    // Off the board the mark stays cleared.
    DragTo(ScreenOf(Slot(fx, fy)), {540, 100}, 3);
    DragTo({540, 100}, ScreenOf(Slot(5, 4)), 4);
    EXPECT_EQ(Slot(5, 4).Highlights(), CellHighlightType::DragTarget);

    Release(ScreenOf(Slot(5, 4)));
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    EXPECT_TRUE(view->CellSelectorOnTouch()->IsEnabled());
    EXPECT_EQ(tiles[1]->CurrentSlot(), &Slot(5, 4));
    EXPECT_EQ(Slot(5, 4).Highlights(), CellHighlightType::None);
    // The release ended the drag; the selection did not move.
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);
}

TEST_F(TouchInputTest, ADragCancelsThePendingTapPlacement) {
    Tap(ScreenOf(Slot(4, 4)));
    const engine::Vector2 from = tiles[0]->ScreenPoint();
    Press(from);
    EXPECT_EQ(input->State<WaitInputState>()->PlaceLetter().SelectedLetter(), tiles[0]);
    DragTo(from, {from.x + 60, from.y + 300});
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    EXPECT_EQ(input->State<WaitInputState>()->PlaceLetter().SelectedLetter(), nullptr);
    Release({from.x + 60, from.y + 300});
    // Dropped off the board: back to the hand, and the selected cell is still free.
    EXPECT_EQ(tiles[0]->CurrentSlot(), nullptr);
    EXPECT_TRUE(Slot(4, 4).IsAvailable());
}

TEST_F(TouchInputTest, LockingDuringADragBlocksAtOnceAndTheUnlockWaitsAgain) {
    const engine::Vector2 from = tiles[3]->ScreenPoint();
    Press(from);
    DragTo(from, ScreenOf(Slot(6, 6)));
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    ASSERT_EQ(Slot(6, 6).Highlights(), CellHighlightType::DragTarget);

    match->InteractivityLocker().Lock(this);
    EXPECT_TRUE(input->IsIn<BlockInputState>());
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::None);
    EXPECT_FALSE(tiles[3]->Interactable());
    EXPECT_EQ(tiles[3]->EventListener().OnDragEvent.Count(), 0u);
    const int frames = tiles[3]->dragFrames;
    MoveTo(ScreenOf(Slot(4, 4)));
    Release(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(tiles[3]->dragFrames, frames);
    EXPECT_EQ(tiles[3]->CurrentSlot(), nullptr);
    // Taps on cells select nothing while blocked.
    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);

    match->InteractivityLocker().Unlock(this);
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
}

TEST_F(TouchInputTest, TheDropTargetSelectorLetsGoOfATileThatWasDestroyedMidDrag) {
    // A match torn down during a drag can destroy the tile before the selector's drag ends.
    engine::GameObject* object = engine::GameObject::Create("Doomed", canvas->gameObject());
    object->AddComponent<engine::RectTransform>();
    auto* tile = object->AddComponent<TestTile>();
    tile->Setup(7, ScreenOf(Slot(6, 6)), camera, &view->NumberSlotProvider());
    game::CellSelectorOnLetterDrag selector(view->NumberSlotProviderPtr(), camera);
    selector.OnDragStarted(*tile);
    tile->OnLetterDragged().Raise(*tile);
    ASSERT_EQ(Slot(6, 6).Highlights(), CellHighlightType::DragTarget);

    engine::DestroyImmediate(object);
    Step();  // the tile's memory is released at the end of the frame
    selector.OnDragEnded();
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::None);
    EXPECT_EQ(selector.SelectedSlot(), nullptr);
}

TEST_F(TouchInputTest, EnteringAStateWithInputItDoesNotTakeIsAnError) {
    EXPECT_THROW((input->EnterState<WaitInputState, game::DragStateInput>({})), base::InvalidCastException);
    EXPECT_TRUE(input->IsIn<WaitInputState>());
}

TEST_F(TouchInputTest, DisposeStopsTheTapSelector) {
    input->Dispose();
    EXPECT_FALSE(view->CellSelectorOnTouch()->IsEnabled());
    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);
    EXPECT_EQ(tiles[0]->EventListener().OnPointerDownEvent.Count(), 0u);
}

TEST_F(TouchInputTest, InputControllerTurnsMultiTouchOffAndTellsWhetherTheScreenIsTouched) {
    game::InputController controller;
    ASSERT_TRUE(events->multiTouchEnabled());
    controller.Initialize();
    EXPECT_TRUE(controller.IsInitialized());
    EXPECT_FALSE(events->multiTouchEnabled());
    EXPECT_TRUE(game::InputController::IsNotTouchingScreen());
    Press({540, 40});
    EXPECT_TRUE(game::InputController::IsTouchingScreen());
    Release({540, 40});
    EXPECT_TRUE(game::InputController::IsNotTouchingScreen());
}

}  // namespace
}  // namespace gametest
