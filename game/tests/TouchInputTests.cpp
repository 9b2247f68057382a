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
        BuildBoard({.open = {{4, 4}, {5, 4}, {6, 6}}, .realTiles = true});
    }

    // A tile flying home or gliding into a cell is locked away from the pointer until it lands.
    static bool IsAnimating(game::DraggableNumber& tile) { return tile.DragHandler().IsDragLocked(); }
};

TEST_F(TouchInputTest, StartsWaitingWithTheTapSelectorOn) {
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    EXPECT_TRUE(view->CellSelectorOnTouch()->IsEnabled());
    // Entering Wait again re-subscribes nothing: one press still places one tile.
    input->EnterInputWaitState();
    EXPECT_EQ(Tile(0).EventListener().OnPointerDownEvent.Count(), 1u);
}

TEST_F(TouchInputTest, TapACellThenATileFliesTheTileIntoTheCellAndATapBringsItBack) {
    Tap(ScreenOf(Slot(4, 4)));
    ASSERT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
    Tap(ScreenPointOf(Tile(2)));
    EXPECT_EQ(Tile(2).CurrentSlot(), &Slot(4, 4));
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), &Tile(2));
    // It glides there rather than jumping.
    EXPECT_TRUE(IsAnimating(Tile(2)));
    StepSeconds(0.35f);
    EXPECT_FALSE(IsAnimating(Tile(2)));
    EXPECT_EQ(Tile(2).transform()->parent(), Slot(4, 4).UiCellTarget()->CenterTransform());
    // The selection stays; the cell now holds a tile, so a second tile has nowhere to go.
    EXPECT_EQ(Selector().SelectedSlot(), &Slot(4, 4));
    Tap(ScreenPointOf(Tile(3)));
    EXPECT_EQ(Tile(3).CurrentSlot(), nullptr);

    // A tap on the placed tile flies it home.
    Tap(ScreenPointOf(Tile(2)));
    EXPECT_EQ(Tile(2).CurrentSlot(), nullptr);
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), nullptr);
    EXPECT_TRUE(IsAnimating(Tile(2)));
    EXPECT_EQ(Tile(2).Sorting(), game::SortingElement::ActiveDraggableNumber);
    StepSeconds(0.7f);
    EXPECT_EQ(Tile(2).Sorting(), game::SortingElement::InactiveDraggableNumber);
    EXPECT_NEAR(Tile(2).RectTransform()->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(TouchInputTest, PressesThatPlaceNothing) {
    // No selected cell.
    Tap(ScreenPointOf(Tile(0)));
    EXPECT_EQ(Tile(0).CurrentSlot(), nullptr);
    // A filled cell selected.
    const auto [fx, fy] = FirstFilled();
    Tap(ScreenOf(Slot(fx, fy)));
    ASSERT_EQ(Selector().SelectedSlot(), &Slot(fx, fy));
    Tap(ScreenPointOf(Tile(0)));
    EXPECT_EQ(Tile(0).CurrentSlot(), nullptr);
    // Pressed on one tile, released on another.
    Tap(ScreenOf(Slot(5, 4)));
    StepSeconds(0.7f);
    const engine::Vector2 first = ScreenPointOf(Tile(0));
    const engine::Vector2 second = ScreenPointOf(Tile(1));
    Press(first);
    DragTo(first, second);
    Release(second);
    StepSeconds(0.7f);
    EXPECT_EQ(Tile(0).CurrentSlot(), nullptr);
    EXPECT_EQ(Tile(1).CurrentSlot(), nullptr);
    // A tile that is not interactable.
    Tile(4).SetInteractable(false);
    Tap(ScreenPointOf(Tile(4)));
    EXPECT_EQ(Tile(4).CurrentSlot(), nullptr);
}

TEST_F(TouchInputTest, DraggingATileMarksTheFreeCellUnderItAndDropsItThere) {
    game::DraggableNumber& tile = Tile(1);
    const engine::Vector2 from = ScreenPointOf(tile);
    Press(from);
    DragTo(from, FingerFor(Slot(6, 6), tile));
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    EXPECT_TRUE(tile.DragHandler().IsDragging());
    EXPECT_GT(tile.DragHandler().DragFrameCount(), 0);
    EXPECT_FALSE(view->CellSelectorOnTouch()->IsEnabled());
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::DragTarget);
    EXPECT_EQ(Slot(6, 6).Content()->SelectionAnimation()->SelectorInstance()->Renderer()->sortingOrder(), 4);

    // Over a filled cell nothing is marked, and the old mark goes.
    const auto [fx, fy] = FirstFilled();
    DragTo(FingerFor(Slot(6, 6), tile), FingerFor(Slot(fx, fy), tile), 3);
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::None);
    EXPECT_EQ(Slot(fx, fy).Highlights(), CellHighlightType::None);
    // Off the board the mark stays cleared.
    DragTo(FingerFor(Slot(fx, fy), tile), {540, 100}, 3);
    DragTo({540, 100}, FingerFor(Slot(5, 4), tile), 4);
    EXPECT_EQ(Slot(5, 4).Highlights(), CellHighlightType::DragTarget);

    Release(FingerFor(Slot(5, 4), tile));
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    EXPECT_TRUE(view->CellSelectorOnTouch()->IsEnabled());
    EXPECT_EQ(tile.CurrentSlot(), &Slot(5, 4));
    EXPECT_EQ(Slot(5, 4).Highlights(), CellHighlightType::None);
    // The release ended the drag; the selection did not move.
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);
}

