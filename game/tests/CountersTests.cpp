#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"
#include "game/tests/MatchTestDoubles.hpp"

namespace gametest {
namespace {

using game::PlayerType;

class CountersTest : public MatchTest {
protected:
    void SetHand(std::initializer_list<std::uint8_t> numbers) {
        auto& h = game::MatchRules::Hand(*match, PlayerType::User);
        int slot = 0;
        for (std::uint8_t n : numbers) h.SetItem(slot++, n);
    }
    void Move() {
        Press();
        RunUntilIdle();
    }
};

TEST_F(CountersTest, AWrongTileIsReportedWithTheUnitsThatAlreadyShowItsNumber) {
    // A wrong 4 in sector 5, cell 3 (column 5, row 3): row 3 shows a 4 outside the sector at
    // (2, 3), the sector shows one at (5, 5), and column 5's only 4 is that same sector cell.
    ASSERT_EQ(SolutionAt(2, 3), 4);
    ASSERT_EQ(SolutionAt(5, 5), 4);
    ASSERT_NE(SolutionAt(5, 3), 4);
    Build({.open = Union({{{5, 3}}, FirstCellsOf(9, 4)})});
    SetHand({4, 0, 0, 0, 0});
    Start();
    Lay(0, 5, 3);
    Move();

    ASSERT_EQ(analytics->mistakes_.size(), 1u);
    EXPECT_EQ(analytics->mistakes_[0].type, R"({"5_3": "row, block"})");
    EXPECT_EQ(analytics->mistakes_[0].tiles, 1);
    EXPECT_EQ(analytics->mistakes_[0].mistakes, 1);
}

TEST_F(CountersTest, ADuplicateLaidInTheSameMoveIsNoReasonAndMistakesKeepMoveOrder) {
    // The sector's 4 at (5, 5) and row 3's 4 at (2, 3) are open; the 4 at (5, 5) is laid
    // correctly in the same move as the wrong one. A second wrong tile, a 2 at (0, 0), comes after
    // it in slot order: column 0 shows a 2 outside the sector at (0, 3), and row 0's 2 at (1, 0)
    // lies inside the sector, so it counts for the sector only.
    ASSERT_EQ(SolutionAt(0, 3), 2);
    ASSERT_EQ(SolutionAt(1, 0), 2);
    Build({.open = Union({{{5, 3}, {5, 5}, {2, 3}, {0, 0}}, FirstCellsOf(9, 3)})});
    SetHand({4, 4, 2, 0, 0});
    Start();
    Lay(0, 5, 5);
    Lay(1, 5, 3);
    Lay(2, 0, 0);
    Move();

    ASSERT_EQ(analytics->mistakes_.size(), 1u);
    EXPECT_EQ(analytics->mistakes_[0].type, R"({"5_3": "undefined", "1_1": "column, block"})");
    EXPECT_EQ(analytics->mistakes_[0].tiles, 3);
    EXPECT_EQ(analytics->mistakes_[0].mistakes, 2);
}

TEST_F(CountersTest, MovesPassesTilesClearsAndCombosAreCounted) {
    // Five correct tiles from a full hand, one of which, at (4, 4), completes its row, column
    // and sector at once.
    const std::set<Cell> five = {{4, 4}, {0, 0}, {1, 1}, {2, 2}, {6, 0}};
    std::set<Cell> corners;
    for (int row = 6; row < 9; ++row)
        for (int column : {0, 1, 2, 6, 7, 8}) corners.insert({column, row});
    Build({.open = Union({five, corners})});
    SetHand({SolutionAt(4, 4), SolutionAt(0, 0), SolutionAt(1, 1), SolutionAt(2, 2), SolutionAt(6, 0)});
    Start();
    Lay(0, 4, 4);
    Lay(1, 0, 0);
    Lay(2, 1, 1);
    Lay(3, 2, 2);
    Lay(4, 6, 0);
    Move();

    EXPECT_EQ(saver->data.Moves, 1);
    EXPECT_EQ(saver->data.TilesPlaced, 5);
    EXPECT_EQ(saver->data.TilesPlacedRight, 5);
    EXPECT_EQ(saver->data.Clears, 1);
    EXPECT_EQ(saver->data.Skips, 0);
    // Rows 4, 0, 1 and 2; column 4 only (the others keep open cells below); sectors 4, 0 and 2.
    EXPECT_EQ(saver->data.CombinationsPlaced.CompletedRows, 4);
    EXPECT_EQ(saver->data.CombinationsPlaced.CompletedColumns, 1);
    EXPECT_EQ(saver->data.CombinationsPlaced.CompletedSectors, 3);
    EXPECT_TRUE(analytics->mistakes_.empty());
    EXPECT_EQ(match->ScoreController().GetScore(PlayerType::User),
              game::MoveResultExtensions::GetTotalScoreWithDeckBonus(animations->lastUser, *match));

    // Five tiles with one wrong: no clear; then a pass.
    const auto before = saver->data;
    auto& h = game::MatchRules::Hand(*match, PlayerType::User);
    std::vector<Cell> open;
    for (const game::GridCell& cell : match->Grid())
        if (cell.IsNotFilled()) open.emplace_back(cell.Position().X(), cell.Position().Y());
    ASSERT_GE(open.size(), 5u);
    for (int slot = 0; slot < 5; ++slot) {
        const Cell cell = open[static_cast<std::size_t>(slot)];
        const std::uint8_t right = SolutionAt(cell.first, cell.second);
        h.SetItem(slot, slot == 0 ? static_cast<std::uint8_t>(right % 9 + 1) : right);
        Lay(slot, cell.first, cell.second);
    }
    Move();
    EXPECT_EQ(saver->data.Clears, before.Clears);
    EXPECT_EQ(saver->data.TilesPlaced, before.TilesPlaced + 5);
    EXPECT_EQ(saver->data.TilesPlacedRight, before.TilesPlacedRight + 4);

    Move();
    EXPECT_EQ(saver->data.Moves, before.Moves + 2);
    EXPECT_EQ(saver->data.Skips, before.Skips + 1);
    EXPECT_EQ(saver->data.TilesPlaced, before.TilesPlaced + 5);
}

TEST_F(CountersTest, TheFirstMoveEventGoesOutOnceAtTheSecondCountedMoveEver) {
    Build({.open = ScatteredOpenCells(50, 6)});
    Start();
    Move();
    EXPECT_EQ(analytics->firstMoves, 0);
    EXPECT_TRUE(progress->progress.WasFirstTurnCompleted);
    Move();
    EXPECT_EQ(analytics->firstMoves, 1);
    EXPECT_TRUE(progress->progress.WasFirstMoveSent);
    Move();
    EXPECT_EQ(analytics->firstMoves, 1);
    EXPECT_EQ(progress->progress.UserMovesAmount, 3u);
    EXPECT_EQ(analytics->submittedMoveChecks, 3);
    EXPECT_TRUE(progress->tutorialCompleted) << "the tutorial completes at the second move";
}

TEST_F(CountersTest, TheMatchClockCountsOnlyWhileTheGameWindowIsOnTopAndNoAdShows) {
    Build({.open = ScatteredOpenCells(50, 12)});
    Start();
    ASSERT_EQ(saver->data.Time1S, 1u) << "the first tick comes as soon as the clock starts";

    const auto seconds = [](int n) {
        for (int i = 0; i < n * 10; ++i) engine::Engine::Frame(0.1f);
    };
    seconds(3);
    EXPECT_EQ(saver->data.Time1S, 4u);

    ads->interstitialShown = true;
    seconds(2);
    EXPECT_EQ(saver->data.Time1S, 4u) << "not while an interstitial shows";
    ads->interstitialShown = false;
    ads->rewardedShown = true;
    seconds(2);
    EXPECT_EQ(saver->data.Time1S, 4u) << "not while a rewarded ad shows";
    ads->rewardedShown = false;
    windows->gameOnTop = false;
    seconds(2);
    EXPECT_EQ(saver->data.Time1S, 4u) << "not while another window is on top";
    windows->gameOnTop = true;

    engine::Time::SetTimeScale(0);
    seconds(2);
    EXPECT_EQ(saver->data.Time1S, 6u) << "the clock runs on unscaled time";
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace gametest
