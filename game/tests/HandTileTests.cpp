/*
 * Drags a real hand tile with the pointer and checks that the place of the floating tile, not of
 * the finger, decides which cell is marked and filled. The fixture turns tiles and slots into
 * screen points, and FingerFor works back from a slot to the finger position that brings the tile
 * over it. The test then presses, drags and releases in that order, each move starting where the
 * last one ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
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
        // Comes after the base SetUp and opens just three cells, so the cell above (6, 6) is
        // filled and cannot be a drop target.
        BuildBoard({.open = {{4, 4}, {5, 4}, {6, 6}}, .realTiles = true});
    }

    DraggableNumber& Tile(std::size_t i) const { return *handTiles[i]; }
    engine::Vector2 ScreenPointOf(const DraggableNumber& tile) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(tile.WorldPosition());
        return {p.x, p.y};
    }
    // Screen pixels of the tile's 100-unit lift above the finger.
    float LiftInPixels(const DraggableNumber& tile) const {
        // Measures two points 100 units apart in the container's own space, so canvas scale and
        // camera are both taken in. At half a pixel per unit the lift is 50 pixels.
        const engine::Transform* place = tile.HandContainer();
        const engine::Vector3 a = camera->WorldToScreenPoint(place->TransformPoint({0, 0, 0}));
        const engine::Vector3 b = camera->WorldToScreenPoint(place->TransformPoint({0, 100, 0}));
        return b.y - a.y;
    }
    // Where the finger goes so that the tile floats over `slot`.
    engine::Vector2 FingerFor(const game::NumberSlot& slot, const DraggableNumber& tile) const {
        const engine::Vector2 p = ScreenOf(slot);
        // Takes the lift off again: for a slot at y 300 and a lift of 50 the finger goes to 250,
        // and the tile floats at 300.
        return {p.x, p.y - LiftInPixels(tile)};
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
    // With hardly any lift, finger and tile would be over the same cell and the rest could not
    // tell them apart.
    ASSERT_GT(LiftInPixels(tile), 10.0f);
    Press(from);
    // The finger on (6, 6) holds the tile over the filled cell above it: nothing is marked there.
    DragTo(from, ScreenOf(Slot(6, 6)));
    ASSERT_TRUE(tile.DragHandler().IsDragging());
    EXPECT_NEAR(ScreenPointOf(tile).y, ScreenOf(Slot(6, 6)).y + LiftInPixels(tile), 0.5f);
    EXPECT_EQ(Slot(6, 6).Highlights(), game::CellHighlightType::None);
    // A little lower, the tile itself is over (6, 6).
    DragTo(ScreenOf(Slot(6, 6)), FingerFor(Slot(6, 6), tile), 3);
    EXPECT_EQ(Slot(6, 6).Highlights(), game::CellHighlightType::DragTarget);
    // Read before the release, while the tile is still being dragged.
    EXPECT_EQ(CanvasOrder(tile), 21);
    EXPECT_FALSE(CatchesRays(tile));
    // Releases at the point where the drag ended, so the drop happens in the cell just marked.
    Release(FingerFor(Slot(6, 6), tile));
    // Tile and slot each keep a link to the other, and both have to be set by the drop.
    EXPECT_EQ(tile.CurrentSlot(), &Slot(6, 6));
    EXPECT_EQ(Slot(6, 6).CurrentNumber(), &tile);
    EXPECT_FALSE(tile.DragHandler().IsDragging());
    EXPECT_TRUE(input->IsIn<game::WaitInputState>());
}

}  // namespace
}  // namespace gametest