TEST_F(TouchInputTest, ADragCancelsThePendingTapPlacement) {
    Tap(ScreenOf(Slot(4, 4)));
    const engine::Vector2 from = ScreenPointOf(Tile(0));
    Press(from);
    EXPECT_EQ(input->State<WaitInputState>()->PlaceLetter().SelectedLetter(), &Tile(0));
    DragTo(from, {from.x + 60, from.y + 300});
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    EXPECT_EQ(input->State<WaitInputState>()->PlaceLetter().SelectedLetter(), nullptr);
    Release({from.x + 60, from.y + 300});
    // Dropped off the board: back to the hand, and the selected cell is still free.
    EXPECT_EQ(Tile(0).CurrentSlot(), nullptr);
    EXPECT_TRUE(IsAnimating(Tile(0)));
    EXPECT_TRUE(Slot(4, 4).IsAvailable());
}

TEST_F(TouchInputTest, LockingDuringADragBlocksAtOnceAndTheUnlockWaitsAgain) {
    game::DraggableNumber& tile = Tile(3);
    const engine::Vector2 from = ScreenPointOf(tile);
    Press(from);
    DragTo(from, FingerFor(Slot(6, 6), tile));
    ASSERT_TRUE(input->IsIn<DragLetterInputState>());
    ASSERT_EQ(Slot(6, 6).Highlights(), CellHighlightType::DragTarget);

    match->InteractivityLocker().Lock(this);
    EXPECT_TRUE(input->IsIn<BlockInputState>());
    EXPECT_EQ(Slot(6, 6).Highlights(), CellHighlightType::None);
    EXPECT_FALSE(tile.Interactable());
    EXPECT_EQ(tile.EventListener().OnDragEvent.Count(), 0u);
    const int frames = tile.DragHandler().DragFrameCount();
    MoveTo(FingerFor(Slot(4, 4), tile));
    Release(FingerFor(Slot(4, 4), tile));
    EXPECT_EQ(tile.DragHandler().DragFrameCount(), frames);
    EXPECT_EQ(tile.CurrentSlot(), nullptr);
    // Taps on cells select nothing while blocked.
    Tap(ScreenOf(Slot(4, 4)));
    EXPECT_EQ(Selector().SelectedSlot(), nullptr);

    match->InteractivityLocker().Unlock(this);
    EXPECT_TRUE(input->IsIn<WaitInputState>());
    // The drag that was cut off sends its tile home, where it can be taken again.
    EXPECT_FALSE(tile.DragHandler().IsDragging());
    StepSeconds(0.7f);
    EXPECT_EQ(tile.transform()->parent(), tile.HandContainer());
    EXPECT_NEAR(tile.RectTransform()->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(tile.CanvasGroup()->blocksRaycasts());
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
    EXPECT_EQ(Tile(0).EventListener().OnPointerDownEvent.Count(), 0u);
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
