#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/Canvas.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberShadow.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStates.hpp"
#include "game/tests/BoardFixture.hpp"

namespace gametest {
namespace {

using game::DraggableNumber;
using game::HandReturnAnimationType;
using game::SortingElement;

class HandTileTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BuildBoard({.open = {{4, 4}, {5, 4}, {6, 6}}, .realTiles = true});
    }

    static float ScaleOf(const DraggableNumber& tile) { return tile.transform()->localScale().x; }
    static int CanvasOrder(const DraggableNumber& tile) { return tile.GetComponent<engine::Canvas>()->sortingOrder(); }
    static bool CatchesRays(const DraggableNumber& tile) { return tile.CanvasGroup()->blocksRaycasts(); }
    float CellWidthRatio(const game::NumberSlot& slot, const DraggableNumber& tile) const {
        return slot.UiCellTarget()->CenterTransform()->rect().width / tile.RectTransform()->rect().width;
    }
    engine::PointerEventData Pointer(engine::Vector2 at) const {
        engine::PointerEventData data;
        data.position = at;
        return data;
    }
};

TEST_F(HandTileTest, ADraggedTileFloatsAboveTheFingerAndDropsIntoTheCellUnderItself) {
    DraggableNumber& tile = Tile(1);
    const engine::Vector2 from = ScreenPointOf(tile);
    ASSERT_GT(LiftInPixels(tile), 10.0f);
    std::vector<bool> dragStatus;
    std::vector<float> offsets;
    const auto statusToken = tile.DragHandler().DragStatusChanged.Connect(
        [&](DraggableNumber& changed) { dragStatus.push_back(changed.DragHandler().IsDragging()); });
    const auto offsetToken = tile.OnDragOffsetCalculated.Connect([&](float offset) { offsets.push_back(offset); });
    Press(from);
    // The finger on (6, 6) holds the tile over the filled cell above it: nothing is marked there.
    DragTo(from, ScreenOf(Slot(6, 6)));
    ASSERT_TRUE(tile.DragHandler().IsDragging());
    EXPECT_TRUE(tile.DragHandler().StartedDraggingFromDeck());
    ASSERT_FALSE(offsets.empty());
    EXPECT_FLOAT_EQ(offsets.back(), 100.0f);
    EXPECT_NEAR(ScreenPointOf(tile).y, ScreenOf(Slot(6, 6)).y + LiftInPixels(tile), 0.5f);
    EXPECT_EQ(Slot(6, 6).Highlights(), game::CellHighlightType::None);
    // A little lower, the tile itself is over (6, 6).
    DragTo(ScreenOf(Slot(6, 6)), FingerFor(Slot(6, 6), tile), 3);
    EXPECT_EQ(Slot(6, 6).Highlights(), game::CellHighlightType::DragTarget);
    EXPECT_EQ(CanvasOrder(tile), 21);
    EXPECT_FALSE(CatchesRays(tile));
    Release(FingerFor(Slot(6, 6), tile));
    EXPECT_EQ(tile.CurrentSlot(), &Slot(6, 6));
    EXPECT_EQ(Slot(6, 6).CurrentNumber(), &tile);
    EXPECT_FALSE(tile.DragHandler().IsDragging());
    EXPECT_FALSE(tile.DragHandler().StartedDraggingFromDeck());
    EXPECT_EQ(dragStatus, (std::vector<bool>{true, false}));
    EXPECT_TRUE(input->IsIn<game::WaitInputState>());
}

