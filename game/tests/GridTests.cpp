/*
 * Pins down the match's grid model without building a board view: how a position packs into 16
 * bits, how cells are grouped into lines, columns and sectors, and what copies, moves and bad
 * input do. Grids come either from level arrays or from GridWithOpenCells(), which leaves just the
 * listed cells unfilled. The cached lists point at the grid's own cells, and several tests rest on
 * that: a fill made through Item() has to show in lists fetched earlier. The last two tests cover
 * the side swap and shared constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/tests/MatchFixture.hpp"

namespace {

using game::GameGrid;
using game::GridPosition;
using gametest::At;
using gametest::GridWithOpenCells;

// The packed value is y * 256 + x, so column 2, row 7 gives 7 * 256 + 2 = 0x0702.
TEST(GridPosition, EncodesTheColumnInTheLowByteAndTheRowInTheHighByte) {
    EXPECT_EQ(GridPosition(2, 7).Encoded(), 0x0702);
    EXPECT_EQ(game::EncodedPositionHelper::Encode(2, 7), 0x0702);

    const GridPosition decoded(static_cast<std::uint16_t>(0x0702));
    EXPECT_EQ(decoded.X(), 2);
    EXPECT_EQ(decoded.Y(), 7);
    // The low byte 5 comes out first as the column, the high byte 8 second as the row.
    const auto [x, y] = game::EncodedPositionHelper::Decode(0x0805);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 8);

    GridPosition position(2, 7);
    // Each setter replaces its own byte and keeps the other: 0x0702 becomes 0x0704, then 0x0104.
    position.SetX(4);
    EXPECT_EQ(position.Encoded(), 0x0704);
    position.SetY(1);
    EXPECT_EQ(position.Encoded(), 0x0104);
    position.SetEncoded(0x0203);
    EXPECT_EQ(position, GridPosition(3, 2));
}

// 0x0000 is the real cell (0, 0), so zero cannot mean "no move". 0xFFFF can, because 255 is no
// column or row of the 9 x 9 grid.
TEST(GridPosition, TheEmptyMoveIsTheInvalidPositionAndNeverACell) {
    EXPECT_EQ(GridPosition::Invalid.Encoded(), 0xFFFF);
    EXPECT_EQ(GridPosition::Invalid.X(), 255);
    EXPECT_EQ(GridPosition::Invalid.Y(), 255);
    EXPECT_TRUE(game::EncodedPositionHelper::IsEmptyMove(0xFFFF));
    EXPECT_FALSE(game::EncodedPositionHelper::IsEmptyMove(0x0000));
    // The helper and GridPosition each have their own constant for this, and the two must stay
    // equal.
    EXPECT_EQ(game::EncodedPositionHelper::EncodedEmptyMove, GridPosition::Invalid.Encoded());

    GameGrid grid = GridWithOpenCells({});
    EXPECT_THROW(grid.Item(GridPosition::Invalid), base::IndexOutOfRangeException);
}

TEST(GridPosition, EqualityAndHashFollowTheEncodedValue) {
    // Both entries encode to 0x0201, one built from coordinates and one from the packed value, so
    // the set keeps a single element.
    std::unordered_set<GridPosition> positions{GridPosition(1, 2), GridPosition(static_cast<std::uint16_t>(0x0201))};
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_NE(GridPosition(1, 2), GridPosition(2, 1));
    EXPECT_EQ(std::hash<GridPosition>{}(GridPosition(1, 2)), 0x0201u);
}

// Covers the static and the member form: a 3-4-5 triangle, one diagonal step, and zero for the
// same cell.
TEST(GridPosition, DistanceIsStraightLineInCells) {
    EXPECT_FLOAT_EQ(GridPosition::Distance(GridPosition(0, 0), GridPosition(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(GridPosition(8, 1).Distance(GridPosition(7, 0)), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(GridPosition(4, 4).Distance(GridPosition(4, 4)), 0.0f);
}

// A cell starts filled only if its revealed number equals its target. At index 10 both are 10 % 9
// + 1 = 2. At index 9 the revealed 5 differs from the target 1, so the cell stays open although it
// keeps the 5.
TEST(GameGrid, BuildsCellsFromTheLevelArraysIndexedColumnPlusNineTimesRow) {
    std::vector<std::uint8_t> revealed(81, 0);
    std::vector<std::uint8_t> target(81, 1);
    for (int i = 0; i < 81; ++i) target[i] = static_cast<std::uint8_t>(i % 9 + 1);
    revealed[10] = target[10];  // column 1, row 1: shown and correct
    revealed[9] = 5;            // column 0, row 1: shown but another number
    const GameGrid grid(game::Constants::Game::CellsCount, game::Constants::Game::SectorSize, revealed, target);

    EXPECT_EQ(grid.Width(), 9);
    EXPECT_EQ(grid.Height(), 9);
    EXPECT_EQ(grid.Item(1, 1).CorrectNumber(), target[10]);
    EXPECT_TRUE(grid.Item(1, 1).IsFilled());
    EXPECT_EQ(grid.Item(0, 1).RevealedByDefaultValue(), 5);
    EXPECT_EQ(grid.Item(0, 1).CorrectNumber(), target[9]);
    EXPECT_FALSE(grid.Item(0, 1).IsFilled());
    EXPECT_TRUE(grid.Item(0, 1).IsNotFilled());
    EXPECT_EQ(grid.Item(7, 4).Position(), GridPosition(7, 4));
    // Only index 10 matches: the zeros elsewhere equal no target from 1 to 9, which leaves 81 - 1
    // = 80 cells open.
    EXPECT_EQ(grid.OpenedCellsLeft(), 80);
    EXPECT_FALSE(grid.IsGameCompleted());
}

// Iteration runs down each column, unlike the level arrays, which run along each row. Index 9 is
// therefore (1, 0) here but (0, 1) in an array, so the two must not be walked with one shared
// index.
TEST(GameGrid, EnumeratesColumnByColumn) {
    const GameGrid grid = GridWithOpenCells({});
    std::vector<GridPosition> order;
    for (const game::GridCell& cell : grid) order.push_back(cell.Position());
    ASSERT_EQ(order.size(), 81u);
    EXPECT_EQ(order[0], At(0, 0));
    EXPECT_EQ(order[1], At(0, 1));
    EXPECT_EQ(order[8], At(0, 8));
    EXPECT_EQ(order[9], At(1, 0));
    EXPECT_EQ(order[80], At(8, 8));
}

// The sector is x / 3 + 3 * (y / 3) and the place within it x % 3 + 3 * (y % 3), in whole numbers.
// For (7, 4) that is 2 + 3 = 5 and 1 + 3 = 4.
TEST(GameGrid, SectorAndInSectorIndexes) {
    const GameGrid grid = GridWithOpenCells({});
    EXPECT_EQ(grid.GetSectorIndex(7, 4), 5);
    EXPECT_EQ(grid.GetSectorIndex(At(7, 4)), 5);
    EXPECT_EQ(grid.GetCellIndexInSector(7, 4), 4);
    EXPECT_EQ(grid.GetSectorIndex(0, 0), 0);
    EXPECT_EQ(grid.GetSectorIndex(8, 8), 8);
    EXPECT_EQ(grid.GetSectorIndex(3, 0), 1);
    EXPECT_EQ(grid.GetSectorIndex(0, 3), 3);
    EXPECT_EQ(grid.GetCellIndexInSector(5, 8), 8);
    EXPECT_EQ(grid.GetCellIndexInSector(6, 3), 0);
    EXPECT_EQ(grid.SectorsPerRow(), 3);
}

TEST(GameGrid, SectorFiveCoversColumnsSixToEightAndRowsThreeToFiveRowByRow) {
    const GameGrid grid = GridWithOpenCells({});
    const game::CellList& sector = grid.Cache().CachedSectors()[5];
    ASSERT_EQ(sector.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        // Sector 5 begins at (6, 3). For k = 5 the cell is (6 + 2, 3 + 1) = (8, 4), and
        // GetCellIndexInSector() must lead back to 5.
        EXPECT_EQ(sector[k]->Position(), At(6 + k % 3, 3 + k / 3)) << k;
        EXPECT_EQ(grid.GetCellIndexInSector(sector[k]->Position().X(), sector[k]->Position().Y()), k);
    }
    // Comparing addresses shows that GetSector() hands out the cached list itself, not a copy.
    EXPECT_EQ(&grid.GetSector(7, 4), &sector);
    EXPECT_EQ(&grid.GetSector(At(8, 3)), &sector);
}

// The single open cell (4, 2) lies in the line, the column and the sector checked, so one fill
// completes all three and the game.
TEST(GameGrid, LinesAndColumnsRunFromTheirFirstCellAndShareTheGridsCells) {
    GameGrid grid = GridWithOpenCells({{4, 2}});
    const game::CellList& line = grid.GetLine(2);
    const game::CellList& column = grid.GetColumn(At(4, 7));
    ASSERT_EQ(line.size(), 9u);
    ASSERT_EQ(column.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(line[i]->Position(), At(i, 2));
        EXPECT_EQ(column[i]->Position(), At(4, i));
    }
    EXPECT_EQ(&grid.GetLine(At(0, 2)), &line);

    // The lists hold the grid's own cells, so filling through the grid shows in every list.
    EXPECT_FALSE(game::CombinationsCache::AreAllFilled(line));
    grid.Item(4, 2).SetIsFilled(true);
    EXPECT_TRUE(game::CombinationsCache::AreAllFilled(line));
    EXPECT_TRUE(game::CombinationsCache::AreAllFilled(column));
    EXPECT_TRUE(game::CombinationsCache::AreAllFilled(grid.GetSector(4, 2)));
    EXPECT_TRUE(grid.IsGameCompleted());
}

// A copy's lists must point at the copy's cells. Were they still aimed at the source, the fill of
// (0, 0) would appear in the wrong grid.
TEST(GameGrid, ACopyHasItsOwnCellsAndLists) {
    GameGrid source = GridWithOpenCells({{0, 0}, {5, 5}});
    GameGrid copy = source.CreateCopy();

    copy.Item(0, 0).SetIsFilled(true);
    EXPECT_FALSE(source.Item(0, 0).IsFilled());
    EXPECT_TRUE(game::CombinationsCache::AreAllFilled(copy.GetLine(0)));
    EXPECT_FALSE(game::CombinationsCache::AreAllFilled(source.GetLine(0)));

    source.Item(5, 5).SetIsFilled(true);
    EXPECT_FALSE(copy.Item(5, 5).IsFilled());
    // Each grid has filled a different one of the two open cells, so one is left in both.
    EXPECT_EQ(source.OpenedCellsLeft(), 1);
    EXPECT_EQ(copy.OpenedCellsLeft(), 1);

    // The copy keeps the source's current filled flags and values.
    const GameGrid second(source);
    EXPECT_TRUE(second.Item(5, 5).IsFilled());
    // The revealed value is still 0 while the cell is filled, so the flag has to be copied;
    // working it out again from revealed and target would reopen the cell.
    EXPECT_EQ(second.Item(5, 5).RevealedByDefaultValue(), 0);
    EXPECT_EQ(second.Item(5, 5).CorrectNumber(), source.Item(5, 5).CorrectNumber());

    // A moved grid keeps working lists.
    GameGrid moved = std::move(copy);
    // (0, 0) was filled before the move, which makes (5, 5) the last open cell.
    moved.Item(5, 5).SetIsFilled(true);
    EXPECT_TRUE(game::CombinationsCache::AreAllFilled(moved.GetSector(5, 5)));
    EXPECT_TRUE(moved.IsGameCompleted());
}

// Column and row need separate checks: in a flat index of 81 cells, either (9, 0) or (0, 9) would
// land on index 9, a real cell.
TEST(GameGrid, PositionsOutsideTheGridAreIndexErrors) {
    GameGrid grid = GridWithOpenCells({});
    EXPECT_THROW(grid.Item(9, 0), base::IndexOutOfRangeException);
    EXPECT_THROW(grid.Item(0, 9), base::IndexOutOfRangeException);
    EXPECT_THROW(grid.Item(-1, 0), base::IndexOutOfRangeException);
    EXPECT_THROW(grid.GetLine(9), base::IndexOutOfRangeException);
    EXPECT_THROW(grid.GetColumn(-1), base::IndexOutOfRangeException);
    EXPECT_THROW(grid.GetSector(At(9, 9)), base::IndexOutOfRangeException);
}

TEST(GameGrid, RejectsGeometryAndLevelsThatDoNotFit) {
    const std::vector<std::uint8_t> cells81(81, 1);
    const std::vector<std::uint8_t> cells80(80, 1);
    using V = game::Vector2Int;
    // Both arrays must hold width * height entries; here each in turn is one short.
    EXPECT_THROW(GameGrid(V{9, 9}, V{3, 3}, cells80, cells81), base::ArgumentException);
    EXPECT_THROW(GameGrid(V{9, 9}, V{3, 3}, cells81, cells80), base::ArgumentException);
    // Sectors must divide the grid evenly, and 9 % 2 is 1. The zero size on the next line has to
    // be refused before anything is divided by it.
    EXPECT_THROW(GameGrid(V{9, 9}, V{2, 3}, cells81, cells81), base::ArgumentException);
    EXPECT_THROW(GameGrid(V{9, 9}, V{0, 3}, cells81, cells81), base::ArgumentException);
    // Empty arrays do match a grid of no cells, so it is the zero width itself that is refused.
    EXPECT_THROW(GameGrid(V{0, 9}, V{3, 3}, {}, {}), base::ArgumentException);
    // Array sizes and sectors fit here, yet 256 columns are refused. Their last column, 255, would
    // be the X of GridPosition::Invalid.
    EXPECT_THROW(GameGrid(V{256, 1}, V{1, 1}, std::vector<std::uint8_t>(256, 1), std::vector<std::uint8_t>(256, 1)),
                 base::ArgumentException);
    // Any whole number of sectors works.
    const GameGrid small(V{4, 2}, V{2, 1}, std::vector<std::uint8_t>(8, 0), std::vector<std::uint8_t>(8, 1));
    EXPECT_EQ(small.Cache().CachedSectors().size(), 4u);
    // Two sectors per row, each 2 x 1, so (3, 1) lies in 3 / 2 + 2 * 1 = 3.
    EXPECT_EQ(small.GetSectorIndex(3, 1), 3);
    EXPECT_EQ(small.OpenedCellsLeft(), 8);
}

TEST(PlayerType, GetOppositeSwapsTheSidesAndRejectsOtherValues) {
    EXPECT_EQ(game::PlayerTypeExtensions::GetOpposite(game::PlayerType::User), game::PlayerType::Opponent);
    EXPECT_EQ(game::PlayerTypeExtensions::GetOpposite(game::PlayerType::Opponent), game::PlayerType::User);
    // EXPECT_THROW would not give access to the message, hence the try block. FAIL() leaves the
    // test by returning, so the catch does not see it.
    try {
        game::PlayerTypeExtensions::GetOpposite(static_cast<game::PlayerType>(2));
        FAIL() << "no error";
    } catch (const base::ArgumentException& error) { EXPECT_EQ(error.Message(), "Unknown PlayerType"); }
}

// Two constants carry the same key, so changing one without the other fails here.
TEST(Constants, NameTheSameRemoteKeyTwiceAndDistinctResultScreens) {
    using namespace game::Constants;
    EXPECT_EQ(ExtendedParams::GsInterDelay, ConfigKeys::GameProgressInterDelayKey);
    EXPECT_EQ(ExtendedParams::GsInterDelay, "gsinter_delay");
    EXPECT_EQ(ScreenId::WinScreen, "win_screen");
    EXPECT_EQ(ScreenId::LoseScreen, "lose_screen");
    EXPECT_EQ(ScreenId::TieScreen, "tie_screen");
}

}  // namespace
