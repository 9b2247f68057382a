#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/MatchTestDoubles.hpp"

namespace gametest {
namespace {

using game::PlayerType;

// Whole matches with the bot's search playing the user's side through the game window's calls:
// tiles laid on cells and the submit button pressed.
class BotMatchTest : public MatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotMatchTest, SeededBotAgainstBotMatchRunsToAFullGrid) {
    const auto seed = static_cast<std::uint32_t>(GetParam());
    const int openCells = 15 + static_cast<int>(seed % 46);
    const std::set<Cell> open = ScatteredOpenCells(openCells, seed * 7919u + 1);
    engine::Random::InitState(seed);
    const game::BotType bots[] = {game::BotType::Easy, game::BotType::Medium, game::BotType::Hard};
    Build({.open = open, .firstMover = seed % 2 == 0 ? PlayerType::User : PlayerType::Opponent, .bot = bots[seed % 3]});
    Start();
    // The user's side aims at a band of its best score that changes with the seed.
    const float low = static_cast<float>(seed % 5) / 10.0f;
    const float high = low + 0.4f;

    int moves = 0;
    while (mode->winScreens == 0) {
        ASSERT_LT(++moves, 400) << "seed " << seed << ": the match must end; open " << match->Grid().OpenedCellsLeft()
                                << " user " << ::testing::PrintToString(Hand(PlayerType::User)) << " bot "
                                << ::testing::PrintToString(Hand(PlayerType::Opponent)) << " events " << events.size()
                                << " last " << (events.empty() ? "" : events.back()) << " locked "
                                << match->InteractivityLocker().IsLocked();
        const auto& userHand = game::MatchRules::Hand(*match, PlayerType::User);
        const std::vector<std::uint8_t> letters(userHand.begin(), userHand.end());
        const game::GameGrid gridCopy(match->Grid());
        std::vector<game::LetterMove> chosen =
            match->MoveScoreCalculator().GetMovesWithinScoreRange(gridCopy, letters, low, high);
        // With nothing in its band (or on a pass streak) it plays its best move, as the bot does.
        if (chosen.empty() || moves % 4 == 0)
            chosen = match->MoveScoreCalculator().GetMovesWithinScoreRange(gridCopy, letters, 1.0f, 1.0f);
        for (const game::LetterMove& move : chosen) Lay(move.NumberIndexInHand, move.Position.X(), move.Position.Y());
        Press();
        RunUntilIdle();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(BagConsistent(*match, mode->winScreens == 0)) << "seed " << seed << ", move " << moves;
        ASSERT_GE(match->ScoreController().GetScore(PlayerType::User), 0);
        ASSERT_GE(match->ScoreController().GetScore(PlayerType::Opponent), 0);
    }
    for (const game::GridCell& cell : match->Grid()) ASSERT_TRUE(cell.IsFilled()) << "seed " << seed;
    // Every tile was drawn for an unfilled cell, so a full grid leaves nothing in hand or bag.
    EXPECT_EQ(Hand(PlayerType::User), std::vector<std::uint8_t>(5, 0)) << "seed " << seed;
    EXPECT_EQ(Hand(PlayerType::Opponent), std::vector<std::uint8_t>(5, 0)) << "seed " << seed;
    EXPECT_TRUE(match->LetterBank().AvailableLettersNotInHands().empty()) << "seed " << seed;
    EXPECT_EQ(mode->levelCompleted, 1) << "seed " << seed;
    EXPECT_EQ(mode->winScreens, 1) << "seed " << seed;
    EXPECT_FALSE(mode->timerRunningAtEnd) << "seed " << seed;
    EXPECT_FALSE(match->Timer().IsRunning());
    EXPECT_EQ(mode->result, ExpectedResult(*match)) << "seed " << seed;
    EXPECT_TRUE(FollowsTheRoadOfAMove(events)) << "seed " << seed;
    // A failing routine is logged by the engine and ends quietly; none may have.
    EXPECT_EQ(Log(), std::vector<std::string>{}) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotMatchTest, ::testing::Range(0, 200));

}  // namespace
}  // namespace gametest
