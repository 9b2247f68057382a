/*
 * Checks how a bot picks its moves, from the strength bands in the configuration down to the
 * command that commits a move to the match. The helpers build boards on which a target cell has a
 * known score, 1 for the tile and 3 for each unit it completes, so arithmetic tells which
 * candidate must win. HandPositions chooses the open cells, SingleTileScores confirms the scores,
 * and ByStrength or BestMove then runs the real search on the same grid. The BotMoveCommand tests
 * share one such board through BotPosition and vary the number of open cells, the hands and the
 * guided-match settings around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Bot/BotMoveCommand.hpp"
#include "game/Game/Bot/MoveCombinationsFinder.hpp"
#include "game/tests/MatchFixture.hpp"

namespace {

using game::BotType;
using game::GridPosition;
using game::LetterMove;
using game::PlayerType;
using gametest::At;
using gametest::Cell;
using gametest::CellsOf;
using gametest::FakeMatch;
using gametest::GridWithOpenCells;
using gametest::SolutionAt;

// A unit of the grid: 0 rows, 1 columns, 2 sectors.
using Unit = std::pair<int, int>;

// The order row, column, sector matters: HandPositions takes the first `completes` entries as the
// units to finish. Sectors run from 0 to 8, three to a band of rows; cell (4, 7) gives row 7,
// column 4 and sector 4 / 3 + 3 * (7 / 3) = 1 + 6 = 7.
std::vector<Unit> UnitsOf(Cell cell) {
    const auto [column, row] = cell;
    return {{0, row}, {1, column}, {2, column / 3 + 3 * (row / 3)}};
}

// Open cells in which each target, played alone, completes the first `completes` of its row,
// column and sector; the others are kept open by blockers whose numbers are not in the hand
// and which lie in no unit that must complete. `padTo` opens further such cells up to that
// many open cells in all.
std::set<Cell> HandPositions(const std::vector<std::pair<Cell, int>>& targets, const std::set<std::uint8_t>& handNumbers,
                        std::size_t padTo = 0) {
    std::set<Cell> open;
    std::set<Unit> mustComplete;
    for (const auto& [cell, completes] : targets) {
        open.insert(cell);
        const auto units = UnitsOf(cell);
        // Collected for all targets before a blocker is chosen, so that a blocker for one target
        // cannot land in a unit that another target has to complete.
        for (int i = 0; i < completes; ++i) mustComplete.insert(units[i]);
    }
    auto usable = [&](Cell cell) {
        // An open cell whose solution number is in the hand would be one more place to play, and
        // would add candidates with scores the test did not plan.
        if (open.count(cell) || handNumbers.count(SolutionAt(cell.first, cell.second))) return false;
        for (const Unit& unit : UnitsOf(cell))
            if (mustComplete.count(unit)) return false;
        return true;
    };
    auto inUnit = [](Cell cell, Unit unit) {
        const auto units = UnitsOf(cell);
        return std::find(units.begin(), units.end(), unit) != units.end();
    };
    for (const auto& [cell, completes] : targets) {
        const auto units = UnitsOf(cell);
        // One blocker for each unit past the first `completes` is enough: a single cell left open
        // there keeps the unit incomplete when the target is filled.
        for (int i = completes; i < 3; ++i) {
            // A blocker opened earlier may already serve this unit. Other targets do not count,
            // since the hand could fill them in the same move.
            bool blocked = false;
            for (const Cell& other : open)
                if (!std::count_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == other; }) &&
                    inUnit(other, units[i]))
                    blocked = true;
            // Scans column by column and stops at the first usable cell, so the same targets give
            // the same position on every run.
            for (int column = 0; column < 9 && !blocked; ++column)
                for (int row = 0; row < 9 && !blocked; ++row)
                    if (inUnit({column, row}, units[i]) && usable({column, row})) {
                        open.insert({column, row});
                        blocked = true;
                    }
            // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
            // returns void.
            EXPECT_TRUE(blocked) << "no blocker for a target";
        }
    }
    // With `padTo` at 0 the condition is false from the start and nothing is added. Padding obeys
    // the same rule as blockers, so it raises the number of open cells without changing the score
    // of a target.
    for (int column = 0; column < 9 && open.size() < padTo; ++column)
        for (int row = 0; row < 9 && open.size() < padTo; ++row)
            if (usable({column, row})) open.insert({column, row});
    EXPECT_TRUE(padTo == 0 || open.size() == padTo) << "cannot pad the position";
    return open;
}

// The score of each target played alone, to check a position is what the test means.
std::vector<int> SingleTileScores(FakeMatch& match, std::uint8_t number, const std::vector<Cell>& cells) {
    std::vector<int> scores;
    for (const auto& [column, row] : cells)
        scores.push_back(match.MoveScoreCalculator().ScoreCalculator().GetScore(
            match.Grid(), std::vector<std::uint8_t>{number}, std::vector<std::uint16_t>{At(column, row).Encoded()}));
    return scores;
}

// The band as two fractions of the best score, such as 0.4 and 0.5 for Medium. BotData takes a
// grid as well; one with no open cells does here, as the band comes from the percents.
std::pair<float, float> RangeOf(BotType type) {
    return game::BotData(game::BalanceConfig::CreateDefault().BotsConfig.GetBotConfig(type), GridWithOpenCells({}))
        .MovePercentageRange();
}

// The fractions are taken of the best score this hand can reach on this grid, so one strength
// means different scores on different boards: Medium aims at 4 to 5 where the best is 10, and at 2
// where it is 3.
std::vector<LetterMove> ByStrength(FakeMatch& match, const std::vector<std::uint8_t>& hand, BotType type) {
    const auto [min, max] = RangeOf(type);
    return match.MoveScoreCalculator().GetMovesWithinScoreRange(match.Grid(), hand, min, max);
}

// No move here comes near 0x7FFF (32767), so no candidate is inside the band and the search falls
// back to the one nearest its middle. That is the highest score: 10 is 32757 away, 7 is 32760
// away. Of equal scores the earlier candidate is taken.
std::vector<LetterMove> BestMove(FakeMatch& match, const std::vector<std::uint8_t>& hand) {
    return match.MoveScoreCalculator().GetMovesForScore(match.Grid(), hand, 0x7FFF, 0x7FFF);
}

// The number comes from the solution, so the move is a right one for its cell. `slot` is the place
// in the hand and must be given when the tile is not the first one.
LetterMove One(Cell cell, int slot = 0) {
    return {SolutionAt(cell.first, cell.second), slot, At(cell.first, cell.second)};
}

// The 1s of the solution, column by column, are in nine distinct rows, columns and sectors.
const std::vector<Cell> Ones = CellsOf(1);

TEST(BotsConfig, HoldsThreeStrengthsAndCustomFallsBackToTheFirst) {
    const auto config = game::BotsConfig::CreateDefault();
    ASSERT_EQ(config.DefaultBotsConfigs.size(), 3u);
    EXPECT_EQ(config.GetBotConfig(BotType::Easy), (game::BotConfig{BotType::Easy, 10, 30}));
    EXPECT_EQ(config.GetBotConfig(BotType::Medium), (game::BotConfig{BotType::Medium, 40, 50}));
    EXPECT_EQ(config.GetBotConfig(BotType::Hard), (game::BotConfig{BotType::Hard, 50, 80}));
    EXPECT_EQ(config.GetBotConfig(BotType::Custom), (game::BotConfig{BotType::Easy, 10, 30}));
    EXPECT_THROW(game::BotsConfig{}.GetBotConfig(BotType::Easy), base::InvalidOperationException);
}

TEST(BotData, TheBandIsThePercentsOverAHundredAndHalfForCustom) {
    const game::GameGrid grid = GridWithOpenCells({});
    // The pairs are compared with ==, so the fractions must be the very floats the literals give;
    // a nearly equal result of another way of dividing would fail.
    EXPECT_EQ(game::BotData({BotType::Easy, 10, 30}, grid).MovePercentageRange(), std::make_pair(0.1f, 0.3f));
    EXPECT_EQ(game::BotData({BotType::Hard, 50, 80}, grid).MovePercentageRange(), std::make_pair(0.5f, 0.8f));
    // The half-and-half band belongs to the type Custom itself. GetBotConfig answers Custom with a
    // config whose type is Easy, so a BotData built from that answer has the band 0.1 to 0.3
    // instead.
    EXPECT_EQ(game::BotData({BotType::Custom, 10, 30}, grid).MovePercentageRange(), std::make_pair(0.5f, 0.5f));
    EXPECT_EQ(game::BotData({BotType::Medium, 40, 50}, grid).Type(), BotType::Medium);
    // The value 4 is none of the four strengths used here. It must be refused, not answered with
    // the band of its percents.
    EXPECT_THROW(game::BotData({static_cast<BotType>(4), 0, 0}, grid).MovePercentageRange(),
                 base::ArgumentOutOfRangeException);
}

// Other tests lean on this order: when several candidates are inside a band, or equally near its
// middle, the first one listed is played. Changing the order would change the bot's moves.
TEST(MoveCombinationsFinder, ListsCandidatesInMixedRadixWithTheLastSlotFastest) {
    // 2s open at their first two cells, one 3 open; slot 1 is empty.
    const auto twos = CellsOf(2);
    const auto threes = CellsOf(3);
    const game::GameGrid grid = GridWithOpenCells({twos[0], twos[1], threes[0]});
    const std::vector<std::uint8_t> hand{2, 0, 3};
    // The invalid position marks a slot that plays nothing. It is the first option of its slot, so
    // candidate 0 is the pass.
    const std::uint16_t skip = GridPosition::Invalid.Encoded();
    const std::uint16_t a = At(twos[0].first, twos[0].second).Encoded();
    const std::uint16_t b = At(twos[1].first, twos[1].second).Encoded();
    const std::uint16_t c = At(threes[0].first, threes[0].second).Encoded();

    const auto all = game::MoveCombinationsFinder{}.Find(grid, hand, true);
    // Slot 0 has three options (skip, a, b), slot 1 only the skip, and slot 2 two (skip, c): 3 * 1
    // * 2 = 6. Candidate 3 is option 1 of slot 0 and option 1 of slot 2, since 1 * 2 + 1 = 3,
    // hence {a, skip, c}.
    ASSERT_EQ(all.CandidatesCount(), 6);
    ASSERT_EQ(all.SlotsCount(), 3);
    const std::vector<std::vector<std::uint16_t>> expected{{skip, skip, skip}, {skip, skip, c}, {a, skip, skip},
                                                           {a, skip, c},       {b, skip, skip}, {b, skip, c}};
    for (int i = 0; i < 6; ++i) {
        const auto candidate = all.Candidate(i);
        EXPECT_EQ(std::vector<std::uint16_t>(candidate.begin(), candidate.end()), expected[i]) << i;
    }

    // Without the empty move an empty slot has no option, so there is no candidate at all.
    EXPECT_EQ(game::MoveCombinationsFinder{}.Find(grid, hand, false).CandidatesCount(), 0);
    // Two filled slots and no skip leave 2 * 1 = 2 candidates, {a, c} and {b, c}.
    const auto noEmpty = game::MoveCombinationsFinder{}.Find(grid, std::vector<std::uint8_t>{2, 3}, false);
    ASSERT_EQ(noEmpty.CandidatesCount(), 2);
    EXPECT_EQ(noEmpty.At(1, 0), b);
    EXPECT_EQ(noEmpty.At(1, 1), c);
}

// `name` ends up in the generated test's name, so it must be unique within the suite and hold no
// spaces or punctuation.
struct BandCase {
    const char* name;
    BotType type;
    // Indexes into `Ones` of the expected cell, or -1 for a pass.
    int expectedOne;
};

// Holds no state of its own; it lets TEST_P hand over each case through GetParam().
class BandOfBestTen : public testing::TestWithParam<BandCase> {};

// Single tiles of 1 that score 1, 4, 7 and 10 in enumeration order.
TEST_P(BandOfBestTen, PlaysTheFirstCandidateInsideTheBand) {
    // The second value of a pair is the number of units the tile completes: n = 0, 1, 2 and 3 give
    // 1 + 3 * n = 1, 4, 7 and 10.
    const std::vector<std::pair<Cell, int>> targets{{Ones[0], 0}, {Ones[3], 1}, {Ones[6], 2}, {Ones[8], 3}};
    FakeMatch match(GridWithOpenCells(HandPositions(targets, {1})));
    ASSERT_EQ(SingleTileScores(match, 1, {Ones[0], Ones[3], Ones[6], Ones[8]}), (std::vector<int>{1, 4, 7, 10}));
    const std::vector<std::uint8_t> hand{1, 0, 0, 0, 0};
    // With a best of 10, Easy's band of 1 to 3 holds only the 1, Medium's 4 to 5 only the 4, and
    // Hard's 5 to 8 only the 7.
    EXPECT_EQ(ByStrength(match, hand, GetParam().type), std::vector{One(Ones[GetParam().expectedOne])});
}

INSTANTIATE_TEST_SUITE_P(Strengths, BandOfBestTen,
                         testing::Values(BandCase{"EasyPlaysOneToThree", BotType::Easy, 0},
                                         BandCase{"MediumPlaysFourToFive", BotType::Medium, 3},
                                         BandCase{"HardPlaysFiveToEight", BotType::Hard, 6}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(BotBand, TheBestMoveIsTheFirstHighestScore) {
    // Two cells that each complete all three of their units score 10 each: the earlier wins.
    const std::vector<std::pair<Cell, int>> targets{{Ones[0], 0}, {Ones[2], 3}, {Ones[5], 3}, {Ones[7], 1}};
    FakeMatch match(GridWithOpenCells(HandPositions(targets, {1})));
    ASSERT_EQ(SingleTileScores(match, 1, {Ones[0], Ones[2], Ones[5], Ones[7]}), (std::vector<int>{1, 10, 10, 4}));
    // Ones[5] reaches 10 as well, but Ones[2] lies in an earlier column and is listed first.
    EXPECT_EQ(BestMove(match, {1, 0, 0, 0, 0}), std::vector{One(Ones[2])});
}

TEST(BotBand, WithABestOfThreeEasyPlaysOneAndMediumAndHardPlayTwo) {
    // Three numbers, one open cell each, none completing anything: scores add up to 3.
    const Cell one = Ones[0];
    const Cell two = CellsOf(2)[4];
    const Cell three = CellsOf(3)[8];
    // The blockers avoid the numbers 1, 2 and 3, so each tile has exactly one cell to go to and
    // the hand has 2 * 2 * 2 = 8 candidates.
    FakeMatch match(GridWithOpenCells(HandPositions({{one, 0}, {two, 0}, {three, 0}}, {1, 2, 3})));
    const std::vector<std::uint8_t> hand{1, 2, 3, 0, 0};
    // The last slot changes fastest, so the first candidate that scores 1 plays the 3 from slot 2,
    // and the first that scores 2 adds the 2 from slot 1.
    EXPECT_EQ(ByStrength(match, hand, BotType::Easy), std::vector{One(three, 2)});
    // Percents of 3 are not whole scores. The expected moves fit bounds that are rounded up:
    // Easy's 0.3 to 0.9 becomes 1 to 1, Medium's 1.2 to 1.5 becomes 2 to 2, and Hard's 1.5 to 2.4
    // becomes 2 to 3. Unrounded, Medium's middle of 1.35 would be nearest to a single tile.
    EXPECT_EQ(ByStrength(match, hand, BotType::Medium), (std::vector{One(two, 1), One(three, 2)}));
    EXPECT_EQ(ByStrength(match, hand, BotType::Hard), (std::vector{One(two, 1), One(three, 2)}));
    EXPECT_EQ(BestMove(match, hand), (std::vector{One(one, 0), One(two, 1), One(three, 2)}));
}

TEST(BotBand, WithABestOfOneEveryStrengthPlaysItAndWithZeroTheBotPasses) {
    FakeMatch match(GridWithOpenCells(HandPositions({{Ones[4], 0}}, {1})));
    // With a best of 1 the bounds, from 0.1 up to 0.8, all round up to 1, so the pass with its
    // score of 0 stays outside even Easy's band.
    const std::vector<std::uint8_t> hand{1, 0, 0, 0, 0};
    for (const BotType type : {BotType::Easy, BotType::Medium, BotType::Hard, BotType::Custom})
        EXPECT_EQ(ByStrength(match, hand, type), std::vector{One(Ones[4])}) << static_cast<int>(type);
    EXPECT_EQ(BestMove(match, hand), std::vector{One(Ones[4])});

    // No open cell takes a 2: only the pass is left.
    const std::vector<std::uint8_t> twos{2, 2, 0, 0, 0};
    for (const BotType type : {BotType::Easy, BotType::Medium, BotType::Hard, BotType::Custom})
        EXPECT_TRUE(ByStrength(match, twos, type).empty()) << static_cast<int>(type);
    EXPECT_TRUE(BestMove(match, twos).empty());
}

// The pass competes too, with its score of 0. It is 4.5 from the middle and so loses to the 7 in
// the first position and to the 1 in the second.
TEST(BotBand, OutsideTheBandTheCandidateNearestItsMiddleIsPlayed) {
    // Medium with a best of 10: band 4 to 5, middle 4.5.
    {
        // Scores 0 (pass), 1, 7, 10: 7 is 2.5 away, 1 is 3.5 away.
        FakeMatch match(GridWithOpenCells(HandPositions({{Ones[0], 0}, {Ones[6], 2}, {Ones[8], 3}}, {1})));
        EXPECT_EQ(ByStrength(match, {1, 0, 0, 0, 0}, BotType::Medium), std::vector{One(Ones[6])});
    }
    {
        // Scores 0, 1, 10: 1 is 3.5 away, 10 is 5.5 away.
        FakeMatch match(GridWithOpenCells(HandPositions({{Ones[0], 0}, {Ones[8], 3}}, {1})));
        EXPECT_EQ(ByStrength(match, {1, 0, 0, 0, 0}, BotType::Medium), std::vector{One(Ones[0])});
    }
}

TEST(BotBand, OfTwoCandidatesEquallyNearTheMiddleTheEarlierIsPlayed) {
    // Custom's half-and-half band with a best of 7 is 4 to 4: 1 and 7 are both 3 away.
    for (const bool lowFirst : {true, false}) {
        // Both orders are built because one alone could not tell the rules apart: if the lower or
        // the higher score won the tie, one of the two rounds would fail.
        const std::vector<std::pair<Cell, int>> targets{{Ones[0], lowFirst ? 0 : 2}, {Ones[6], lowFirst ? 2 : 0}};
        FakeMatch match(GridWithOpenCells(HandPositions(targets, {1})));
        ASSERT_EQ(SingleTileScores(match, 1, {Ones[0], Ones[6]}),
                  lowFirst ? (std::vector<int>{1, 7}) : (std::vector<int>{7, 1}));
        // The fractions are given directly, since ByStrength would look Custom up in the config
        // and get the band of the entry it falls back to. The best is 7, and 7 * 0.5 = 3.5 is
        // rounded up to 4.
        const auto moves = match.MoveScoreCalculator().GetMovesWithinScoreRange(
            match.Grid(), std::vector<std::uint8_t>{1}, 0.5f, 0.5f);
        EXPECT_EQ(moves, std::vector{One(Ones[0])}) << lowFirst;
    }
    // The same rule in a fixed band: 4 and 7 are both 1.5 from the middle of 5 to 6.
    FakeMatch match(GridWithOpenCells(HandPositions({{Ones[0], 0}, {Ones[3], 1}, {Ones[6], 2}}, {1})));
    EXPECT_EQ(match.MoveScoreCalculator().GetMovesForScore(match.Grid(), std::vector<std::uint8_t>{1}, 5, 6),
              std::vector{One(Ones[3])});
}

TEST(BotBand, TheSearchLeavesTheGridAsItCame) {
    FakeMatch match(GridWithOpenCells(HandPositions({{Ones[0], 0}, {Ones[3], 1}, {Ones[6], 2}, {Ones[8], 3}}, {1})));
    // A copy is needed, as the match's own grid is the one that could change during the search.
    const game::GameGrid before = match.Grid().CreateCopy();
    // The returned moves do not matter here. Two 1s give candidates that use two slots at once, so
    // the search has more than single tiles to work through.
    BestMove(match, {1, 1, 0, 0, 0});
    ByStrength(match, {1, 1, 0, 0, 0}, BotType::Hard);
    for (const game::GridCell& cell : before) EXPECT_EQ(match.Grid().Item(cell.Position()).IsFilled(), cell.IsFilled());
}

// A bot with a single 1 on a board whose best move (10) and Medium choice (4) differ, with
// exactly `open` open cells.
std::unique_ptr<FakeMatch> BotPosition(std::size_t open) {
    const std::vector<std::pair<Cell, int>> targets{{Ones[0], 0}, {Ones[3], 1}, {Ones[6], 2}, {Ones[8], 3}};
    auto match = std::make_unique<FakeMatch>(GridWithOpenCells(HandPositions(targets, {1}, open)));
    match->SetHand(PlayerType::Opponent, {1});
    // The user must hold a tile, or the bot would turn to its best move whatever the number of
    // open cells.
    match->SetHand(PlayerType::User, {5, 5, 6, 6, 7});
    return match;
}

// The hand has five slots, empty ones included, so 2 * 5 = 10 reaches 10 open cells but not 11.
// With one cell more the bot goes back to its strength and plays the 4 at Ones[3] instead of the
// 10 at Ones[8].
TEST(BotMoveCommand, PlaysItsBestMoveWhenTwiceTheHandSizeReachesTheOpenCells) {
    auto ten = BotPosition(10);
    ASSERT_EQ(ten->Grid().OpenedCellsLeft(), 10);
    auto results = game::BotMoveCommand(*ten).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[8]));
    EXPECT_EQ(results[0].TotalScore(), 10);

    auto eleven = BotPosition(11);
    ASSERT_EQ(eleven->Grid().OpenedCellsLeft(), 11);
    results = game::BotMoveCommand(*eleven).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[3]));
}

TEST(BotMoveCommand, PlaysItsBestMoveWhenTheUserHoldsNoTile) {
    // Eleven open cells keep the hand-size rule out of play, so only the user's empty hand can
    // bring about the best move.
    auto owner = BotPosition(11);
    FakeMatch& match = *owner;
    match.SetHand(PlayerType::User, {0, 0, 0, 0, 0});
    const auto results = game::BotMoveCommand(match).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[8]));
}

// The scripted cell Ones[0] scores 1, which is neither the best move nor the Medium choice, so the
// cell played tells which of the three sources was used. At 10 open cells the best move outranks
// the script.
TEST(BotMoveCommand, PlaysTheScriptedMoveDuringTheGuidedMatchUnlessTheBestMoveTakesOver) {
    auto guided = BotPosition(11);
    guided->onboardingCompleted = false;
    guided->tutorialOpponentMoves = {One(Ones[0])};
    auto results = game::BotMoveCommand(*guided).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[0]));

    auto nearTheEnd = BotPosition(10);
    nearTheEnd->onboardingCompleted = false;
    nearTheEnd->tutorialOpponentMoves = {One(Ones[0])};
    results = game::BotMoveCommand(*nearTheEnd).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[8]));
}

TEST(BotMoveCommand, CommitsItsMoveEmptiesEveryPlayedSlotAndScoresWithTheDeckBonus) {
    auto owner = BotPosition(11);
    FakeMatch& match = *owner;
    // A preset move with a wrong tile in slot 1: it still leaves the hand.
    match.SetHand(PlayerType::Opponent, {1, 4, 9});
    // The solution has a 1 at this cell, so the 4 is refused: the cell stays open and the move
    // scores -1.
    const LetterMove wrong{4, 1, At(Ones[0].first, Ones[0].second)};
    std::vector<std::pair<int, std::uint8_t>> writes;
    // Attached after SetHand, so that only the writes of the command itself are recorded.
    match.LetterHands().at(PlayerType::Opponent).LetterChanged.Add([&](int slot, std::uint8_t number) {
        writes.emplace_back(slot, number);
    });

    // Moves given to the constructor are played as they stand, in place of a search.
    game::BotMoveCommand command(match, {One(Ones[3], 0), wrong});
    const auto results = command.Execute();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(command.ResultMoves(), (std::vector{One(Ones[3], 0), wrong}));
    EXPECT_EQ(results[0].TotalScore(), 4);
    EXPECT_EQ(results[1].TotalScore(), -1);
    EXPECT_TRUE(match.Grid().Item(Ones[3].first, Ones[3].second).IsFilled());
    EXPECT_FALSE(match.Grid().Item(Ones[0].first, Ones[0].second).IsFilled());
    EXPECT_EQ(match.HandOf(PlayerType::Opponent), (std::vector<std::uint8_t>{0, 0, 9, 0, 0}));
    // The whole hand is written back, slot by slot.
    EXPECT_EQ(writes, (std::vector<std::pair<int, std::uint8_t>>{{0, 0}, {1, 0}, {2, 9}, {3, 0}, {4, 0}}));
    // The right tile's 4 and the wrong tile's -1 make 3. There is no deck bonus, as this was not a
    // full hand of scoring tiles.
    EXPECT_EQ(match.ScoreController().GetScore(PlayerType::Opponent), 3);

    // A full hand of scoring tiles earns the deck bonus: five 1s on five open cells of row 0.
    std::set<Cell> rows;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) rows.emplace(column, row);
    // Rows 0 to 2 and the three sectors they form have nine gaps each, more than five tiles can
    // fill. The expected 10 is therefore 1 for each tile plus a bonus of 5.
    FakeMatch full(GridWithOpenCells(rows));
    full.SetHand(PlayerType::Opponent,
                 {SolutionAt(0, 0), SolutionAt(1, 0), SolutionAt(2, 0), SolutionAt(3, 0), SolutionAt(4, 0)});
    const auto fullResults = game::BotMoveCommand(full).Execute();  // the user has no tile: best move
    ASSERT_EQ(fullResults.size(), 5u);
    EXPECT_EQ(full.ScoreController().GetScore(PlayerType::Opponent), 5 + 5);
    EXPECT_EQ(full.HandOf(PlayerType::Opponent), std::vector<std::uint8_t>(5, 0));
}

TEST(BotMoveCommand, APassChangesNothing) {
    auto owner = BotPosition(11);
    FakeMatch& match = *owner;
    match.SetHand(PlayerType::Opponent, {0, 0, 0, 0, 0});
    int writes = 0;
    // Counts writes instead of comparing hands, because writing zeros over an empty hand would
    // leave no trace. A played move writes back all five slots, a pass none.
    match.LetterHands().at(PlayerType::Opponent).LetterChanged.Add([&](int, std::uint8_t) { ++writes; });
    const auto open = match.Grid().OpenedCellsLeft();
    EXPECT_TRUE(game::BotMoveCommand(match).Execute().empty());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(match.Grid().OpenedCellsLeft(), open);
    EXPECT_EQ(match.ScoreController().GetScore(PlayerType::Opponent), 0);
}

// A bot whose best move is chosen its own way.
class FirstCellBot final : public game::BotMoveCommand {
public:
    using BotMoveCommand::BotMoveCommand;

protected:
    // Ignores both arguments and names the cell that scores 1. The standard choice would take the
    // 10, so seeing Ones[0] played proves that this override was asked.
    std::vector<LetterMove> CalculateLastMoves(const game::GameGrid&, std::span<const std::uint8_t>) override {
        return {One(Ones[0])};
    }
};

TEST(BotMoveCommand, TheBestMoveChoiceCanBeReplaced) {
    // Ten open cells put the bot in its best-move case; with eleven it would choose by strength
    // and not need the override.
    auto owner = BotPosition(10);
    FakeMatch& match = *owner;
    const auto results = FirstCellBot(match).Execute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Move(), One(Ones[0]));
}

}  // namespace