// Only a free cell takes a dropped tile; anywhere else it flies home.
TEST_F(HandTileTest, ADropWithNoFreeCellUnderTheTileSendsItHome) {
    Tile(4).PlaceInSlot(Slot(5, 4), false);
    Slot(6, 6).SetIsEnabled(false);
    const auto [fx, fy] = FirstFilled();
    struct Case {
        const char* where;
        std::function<engine::Vector2(const DraggableNumber&)> finger;
    };
    const Case cases[] = {
        {"a filled cell", [&](const DraggableNumber& t) { return FingerFor(Slot(fx, fy), t); }},
        {"a cell holding a tile", [&](const DraggableNumber& t) { return FingerFor(Slot(5, 4), t); }},
        {"a disabled cell", [&](const DraggableNumber& t) { return FingerFor(Slot(6, 6), t); }},
        {"off the board",
         [](const DraggableNumber&) {
             return engine::Vector2{540, 120};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        DraggableNumber& tile = Tile(0);
        const engine::Vector2 from = ScreenPointOf(tile);
        Press(from);
        DragTo(from, c.finger(tile));
        Release(c.finger(tile));
        EXPECT_EQ(tile.CurrentSlot(), nullptr);
        EXPECT_EQ(tile.Sorting(), SortingElement::ActiveDraggableNumber) << "flying home";
        StepSeconds(0.7f);
        EXPECT_NEAR(tile.RectTransform()->anchoredPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(tile.RectTransform()->anchoredPosition().y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(Slot(5, 4).CurrentNumber(), &Tile(4));
}

// A release with no drag frame within half a second is a tap: the tile flies home even over a
// free cell. A drag frame, or a longer hold, drops it.
TEST_F(HandTileTest, TheQuickReleaseRuleSendsATapHome) {
    struct Case {
        float heldSeconds;
        int dragFrames;
        bool lands;
    };
    const Case cases[] = {{0.2f, 0, false}, {0.5f, 0, false}, {0.6f, 0, true}, {0.2f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldSeconds << " s, " << c.dragFrames << " drag frames");
        DraggableNumber& tile = Tile(0);
        tile.ReturnToHandContainer(HandReturnAnimationType::Immediate);
        StepSeconds(0.7f);
        engine::PointerEventData finger = Pointer(FingerFor(Slot(4, 4), tile));
        tile.DragHandler().StartDrag(finger);
        Step();  // following is not a drag frame
        for (int i = 0; i < c.dragFrames; ++i) tile.DragHandler().HandleDrag(finger);
        clock->Advance(c.heldSeconds);
        tile.DragHandler().HandleEndDrag();
        EXPECT_EQ(tile.CurrentSlot() == &Slot(4, 4), c.lands);
        EXPECT_FALSE(tile.DragHandler().IsDragging());
        EXPECT_TRUE(CatchesRays(tile) || tile.DragHandler().IsDragLocked());
    }
}

TEST_F(HandTileTest, LiftingATileFromACellFreesTheCellWhenTheDragStarts) {
    DraggableNumber& tile = Tile(2);
    tile.PlaceInSlot(Slot(5, 4), false);
    StepSeconds(0.3f);
    int changes = 0;
    const auto token = tile.SlotChangedEvent.Connect([&](DraggableNumber&) { ++changes; });
    const engine::Vector2 from = ScreenPointOf(tile);
    Press(from);
    DragTo(from, {from.x + 20, from.y - 150}, 3);
    ASSERT_TRUE(tile.DragHandler().IsDragging());
    EXPECT_FALSE(tile.DragHandler().StartedDraggingFromDeck());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tile.CurrentSlot(), nullptr);
    EXPECT_TRUE(Slot(5, 4).IsAvailable());
    // Lifted out of the cell, the tile belongs to its hand place again.
    EXPECT_EQ(tile.transform()->parent(), tile.HandContainer());
    Release({from.x + 20, from.y - 150});
}

TEST_F(HandTileTest, LandingGlidesInThreeTenthsAndScalesToTheCellInTwoTenths) {
    DraggableNumber& tile = Tile(3);
    const engine::Vector3 start = tile.WorldPosition();
    tile.PlaceInSlot(Slot(4, 4), true);
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), &tile);
    EXPECT_TRUE(tile.DragHandler().IsDragLocked());
    const float ratio = CellWidthRatio(Slot(4, 4), tile);
    ASSERT_LT(ratio, 0.9f);
    const engine::Vector3 cell = Slot(4, 4).UiCellTarget()->CenterTransform()->position();

    StepSeconds(0.1f);
    EXPECT_LT(ScaleOf(tile), 1.0f);
    EXPECT_GT(ScaleOf(tile), ratio);
    StepSeconds(0.12f);
    EXPECT_NEAR(ScaleOf(tile), ratio, 1e-4f);
    // Still on its way.
    EXPECT_GT(std::abs(tile.WorldPosition().y - cell.y), 1e-3f);
    EXPECT_LT(std::abs(tile.WorldPosition().y - cell.y), std::abs(start.y - cell.y));
    EXPECT_TRUE(tile.DragHandler().IsDragLocked());
    StepSeconds(0.1f);
    EXPECT_NEAR(tile.WorldPosition().x, cell.x, 1e-3f);
    EXPECT_NEAR(tile.WorldPosition().y, cell.y, 1e-3f);
    EXPECT_EQ(tile.transform()->parent(), Slot(4, 4).UiCellTarget()->CenterTransform());
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    EXPECT_TRUE(CatchesRays(tile));
    EXPECT_FLOAT_EQ(tile.EventListener().Scale().x, 1.0f);
}

TEST_F(HandTileTest, APlacementWithoutAnimationSnapsButStillScalesOverTwoTenths) {
    DraggableNumber& tile = Tile(0);
    tile.PlaceInSlot(Slot(6, 6), false);
    const engine::Vector3 cell = Slot(6, 6).UiCellTarget()->CenterTransform()->position();
    EXPECT_EQ(tile.transform()->parent(), Slot(6, 6).UiCellTarget()->CenterTransform());
    EXPECT_NEAR(tile.WorldPosition().x, cell.x, 1e-4f);
    EXPECT_NEAR(tile.WorldPosition().y, cell.y, 1e-4f);
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    StepSeconds(0.1f);
    EXPECT_GT(ScaleOf(tile), CellWidthRatio(Slot(6, 6), tile) + 0.01f);
    StepSeconds(0.12f);
    EXPECT_NEAR(ScaleOf(tile), CellWidthRatio(Slot(6, 6), tile), 1e-4f);
}

TEST_F(HandTileTest, FlyingHomeEndsAfterSixtyFourHundredths) {
    DraggableNumber& tile = Tile(4);
    tile.PlaceInSlot(Slot(6, 6), false);
    StepSeconds(0.3f);
    tile.ReturnToHandContainer(HandReturnAnimationType::Fly);
    EXPECT_EQ(Slot(6, 6).CurrentNumber(), nullptr);
    EXPECT_EQ(tile.transform()->parent(), tile.HandContainer());
    EXPECT_EQ(CanvasOrder(tile), 21);
    EXPECT_FLOAT_EQ(tile.EventListener().Scale().x, DraggableNumber::HandTouchAreaScale);
    const engine::Vector2 away = tile.RectTransform()->anchoredPosition();
    ASSERT_GT(std::abs(away.x), 1.0f);

    // The rise comes first; the slide sideways starts 0.07 s later and ends the flight.
    StepSeconds(0.6f);
    EXPECT_NEAR(tile.RectTransform()->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_GT(std::abs(tile.RectTransform()->anchoredPosition().x), 1e-3f);
    EXPECT_TRUE(tile.DragHandler().IsDragLocked());
    EXPECT_EQ(CanvasOrder(tile), 21);
    StepSeconds(0.05f);
    EXPECT_NEAR(tile.RectTransform()->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    EXPECT_EQ(CanvasOrder(tile), 20);
    EXPECT_FLOAT_EQ(ScaleOf(tile), 1.0f);
}

TEST_F(HandTileTest, TheTouchAreaIsLargerInTheHandThanOnACell) {
    DraggableNumber& tile = Tile(1);
    const float half = tile.RectTransform()->rect().width / 2;

    // Just above the tile's own edge, inside the enlarged touch area.
    const engine::Vector3 edge = tile.transform()->TransformPoint({0, half * 1.2f, 0});
    const engine::Vector3 screen = camera->WorldToScreenPoint(edge);
    EXPECT_EQ(events->RaycastTop({screen.x, screen.y}).gameObject, tile.EventListener().gameObject());
    EXPECT_FLOAT_EQ(tile.EventListener().transform()->localScale().x, 1.44f);

    tile.PlaceInSlot(Slot(4, 4), false);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(tile.EventListener().transform()->localScale().x, 1.0f);
    const engine::Vector3 onCell = tile.transform()->TransformPoint({0, half * 1.2f, 0});
    const engine::Vector3 onCellScreen = camera->WorldToScreenPoint(onCell);
    EXPECT_NE(events->RaycastTop({onCellScreen.x, onCellScreen.y}).gameObject, tile.EventListener().gameObject());
}

TEST_F(HandTileTest, ANonInteractableTileDimsInTheHandButNotOnACell) {
    DraggableNumber& inHand = Tile(0);
    DraggableNumber& onCell = Tile(1);
    onCell.PlaceInSlot(Slot(5, 4), false);
    StepSeconds(0.4f);
    inHand.SetInteractable(false);
    onCell.SetInteractable(false);
    EXPECT_FLOAT_EQ(inHand.CurrentAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(onCell.CurrentAlpha(), 1.0f);
    StepSeconds(0.15f);
    EXPECT_GT(inHand.CanvasGroup()->alpha(), 0.5f);
    EXPECT_LT(inHand.CanvasGroup()->alpha(), 1.0f);
    StepSeconds(0.17f);
    EXPECT_FLOAT_EQ(inHand.CanvasGroup()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(onCell.CanvasGroup()->alpha(), 1.0f);
    // Drags do not move it and drops do nothing while it is not interactable.
    engine::PointerEventData finger = Pointer(FingerFor(Slot(4, 4), inHand));
    inHand.DragHandler().HandleDrag(finger);
    EXPECT_EQ(inHand.DragHandler().DragFrameCount(), 0);
}

TEST_F(HandTileTest, TheTutorialLayerWinsEverySortingChange) {
    DraggableNumber& tile = Tile(2);
    tile.SetIsTutorialLayerOn(true);
    EXPECT_EQ(CanvasOrder(tile), 103);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    engine::PointerEventData finger = Pointer(ScreenPointOf(tile));
    const Step steps[] = {
        {"drag start", [&] { tile.DragHandler().StartDrag(finger); }},
        {"flight home", [&] { tile.ReturnToHandContainer(HandReturnAnimationType::Fly); }},
        {"end of the flight", [&] { StepSeconds(0.7f); }},
        {"a sorting asked for", [&] { tile.SetSorting(SortingElement::PlacedInFieldDraggableNumber); }},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(tile.Sorting(), SortingElement::TutorialDraggableLetter) << step.what;
        EXPECT_EQ(CanvasOrder(tile), 103) << step.what;
    }
    tile.SetIsTutorialLayerOn(false);
    EXPECT_EQ(tile.Sorting(), SortingElement::PlacedInFieldDraggableNumber);
    EXPECT_EQ(CanvasOrder(tile), 14);
}

TEST_F(HandTileTest, HideClearsEveryDragLock) {
    DraggableNumber& tile = Tile(3);
    const int requester = 0;
    tile.DragHandler().DisableDrag(&requester);
    tile.PlaceInSlot(Slot(4, 4), true);
    ASSERT_FALSE(CatchesRays(tile));
    tile.Hide();
    EXPECT_FALSE(tile.IsShown());
    EXPECT_FALSE(tile.gameObject()->activeSelf());
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    tile.Appear();
    EXPECT_TRUE(tile.IsShown());
    EXPECT_TRUE(CatchesRays(tile));
}

TEST_F(HandTileTest, AnUnknownReturnTypeIsAnOutOfRangeErrorNamingIt) {
    DraggableNumber& tile = Tile(0);
    tile.PlaceInSlot(Slot(4, 4), false);
    try {
        tile.ReturnToHandContainer(static_cast<HandReturnAnimationType>(7));
        FAIL() << "no error";
    } catch (const base::ArgumentOutOfRangeException& error) { EXPECT_EQ(error.ParamName(), "animationType"); }
    // Nothing moved.
    EXPECT_EQ(tile.CurrentSlot(), &Slot(4, 4));
}

TEST_F(HandTileTest, AFadeHomeLeavesTheTileTransparentUntilItsLookIsNextApplied) {
    DraggableNumber& tile = Tile(1);
    tile.PlaceInSlot(Slot(4, 4), false);
    StepSeconds(0.3f);
    tile.ReturnToHandContainer(HandReturnAnimationType::Fade);
    EXPECT_EQ(Slot(4, 4).CurrentNumber(), nullptr);
    EXPECT_TRUE(tile.DragHandler().IsDragLocked());
    StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(tile.CanvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(tile.transform()->parent(), tile.HandContainer());
    EXPECT_NEAR(tile.RectTransform()->anchoredPosition().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ScaleOf(tile), 1.0f);
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    tile.SetInteractable(true);
    StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(tile.CanvasGroup()->alpha(), 1.0f);
}

// A look change during the fade home must not strand the tile on the board, locked.
TEST_F(HandTileTest, ALookChangeDuringAFadeHomeStillFinishesTheReturn) {
    DraggableNumber& tile = Tile(1);
    tile.PlaceInSlot(Slot(4, 4), false);
    StepSeconds(0.3f);
    tile.ReturnToHandContainer(HandReturnAnimationType::Fade);
    StepSeconds(0.1f);
    tile.SetInteractable(true);
    EXPECT_EQ(tile.transform()->parent(), tile.HandContainer());
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
    StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(tile.CanvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(CatchesRays(tile));
}

TEST_F(HandTileTest, TheShadowShowsInTheHandAndFadesOnACell) {
    DraggableNumber& tile = Tile(2);
    auto* shadow = tile.GetComponent<game::DraggableNumberShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->ShadowImage()->color().a, 1.0f);
    tile.PlaceInSlot(Slot(6, 6), false);
    StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(shadow->ShadowImage()->color().a, 0.0f);
    tile.ReturnToHandContainer(HandReturnAnimationType::Immediate);
    StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(shadow->ShadowImage()->color().a, 1.0f);
}

TEST_F(HandTileTest, TheLabelShowsTheNumber) {
    DraggableNumber& tile = Tile(4);
    EXPECT_EQ(tile.LetterText()->text(), "5");
    tile.SetLetter(9, false);
    EXPECT_EQ(tile.Letter(), 9);
    EXPECT_EQ(tile.LetterText()->text(), "5");
    tile.SetLetter(9, true);
    EXPECT_EQ(tile.LetterText()->text(), "9");
}

TEST_F(HandTileTest, AFlightStartedDuringTheScaleToACellEndsAtFullSize) {
    DraggableNumber& tile = Tile(0);
    tile.PlaceInSlot(Slot(6, 6), true);
    StepSeconds(0.1f);
    tile.ReturnToHandContainer(HandReturnAnimationType::Fly);
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(ScaleOf(tile), 1.0f);
    EXPECT_EQ(tile.CurrentSlot(), nullptr);
    EXPECT_EQ(Slot(6, 6).CurrentNumber(), nullptr);
    // The glide's own completion still ran: every lock it took is back.
    EXPECT_FALSE(tile.DragHandler().IsDragLocked());
}

TEST_F(HandTileTest, AppearingFadesInAndGrowsPastFullSizeBeforeSettling) {
    DraggableNumber& tile = Tile(2);
    tile.Animations()->Appear(1);
    Step();
    EXPECT_LT(tile.CanvasGroup()->alpha(), 0.2f);
    EXPECT_LT(ScaleOf(tile), 0.3f);
    float largest = 0;
    for (int frame = 0; frame < 27; ++frame) {
        Step();
        largest = std::max(largest, ScaleOf(tile));
    }
    EXPECT_GT(largest, 1.02f) << "the overshoot ease";
    EXPECT_FLOAT_EQ(tile.CanvasGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(tile), 1.0f);
}

}  // namespace
}  // namespace gametest
