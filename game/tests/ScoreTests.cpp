/*
 * Checks the scoring rules from single tiles up to match results. Most tests open chosen cells of
 * one known solution, lay correct or wrong tiles on them and compare the points for each tile. The
 * deck bonus is then judged on those results, the controller on its running scores, and the
 * calculator on how it uses its strategy and restores the grid. The order of tiles within a move
 * matters throughout, since each tile is scored on the grid as the earlier ones left it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/Game/Balance/RulesConfig.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Score/ConstantCorrectScoreStrategy.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"
#include "game/Game/Score/ScoreCalculator.hpp"
#include "game/Game/Score/ScoreController.hpp"
#include "game/tests/MatchFixture.hpp"

namespace {

using game::GridPosition;
using game::LetterMove;
using game::MatchRules;
using game::MoveResult;
using game::MoveResultExtensions;
using game::PlayerType;
using gametest::At;
using gametest::Cell;
using gametest::FakeMatch;
using gametest::GridWithOpenCells;
using gametest::SolutionAt;

// The correct tile for a cell of the solution, from a hand slot.
LetterMove Correct(int column, int row, int slot = 0) {
    return gametest::Tile(SolutionAt(column, row), slot, column, row);
}
// Takes the digit after the right one and wraps at the end: 4 becomes 5, and 9 becomes 9 % 9 + 1 =
// 1. The result stays within 1 to 9 and always differs from the solution.
LetterMove Wrong(int column, int row, int slot = 0) {
    return gametest::Tile(static_cast<std::uint8_t>(SolutionAt(column, row) % 9 + 1), slot, column, row);
}

// Opens 27 cells, so a few tiles in row 0 complete no row, column or sector. Each correct one is
// then worth exactly 1 point, which keeps the sums in the tests below simple.
std::set<Cell> RowsZeroToTwo() {
    std::set<Cell> cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) cells.emplace(column, row);
    return cells;
}

TEST(MoveScoring, ATileCompletingItsRowAndSectorScoresSeven) {
    // (0, 0) is the last open cell of row 0 and sector 0; column 0 still has (0, 4) open.
    FakeMatch match(GridWithOpenCells({{0, 0}, {0, 4}}));
    const auto results = MatchRules::SubmitLetterOnGrid(match, std::vector{Correct(0, 0)});
    ASSERT_EQ(results.size(), 1u);
    const MoveResult& result = results[0];
    EXPECT_EQ(result.CellScore(), 1);
    EXPECT_TRUE(result.ComboResult().HasCompletedLine());
    EXPECT_FALSE(result.ComboResult().HasCompletedColumn());
    EXPECT_TRUE(result.ComboResult().HasCompletedSector());
    EXPECT_TRUE(result.ComboResult().HasAnyCombo());
    // This is the value of one completed unit. The total multiplies it by the units completed, 3 *
    // 2 = 6, and the tile's own point makes 7.
    EXPECT_EQ(result.ComboResult().CompletionScore(), 3);
    EXPECT_EQ(result.ComboResult().TotalScore(), 6);
    EXPECT_EQ(result.TotalScore(), 7);
    EXPECT_TRUE(match.Grid().Item(0, 0).IsFilled());
}

// 1 point for the tile and 3 each for row, column and sector give 10. As it was the only open
// cell, the same move also ends the game.
TEST(MoveScoring, TheLastCellOfARowAColumnAndASectorScoresTen) {
    FakeMatch match(GridWithOpenCells({{4, 4}}));
    const auto results = MatchRules::SubmitLetterOnGrid(match, std::vector{Correct(4, 4)});
    EXPECT_EQ(results.at(0).TotalScore(), 10);
    EXPECT_TRUE(match.Grid().IsGameCompleted());
}

TEST(MoveScoring, AWrongTileCostsAPointAndATileOnAFilledCellScoresNothing) {
    FakeMatch match(GridWithOpenCells({{4, 4}, {5, 5}}));
    // Each tile gets a result, in the order of the moves, even when it cannot be placed, so a
    // result can be matched to its tile by index.
    const auto results = MatchRules::SubmitLetterOnGrid(
        match, std::vector{Wrong(4, 4, 0), Correct(3, 3, 1), LetterMove{1, 2, GridPosition::Invalid}});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].CellScore(), -1);
    // (4, 4) is the last open cell of its row and column, so this shows that a wrong tile
    // completes nothing even there.
    EXPECT_EQ(results[0].ComboResult(), game::ComboResult::Empty());
    EXPECT_EQ(results[1].TotalScore(), 0);  // (3, 3) was shown from the start
    EXPECT_EQ(results[2].TotalScore(), 0);  // not on the grid
    EXPECT_FALSE(match.Grid().Item(4, 4).IsFilled());
    // Both cells are still open, so the wrong tile was not left on the grid.
    EXPECT_EQ(match.Grid().OpenedCellsLeft(), 2);
}

TEST(MoveScoring, TheLaterOfTwoTilesThatCompleteARowTogetherTakesTheBonus) {
    // Row 0 has two open cells; their columns and sector stay open elsewhere.
    const std::set<Cell> open{{0, 0}, {1, 0}, {0, 4}, {1, 4}, {2, 1}};
    for (const bool leftFirst : {true, false}) {
        FakeMatch match(GridWithOpenCells(open));
        // Both orders are tried to show that the bonus belongs to the later tile and not to a
        // certain cell: the first scores 1, the second 1 + 3 = 4.
        const std::vector moves = leftFirst ? std::vector{Correct(0, 0, 0), Correct(1, 0, 1)}
                                            : std::vector{Correct(1, 0, 0), Correct(0, 0, 1)};
        const auto results = MatchRules::SubmitLetterOnGrid(match, moves);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].TotalScore(), 1) << leftFirst;
        EXPECT_FALSE(results[0].ComboResult().HasCompletedLine()) << leftFirst;
        EXPECT_EQ(results[1].TotalScore(), 4) << leftFirst;
        EXPECT_TRUE(results[1].ComboResult().HasCompletedLine()) << leftFirst;
    }
}

// The digit is correct both times. What counts is that the first tile has already filled the cell,
// so a repeated tile cannot earn its point twice.
TEST(MoveScoring, ASecondTileOnACellFilledEarlierInTheMoveScoresNothing) {
    FakeMatch match(GridWithOpenCells(RowsZeroToTwo()));
    const auto results = MatchRules::SubmitLetterOnGrid(match, std::vector{Correct(2, 1, 0), Correct(2, 1, 3)});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].TotalScore(), 1);
    EXPECT_EQ(results[1].TotalScore(), 0);
    EXPECT_EQ(results[1].CellScore(), 0);
}

// One move with its expected total, the bonus included.
struct DeckBonusCase {
    // Becomes part of the test's name, so it must be unique within the suite and free of spaces
    // and punctuation.
    const char* name;
    // The size of a full hand in this match, which can differ from the number of tiles in the
    // move.
    int handSize;
    std::vector<LetterMove> moves;
    int expectedTotal;
    bool eligible;
};

class DeckBonus : public testing::TestWithParam<DeckBonusCase> {};

TEST_P(DeckBonus, IsAddedForAFullHandOfScoringTiles) {
    const DeckBonusCase& c = GetParam();
    FakeMatch match(GridWithOpenCells(RowsZeroToTwo()), c.handSize);
    const auto results = MatchRules::SubmitLetterOnGrid(match, c.moves);
    // Eligibility is checked apart from the total, so a failure shows whether the condition or the
    // sum went wrong.
    EXPECT_EQ(MoveResultExtensions::IsEligibleForDeckBonus(results, match), c.eligible);
    EXPECT_EQ(MoveResultExtensions::GetTotalScoreWithDeckBonus(results, match), c.expectedTotal);
}

// In the two eligible cases the bonus equals the hand size: 5 + 5 = 10 and 4 + 4 = 8. One wrong
// tile gives 4 - 1 = 3 without a bonus. Four correct tiles from a hand of five stay at 4, as does
// a fifth tile on (4, 5), which is already filled and scores 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, DeckBonus,
    testing::Values(
        DeckBonusCase{"FiveCorrectFromAHandOfFive",
                      5,
                      {Correct(0, 0, 0), Correct(1, 0, 1), Correct(2, 0, 2), Correct(3, 0, 3), Correct(4, 0, 4)},
                      10,
                      true},
        DeckBonusCase{"FourCorrectAndOneWrong",
                      5,
                      {Correct(0, 0, 0), Correct(1, 0, 1), Wrong(2, 0, 2), Correct(3, 0, 3), Correct(4, 0, 4)},
                      3,
                      false},
        DeckBonusCase{"FourCorrectWhenOnlyFourWereLeft",
                      5,
                      {Correct(0, 0, 0), Correct(1, 0, 1), Correct(2, 0, 2), Correct(3, 0, 3)},
                      4,
                      false},
        DeckBonusCase{"FiveTilesOneOnAFilledCell",
                      5,
                      {Correct(0, 0, 0), Correct(1, 0, 1), Correct(2, 0, 2), Correct(3, 0, 3), Correct(4, 5, 4)},
                      4,
                      false},
        DeckBonusCase{"AFullHandOfFourInAContinuedMatch",
                      4,
                      {Correct(0, 0, 0), Correct(1, 0, 1), Correct(2, 0, 2), Correct(3, 0, 3)},
                      8,
                      true}),
    [](const testing::TestParamInfo<DeckBonusCase>& paramInfo) { return paramInfo.param.name; });

TEST(ScoreController, AScoreNeverGoesBelowZeroAndTheResultFollowsTheScores) {
    game::ScoreController scores(5);
    EXPECT_EQ(scores.DeckBonusScore(), 5);
    EXPECT_EQ(scores.MatchResult(), game::MatchResult::Draw);

    // The clamp applies at each call and no debt is kept: -1 leaves 0, adding 2 gives 2, and -3
    // leaves 0 again.
    scores.AddScore(PlayerType::User, -1);
    EXPECT_EQ(scores.GetScore(PlayerType::User), 0);
    scores.AddScore(PlayerType::User, 2);
    scores.AddScore(PlayerType::User, -3);
    EXPECT_EQ(scores.GetScore(PlayerType::User), 0);

    scores.AddScore(PlayerType::Opponent, 4);
    // The result is seen from the user's side: 0 against 4 is a loss, and 9 against 4 a win.
    EXPECT_EQ(scores.MatchResult(), game::MatchResult::Loss);
    scores.SetScore(PlayerType::User, 9);
    EXPECT_EQ(scores.MatchResult(), game::MatchResult::Win);
    scores.SetScore(PlayerType::User, -7);
    EXPECT_EQ(scores.GetScore(PlayerType::User), 0);
}

// Records how the calculator consults its strategy, and gives each column its own points.
class RecordingStrategy final : public game::ICorrectMoveScoreCalculatorStrategy {
public:
    void OnBeforeStartedCalculation(const game::GameGrid& gridBeforeTurn,
                                    std::span<const std::uint16_t> positions) override {
        calls.push_back("before");
        beforeOpenCells = gridBeforeTurn.OpenedCellsLeft();
        // Copies the positions, because a span only refers to the caller's memory and the test
        // reads them after the call.
        seenPositions.assign(positions.begin(), positions.end());
    }
    int GetScore(std::uint16_t encodedPosition) override {
        calls.push_back("score");
        // Column 3 gives 13, so the score of a tile also proves which position the strategy was
        // asked about.
        return 10 + GridPosition(encodedPosition).X();
    }

    std::vector<std::string> calls;
    // Starts at a value no count of cells can have, so a missing call would show.
    int beforeOpenCells = -1;
    std::vector<std::uint16_t> seenPositions;
};

TEST(ScoreCalculator, AsksItsStrategyOnceBeforeAndThenPerCorrectTile) {
    auto strategy = std::make_unique<RecordingStrategy>();
    // Taken before the pointer is moved away. The calculator then owns the strategy, so this
    // reference is good only as long as the calculator lives.
    RecordingStrategy& recorded = *strategy;
    game::ScoreCalculator calculator(game::RulesConfig::CreateDefault(), std::move(strategy));
    game::GameGrid grid = GridWithOpenCells(RowsZeroToTwo());
    // Copied before (8, 2) is filled, so the two grids differ by one cell, 27 open against 26, and
    // the test can tell which of them the strategy received.
    const game::GameGrid before = grid.CreateCopy();
    grid.Item(8, 2).SetIsFilled(true);

    const std::vector moves{Correct(3, 0, 0), Wrong(4, 0, 1), Correct(8, 2, 2)};
    const auto results = calculator.GetScore(grid, before, moves);
    // Three tiles lead to one score call: the wrong tile and the one on a filled cell are settled
    // without the strategy, though the positions handed over beforehand include all three.
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"before", "score"}));
    EXPECT_EQ(recorded.beforeOpenCells, 27);
    EXPECT_EQ(recorded.seenPositions,
              (std::vector<std::uint16_t>{At(3, 0).Encoded(), At(4, 0).Encoded(), At(8, 2).Encoded()}));
    EXPECT_EQ(results.at(0).CellScore(), 13);
    EXPECT_EQ(results.at(1).CellScore(), -1);
    EXPECT_EQ(results.at(2).CellScore(), 0);
    // The marks of the calculation are gone again.
    EXPECT_FALSE(grid.Item(3, 0).IsFilled());
    // 26 and not 27, because the cell filled by the test itself has to stay filled.
    EXPECT_EQ(grid.OpenedCellsLeft(), 26);
}

TEST(ScoreCalculator, ScoresACandidateInPlaceAndLeavesTheGridAsItCame) {
    game::ScoreCalculator calculator(game::RulesConfig::CreateDefault(),
                                     std::make_unique<game::ConstantCorrectScoreStrategy>(1));
    // Open: (0, 0) and (4, 0) of row 0, and (0, 1), which keeps column 0 and sector 0 open.
    game::GameGrid grid = GridWithOpenCells({{0, 0}, {4, 0}, {0, 1}});
    const std::uint16_t skip = GridPosition::Invalid.Encoded();
    // Letters and positions are read in pairs by index. The 2 is paired with the skipped position,
    // so it adds nothing to the sum.
    const std::vector<std::uint8_t> letters{SolutionAt(0, 0), SolutionAt(4, 0), SolutionAt(4, 0), 2, 7};
    const std::vector<std::uint16_t> positions{At(0, 0).Encoded(), At(4, 0).Encoded(), At(4, 0).Encoded(), skip,
                                               At(0, 1).Encoded()};
    // Guards the expected sum: if 7 were the right digit here, the last tile would score points
    // instead of costing one.
    ASSERT_NE(SolutionAt(0, 1), 7);
    // 1, then 1 + 3 (row 0) + 3 (column 4) + 3 (sector 1), then 0 on the filled cell, then the
    // wrong 7: -1.
    EXPECT_EQ(calculator.GetScore(grid, letters, positions), 1 + 10 + 0 - 1);
    EXPECT_EQ(grid.OpenedCellsLeft(), 3);

    // Column 9 lies just past the last column, 8. The valid tile in front of it makes sure that
    // the grid is also unchanged when the call fails partway through the list.
    const std::vector<std::uint16_t> outside{At(0, 0).Encoded(), At(9, 0).Encoded(), skip, skip, skip};
    EXPECT_THROW(calculator.GetScore(grid, letters, outside), base::IndexOutOfRangeException);
    EXPECT_EQ(grid.OpenedCellsLeft(), 3);
    // Five letters against a single position: lists of different lengths are refused.
    EXPECT_THROW(calculator.GetScore(grid, letters, std::vector<std::uint16_t>{skip}), base::ArgumentException);
}

}  // namespace
