/*
 * Plays matches on fakes, without the real animations, and checks the order of a move through the
 * event log, the fakes' counters and the state of the match. A match test builds the board,
 * adjusts the hands if needed, starts, lays tiles, presses and runs until idle. Hands are edited
 * between Build and Start, and tiles are laid before the press that scores them. The second half
 * tests the interstitial and rewarded ad commands without a match: the test plays the part of the
 * ad service and reports the outcome by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/tween/Tweens.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "modules/core/Threading/RoutineManager.hpp"

namespace gametest {
namespace {

using game::PlayerType;

// Lays every hand tile that has a matching open cell; the rest stay in the hand.
int LayCorrectTiles(MatchTest& test, game::GameInstance& match, FakeHand& hand, FakeGridView& grid) {
    // Cells already claimed in this call. With two 5s in the hand and one open cell for a 5, the
    // first slot takes the cell and the second tile stays in the hand.
    std::unordered_set<game::GridPosition> used;
    int laid = 0;
    const auto& userHand = game::MatchRules::Hand(match, PlayerType::User);
    for (int slot = 0; slot < userHand.Length(); ++slot) {
        const std::uint8_t number = userHand.Item(slot);
        // 0 marks an empty slot.
        if (number == 0) continue;
        for (const game::GridCell& cell : match.Grid()) {
            if (cell.IsFilled() || cell.CorrectNumber() != number || used.contains(cell.Position())) continue;
            used.insert(cell.Position());
            // This only points the fake tile at a cell. The grid itself stays unfilled until the
            // move is pressed, which is why used is needed.
            hand.tiles[static_cast<std::size_t>(slot)].slot = grid.GetCell(cell.Position());
            ++laid;
            // One cell per tile; without this the same tile would claim every matching cell.
            break;
        }
    }
    (void)test;
    return laid;
}

TEST_F(MatchTest, ScriptedMatchRunsToItsEndInTheOrderOfAMove) {
    // A fixed seed makes the random choices repeat from run to run.
    engine::Random::InitState(2024);
    Build({.open = ScatteredOpenCells(24, 17), .firstMover = PlayerType::User});
    Start();
    ASSERT_TRUE(match->Timer().IsRunning());

    for (int move = 0; mode->winScreens == 0; ++move) {
        // Turns a match that makes no progress into a failure instead of an endless loop.
        ASSERT_LT(move, 100) << "the match must end";
        // Moves 1, 4, 7 and so on are passes, so the run mixes passes with laid tiles.
        if (move % 3 == 1) {
            // A pass.
        } else {
            LayCorrectTiles(*this, *match, *hand, *gridView);
        }
        Press();
        RunUntilIdle();
        // The flag is true while the match goes on and false after the move that brought up the
        // win screen.
        ASSERT_TRUE(BagConsistent(*match, mode->winScreens == 0));
    }

    EXPECT_TRUE(FollowsTheRoadOfAMove(events));
    EXPECT_TRUE(match->Grid().IsGameCompleted());
    EXPECT_EQ(mode->levelCompleted, 1);
    EXPECT_EQ(mode->winScreens, 1);
    EXPECT_FALSE(mode->timerRunningAtEnd) << "the clock stops before the end handler runs";
    EXPECT_FALSE(match->Timer().IsRunning());
    const int user = match->ScoreController().GetScore(PlayerType::User);
    const int bot = match->ScoreController().GetScore(PlayerType::Opponent);
    // The expected result is worked out from the final scores, with equal scores giving a draw.
    EXPECT_EQ(mode->result, user > bot   ? game::MatchResult::Win
                            : user < bot ? game::MatchResult::Loss
                                         : game::MatchResult::Draw);
    EXPECT_TRUE(match->InteractivityLocker().IsLocked()) << "input stays locked after the end";
}

TEST_F(MatchTest, APassScoresNothingCountsASkipAndTheBotStillMoves) {
    engine::Random::InitState(5);
    Build({.open = ScatteredOpenCells(45, 8)});
    Start();
    const int openBefore = match->Grid().OpenedCellsLeft();

    Press();
    RunUntilIdle();

    EXPECT_EQ(match->ScoreController().GetScore(PlayerType::User), 0);
    // A pass counts as a move and as a skip, but places no tile.
    EXPECT_EQ(saver->data.Moves, 1);
    EXPECT_EQ(saver->data.Skips, 1);
    EXPECT_EQ(saver->data.TilesPlaced, 0);
    EXPECT_TRUE(animations->lastUser.empty());
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent);
    EXPECT_FALSE(animations->lastOpponent.empty()) << "the bot answers a pass";
    // The user laid nothing, so any drop in open cells comes from the bot's reply.
    EXPECT_LT(match->Grid().OpenedCellsLeft(), openBefore);
    EXPECT_NE(std::find(events.begin(), events.end(), "gsinter " + std::to_string(openBefore)), events.end())
        << "the interstitial is asked with the open cells after the user's move";
}

TEST_F(MatchTest, HandSlotOrderDecidesWhichTileEarnsASharedCombo) {
    // Row 0 has two open cells; whichever is scored second completes the row.
    Build({.open = Union({{{0, 0}, {1, 0}}, FirstCellsOf(7, 3)})});
    auto& userHand = game::MatchRules::Hand(*match, PlayerType::User);
    // Slots 1 and 4 get the two right tiles and slot 2, between them, a wrong one. The gap shows
    // that scoring follows slot numbers.
    userHand.SetItem(1, SolutionAt(0, 0));
    userHand.SetItem(4, SolutionAt(1, 0));
    const Cell wrongCell = *FirstCellsOf(7, 3).begin();
    // The tile goes on one of the cells from FirstCellsOf(7, 3), so its number must differ from 7.
    // A 5 at (0, 0) gives 5 here, and a 7 gives 6.
    userHand.SetItem(2, SolutionAt(0, 0) == 7 ? 6 : SolutionAt(0, 0));
    Start();

    // Laid in the order slot 4, slot 1, slot 2.
    Lay(4, 1, 0);
    Lay(1, 0, 0);
    Lay(2, wrongCell.first, wrongCell.second);
    // Taken after laying but before the press, while the laid cells still count as open. The two
    // right tiles then lower it by 2, and the wrong one leaves it alone.
    const int openBefore = match->Grid().OpenedCellsLeft();
    Press();
    RunUntilIdle();
    EXPECT_NE(std::find(events.begin(), events.end(), "gsinter " + std::to_string(openBefore - 2)), events.end())
        << "the interstitial is asked with the open cells the user's two right tiles left, before the bot's reply";

    const auto& results = animations->lastUser;
    ASSERT_EQ(results.size(), 3u);
    // The results come in slot order 1, 2, 4, although the tiles were laid as 4, 1, 2.
    EXPECT_EQ(results[0].Move().NumberIndexInHand, 1);
    EXPECT_EQ(results[1].Move().NumberIndexInHand, 2);
    EXPECT_EQ(results[2].Move().NumberIndexInHand, 4);
    // Slot 1 fills (0, 0) while (1, 0) is still open, so the row is not complete yet.
    EXPECT_FALSE(results[0].ComboResult().HasCompletedLine());
    EXPECT_TRUE(results[2].ComboResult().HasCompletedLine()) << "slot 4 is scored last and completes the row";
    EXPECT_LT(results[1].CellScore(), 0);
    EXPECT_EQ(userHand.Item(2), SolutionAt(0, 0) == 7 ? 6 : SolutionAt(0, 0)) << "a wrong tile stays in its slot";
}

TEST_F(MatchTest, TurnDelayWaitsEightTenthsOfASecondOfTweenTime) {
    engine::Random::InitState(3);
    Build({.open = ScatteredOpenCells(45, 4)});
    Start();

    Press();
    // Steps until an entry with this prefix is in the log and stores how many frames that took. It
    // looks before it steps, so 0 means the entry was already there, and -1 means it did not
    // appear within 100 frames.
    const auto frameOf = [&](const std::string& prefix, int& frame) {
        for (int f = 0; f < 100; ++f) {
            if (std::any_of(events.begin(), events.end(),
                            [&](const std::string& e) { return StartsWith(e, prefix); })) {
                frame = f;
                return;
            }
            engine::Engine::Frame(0.05f);
        }
        frame = -1;
    };
    int delayFrame = 0, opponentFrame = 0;
    frameOf("turn delay", delayFrame);
    ASSERT_GE(delayFrame, 0);
    // This count starts again from 0 once the delay has been logged, so it measures only the gap
    // between the delay and the bot's move.
    int framesAfter = 0;
    frameOf("opponent move", framesAfter);
    opponentFrame = framesAfter;
    ASSERT_GE(opponentFrame, 0);
    // 0.8 s at 0.05 s a frame: 16 frames, plus the frame in which the routine sees the end.
    EXPECT_GE(opponentFrame, 16);
    EXPECT_LE(opponentFrame, 18);
}

TEST_F(MatchTest, AMoveThatFillsTheLastCellEndsTheMatchWithoutABotMove) {
    Build({.open = {{4, 4}}});
    // Empties the bot's first slot before the match starts.
    game::MatchRules::Hand(*match, PlayerType::Opponent).SetItem(0, 0);
    Start();
    Lay(0, 4, 4);
    Press();
    RunUntilIdle();

    EXPECT_EQ(mode->levelCompleted, 1);
    EXPECT_EQ(mode->winScreens, 1);
    // Matches entries that begin with a lower-case "opponent", such as "opponent move 2".
    // "highlight Opponent" does not count.
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return StartsWith(e, "opponent"); }), 0);
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent) << "the bot's empty answer is still recorded";
    EXPECT_TRUE(match->LastMove().empty());
    EXPECT_TRUE(FollowsTheRoadOfAMove(events));
    EXPECT_FALSE(match->Timer().IsRunning());
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
}

TEST_F(MatchTest, ABotMoveThatFillsTheLastCellIsShownBeforeTheEnding) {
    // Two open cells, both numbers in the bot's hand: the user passes and the bot finishes.
    Build({.open = {{0, 0}, {1, 0}}});
    auto& userHand = game::MatchRules::Hand(*match, PlayerType::User);
    auto& botHand = game::MatchRules::Hand(*match, PlayerType::Opponent);
    // With no tiles the user can only pass, which leaves both cells to the bot.
    for (int slot = 0; slot < userHand.Length(); ++slot) userHand.SetItem(slot, 0);
    botHand.SetItem(0, SolutionAt(0, 0));
    botHand.SetItem(1, SolutionAt(1, 0));
    // The hands were changed directly, so they are checked against the bag before the match
    // starts.
    ASSERT_TRUE(BagConsistent(*match));
    Start();
    Press();
    RunUntilIdle();

    // The completion is logged before the user's move is shown, so the bot's reply is already
    // settled when the animations begin. The interstitial still gets 2, the open cells after the
    // user's pass and not after the reply. The ending waits until the bot's move has been shown.
    EXPECT_EQ(events,
              (EventLog{"highlight User", "level completed by Opponent", "user move 0", "gsinter 2",
                        "highlight Opponent", "turn delay",
                        "opponent move 2 +" + std::to_string(match->ScoreController().GetScore(PlayerType::Opponent)),
                        "game end", "win screen"}));
    EXPECT_TRUE(FollowsTheRoadOfAMove(events));
    EXPECT_EQ(mode->levelCompleted, 1);
    EXPECT_FALSE(mode->timerRunningAtEnd);
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent);
    // The positions are expected in this order, since comparing vectors also compares the order.
    EXPECT_EQ(match->LastMove(), (std::vector<game::GridPosition>{At(0, 0), At(1, 0)}));
}

// Nothing is pressed here: Start alone must bring the bot's opening move. It takes the usual road
// of a turn with an empty user move in front, and that move must not reach the saved counters, the
// progress or the analytics.
TEST_F(MatchTest, WhenTheOpponentOpensItsMoveFollowsAnUncountedEmptyUserMove) {
    engine::Random::InitState(8);
    Build({.open = ScatteredOpenCells(40, 1), .firstMover = PlayerType::Opponent});
    Start();
    // Guards the two indexed reads below.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "highlight Opponent");
    EXPECT_EQ(events[1], "user move 0");
    EXPECT_EQ(saver->data.Moves, 0);
    EXPECT_EQ(progress->progress.UserMovesAmount, 0u);
    EXPECT_EQ(analytics->submittedMoveChecks, 0);
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent);
    EXPECT_EQ(ads->bannerRequests, 1);
}

// One row of the table: the state of the ads and the onboarding, the placement passed in, and what
// the command should do with them.
struct InterstitialCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    bool onboardingCompleted;
    bool ready;
    bool accept;
    std::string placement;
    // The exact placements the ads should be asked for, empty when no request may be made.
    std::vector<std::string> asked;
    // True when completion must come during the creating call, false when the command has to wait
    // for the ad to close.
    bool completesAtOnce;
};

class InterstitialCommandTest : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialCommandTest, AsksTheAdsAndCompletesOnNoAdsOrClose) {
    const InterstitialCase& c = GetParam();
    auto ads = std::make_shared<FakeAds>();
    auto progress = std::make_shared<FakeProgress>();
    ads->ready = c.ready;
    ads->accept = c.accept;
    progress->onboardingCompleted = c.onboardingCompleted;
    int completed = 0;
    std::vector<game::AdState> states;
    // The callbacks capture completed and states by reference. Both are declared before the
    // command and so outlive it.
    auto command = game::ShowInterstitialCommand::ShowInterstitial(
        ads, progress, c.placement, [&] { ++completed; }, [&](game::AdState s) { states.push_back(s); });
    EXPECT_EQ(ads->shownPlacements, c.asked);
    EXPECT_EQ(completed, c.completesAtOnce ? 1 : 0);
    if (!c.completesAtOnce) {
        // Being shown is passed on to the state callback but does not complete the command.
        // Closing does.
        ads->InterstitialStateChanged.Raise(game::AdState::shown);
        EXPECT_EQ(completed, 0);
        ads->InterstitialStateChanged.Raise(game::AdState::closed);
        EXPECT_EQ(completed, 1);
        // A second close must reach neither callback: completed stays at 1 and the states below
        // still hold two entries.
        ads->InterstitialStateChanged.Raise(game::AdState::closed);
        EXPECT_EQ(completed, 1) << "unsubscribed once complete";
        EXPECT_EQ(states, (std::vector<game::AdState>{game::AdState::shown, game::AdState::closed}));
    } else {
        // Completing without an ad is reported as a single noads state.
        EXPECT_EQ(states, std::vector<game::AdState>{game::AdState::noads});
    }
}

// When no ad is ready, only the "gamescreen" row expects a changed name; "game_start" is asked as
// it is. In the onboarding row ready and accept are both true, so the empty list can come only
// from the onboarding flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialCommandTest,
    ::testing::Values(InterstitialCase{"ReadyShows", true, true, true, "gamescreen", {"gamescreen"}, false},
                      InterstitialCase{"ReadyButRefused", true, true, false, "game_win", {"game_win"}, true},
                      InterstitialCase{"NotReadyBetweenMovesAsksUnderItsOwnName",
                                       true,
                                       false,
                                       true,
                                       "gamescreen",
                                       {"gamescreen_progress_is_ready_false"},
                                       true},
                      InterstitialCase{
                          "NotReadyElsewhereAsksThePlacement", true, false, true, "game_start", {"game_start"}, true},
                      InterstitialCase{"DuringTheOnboardingNothingIsAsked", false, true, true, "gamescreen", {}, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Holds a reward request open until the test ends it. GetReward stores the completion callback in
// pending, and calling pending plays the part of the ad's final report.
class FakeRewarded final : public game::IRewardedFacade {
public:
    bool GetReward(const std::string& key, std::function<void()>,
                   std::function<void(game::RewardRequestCompletionData)> done) override {
        // The key is recorded before the busy check, so refused requests are listed too.
        keys.push_back(key);
        // On refusal the callback is dropped, so no report will follow and the caller has only the
        // return value to go by.
        if (busy) return false;
        pending = std::move(done);
        return true;
    }
    bool busy = false;
    std::vector<std::string> keys;
    std::function<void(game::RewardRequestCompletionData)> pending;
};

TEST(RewardedCommandTest, BackDoesNothingUntilTheRequestFinishes) {
    auto rewarded = std::make_shared<FakeRewarded>();
    auto windows = std::make_shared<FakeWindows>();
    int backs = 0;
    // escape is the current Back handler. The command replaces it while the ad runs, and backs
    // shows when this one is in place again.
    windows->escape = [&] { ++backs; };
    std::vector<bool> results;
    auto command =
        game::ShowRewardedCommand::Create(rewarded, windows, "game_hint", [&](bool r) { results.push_back(r); });
    command->Execute();

    windows->escape();
    EXPECT_EQ(backs, 0) << "Back is a no-op while the ad runs";
    EXPECT_FALSE(command->IsCompleted());
    // The first value is the one that reaches the result callback and WasAdCompleted.
    rewarded->pending({true, game::RewardedState::FinallyDone});
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(command->WasAdCompleted());
    EXPECT_EQ(results, std::vector<bool>{true});
    windows->escape();
    EXPECT_EQ(backs, 1) << "the saved Back handler is back";
}

TEST(RewardedCommandTest, ACommandItsCallerLetsGoOfStillCompletesAndGivesBackBack) {
    auto rewarded = std::make_shared<FakeRewarded>();
    auto windows = std::make_shared<FakeWindows>();
    int backs = 0;
    windows->escape = [&] { ++backs; };
    std::vector<bool> results;
    // The returned pointer is a temporary that is gone at the end of this statement, so the
    // command has to stay alive by other means until the report arrives.
    game::ShowRewardedCommand::Create(rewarded, windows, "game_hint", [&](bool r) { results.push_back(r); })->Execute();
    // Calling an empty std::function would throw, so the test stops here if no request was made.
    ASSERT_TRUE(rewarded->pending);
    // A failed ad must restore the Back handler just as a watched one does.
    rewarded->pending({false, game::RewardedState::Error});
    EXPECT_EQ(results, std::vector<bool>{false});
    windows->escape();
    EXPECT_EQ(backs, 1);
}

// The routine needs running engine frames, which the plain rewarded tests do without.
class RewardedRoutineTest : public core::testing::EngineFixture {};

TEST_F(RewardedRoutineTest, TheAsynchronousRequestEndsWithTheFacadesReport) {
    auto rewarded = std::make_shared<FakeRewarded>();
    auto windows = std::make_shared<FakeWindows>();
    // No result callback is given, so the outcome is read from the command itself.
    auto command = game::ShowRewardedCommand::Create(rewarded, windows, "game_swap", {});
    engine::RoutineHandle routine =
        core::RoutineManager::Instance()->StartCor(game::ShowRewardedCommand::ExecuteAsync(command));
    // Five frames without a report must leave the routine waiting.
    Step(5);
    EXPECT_TRUE(routine.IsRunning()) << "waits while the ad runs";
    ASSERT_TRUE(rewarded->pending);
    rewarded->pending({true, game::RewardedState::FinallyDone});
    // The report arrives between frames, and the routine gets two of them to notice it and end.
    Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(command->WasAdCompleted());
}

TEST(RewardedCommandTest, AnIgnoredRequestCompletesAsNotWatchedAndGivesBackBack) {
    auto rewarded = std::make_shared<FakeRewarded>();
    // GetReward now returns false and keeps no callback, so the command must finish within Execute
    // itself. That is why nothing calls pending in this test.
    rewarded->busy = true;
    auto windows = std::make_shared<FakeWindows>();
    int backs = 0;
    windows->escape = [&] { ++backs; };
    std::vector<bool> results;
    auto command =
        game::ShowRewardedCommand::Create(rewarded, windows, "game_swap", [&](bool r) { results.push_back(r); });
    command->Execute();
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_FALSE(command->WasAdCompleted());
    EXPECT_EQ(results, std::vector<bool>{false});
    windows->escape();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace gametest
