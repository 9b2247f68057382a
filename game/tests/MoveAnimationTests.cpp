/*
 * Plays the move animations on a test board and checks, frame by frame, when tiles, cells,
 * counters and the score panel change. A test builds the board, lays tiles to get scored move
 * results, and hands those to a single stage or to the conductor. RunProbing then steps the frames
 * and calls a probe that looks at the board at chosen times, while the recorded tile returns,
 * sounds and score additions show what happened and in which order. The board has to be built
 * first, since laying a tile reads the hand and the match. Expected times allow a few frames of
 * slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/Game/GridView/Animations/OpponentLetterErrorAnimation.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentTemplates.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/tests/AnimationFixture.hpp"

namespace gametest {
namespace {

using game::HandReturnAnimationType;
using game::PlayerType;
using game::SoundType;

// The length RunProbing gives to one step. Tolerances are written in multiples of it: 3 * kFrame
// is 0.05 s.
constexpr float kFrame = 1.0f / 60.0f;

// An open cell of the board whose correct number is `number`, not in `taken`.
Cell OpenCellFor(const game::GameInstance& match, std::uint8_t number, const std::vector<Cell>& taken = {}) {
    // Goes row by row from y = 0 and takes the first match, so the same board and `taken` list
    // give the same cell.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const game::GridCell& cell = match.Grid().Item(x, y);
            if (cell.IsFilled() || cell.CorrectNumber() != number) continue;
            // Keeps two tiles of one move off the same cell, which still counts as open because
            // laying a tile only adds it to `taken`.
            if (std::find(taken.begin(), taken.end(), Cell{x, y}) != taken.end()) continue;
            return {x, y};
        }
    // No cell found. LayTile turns the negative x into a test failure.
    return {-1, -1};
}
// An open cell whose correct number is not `number`.
Cell OpenCellNotFor(const game::GameInstance& match, std::uint8_t number, const std::vector<Cell>& taken = {}) {
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const game::GridCell& cell = match.Grid().Item(x, y);
            // The same scan with the number test reversed: laying `number` on the cell found is a
            // wrong move.
            if (cell.IsFilled() || cell.CorrectNumber() == number) continue;
            if (std::find(taken.begin(), taken.end(), Cell{x, y}) != taken.end()) continue;
            return {x, y};
        }
    return {-1, -1};
}

class MoveAnimationTest : public AnimationTest {
protected:
    // Steps one frame at a time until the stage ends, calling `probe` with the seconds since its start
    // after each frame.
    static float RunProbing(const engine::RoutineHandle& handle, const std::function<void(float)>& probe,
                            float limit = 20) {
        // The limit turns a stage that never ends into a failure instead of a hang: 20 s allows at
        // most 1200 frames.
        int frames = 0;
        while (handle.IsRunning() && frames < static_cast<int>(limit * 60)) {
            Step();
            ++frames;
            // The first call comes with t = 1/60, after one step. What holds at time 0 has to be
            // checked before RunProbing.
            probe(static_cast<float>(frames) * kFrame);
        }
        EXPECT_FALSE(handle.IsRunning());
        // The length is counted in whole frames, so it can differ from the nominal time by a
        // frame; a stage that has already ended gives 0.
        return static_cast<float>(frames) * kFrame;
    }

    // Lays hand tile `slot` on a cell that it fits (right) or does not (wrong), as scored.
    game::MoveResult LayTile(int slot, bool right, std::vector<Cell>& taken) {
        // `at` throws for a slot outside the hand.
        const std::uint8_t number = tiles.at(static_cast<std::size_t>(slot))->letter;
        const Cell cell = right ? OpenCellFor(*match, number, taken) : OpenCellNotFor(*match, number, taken);
        EXPECT_GE(cell.first, 0) << "no open cell for tile " << slot;
        // Callers pass the same list for the whole move; its entries line up with the results, and
        // tests use them to find each tile's cell.
        taken.push_back(cell);
        // The score is set here from `right`, 1 or -1, and no combo is added.
        return Laid(slot, cell.first, cell.second, right ? 1 : -1);
    }
};

// One move and what it should show. The fields after `right` are the expected results.
struct VerdictCase {
    const char* name;
    std::vector<bool> right;  // one entry per laid tile, from hand slot 0
    // A single right tile is enough for the success sound, as OneRightOneWrong shows.
    SoundType sound;
    // Plus 1 for a right tile and minus 1 for a wrong one: three wrong tiles give -3, one of each
    // gives 0.
    int sum;
    // Seconds for the whole stage. With a sum of 0 it ends at 0.85 s, when the score would be due;
    // otherwise it runs 0.9 s longer, to 1.75 s.
    float length;
};

class VerdictTest : public MoveAnimationTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, EachTileShowsItsVerdictLeavesItsCellAtHalfASecondAndThePanelGetsTheSum) {
    const VerdictCase& c = GetParam();
    {
        BuildAnimatedBoard();
        std::vector<Cell> taken;
        std::vector<game::MoveResult> results;
        for (std::size_t i = 0; i < c.right.size(); ++i)
            results.push_back(LayTile(static_cast<int>(i), c.right[i], taken));

        const engine::RoutineHandle handle = Begin(letters->Execute(results));
        // At once: one frame per tile, right ones in the positive look, and a "+1"/"-1" counter.
        const std::vector<game::HighlightAnimation*> frames = ActiveFrames();
        // An ASSERT, because the loop below indexes the frames by tile.
        ASSERT_EQ(frames.size(), c.right.size());
        std::vector<std::string> expectedCounters;
        for (std::size_t i = 0; i < c.right.size(); ++i) {
            // Alpha is set to 1 before comparing, so the check concerns the colour and not how far
            // the frame has faded.
            EXPECT_EQ(frames[i]->Border()->color().WithAlpha(1),
                      c.right[i] ? palette.PositiveScore : palette.NegativeScore);
            expectedCounters.push_back(c.right[i] ? "+1" : "-1");
        }
        EXPECT_EQ(ActiveCounters(), expectedCounters);
        ASSERT_EQ(sound->Types(), std::vector<SoundType>{c.sound}) << "one sound for the whole move";

        // Each flag makes its check run once, on the first frame at or past its time, as frames
        // need not fall exactly on it.
        bool checkedBefore = false, checkedAfter = false, checkedScore = false;
        const float length = RunProbing(handle, [&](float t) {
            // The first frame past 0.47 s is the 29th, at 0.483 s, one frame before the returns
            // are due.
            if (!checkedBefore && t >= 0.47f) {
                checkedBefore = true;
                // Covers the tiles left in the hand as well as the laid ones.
                for (TestTile* tile : tiles) EXPECT_TRUE(tile->returns.empty()) << "returned before 0.5 s";
            }
            if (!checkedAfter && t >= 0.53f) {
                // Set before the checks: a failed ASSERT leaves only this lambda, and the flag
                // keeps it from failing again on every later frame.
                checkedAfter = true;
                for (std::size_t i = 0; i < c.right.size(); ++i) {
                    const TestTile& tile = *tiles[i];
                    ASSERT_EQ(tile.returns.size(), 1u);
                    EXPECT_EQ(tile.returns[0],
                              c.right[i] ? HandReturnAnimationType::Fade : HandReturnAnimationType::Fly);
                    // The cell shows the number only if the tile was right; after a wrong tile it
                    // is open again.
                    EXPECT_EQ(ShowsFilled(taken[i].first, taken[i].second), c.right[i]);
                    // The right tile's number is spent; the wrong one keeps it for the next move.
                    EXPECT_EQ(tile.letter == 0, c.right[i]);
                }
                EXPECT_TRUE(scorePanel->added.empty()) << "the score waits for 0.85 s";
            }
            // Looks again just before the score is due, for example on frame 49 at 0.817 s, to
            // catch an addition that comes too early.
            if (t >= 0.8f && t <= 0.83f) { EXPECT_TRUE(scorePanel->added.empty()) << "the score waits for 0.85 s"; }
            // Two frames of slack put this check at about 0.883 s. A sum of 0 is left out because
            // nothing should arrive.
            if (!checkedScore && c.sum != 0 && t >= 0.85f + 2 * kFrame) {
                checkedScore = true;
                {
                    ASSERT_EQ(scorePanel->added.size(), 1u);
                    EXPECT_EQ(scorePanel->added[0].player, PlayerType::User);
                    EXPECT_EQ(scorePanel->added[0].score, c.sum);
                    EXPECT_FALSE(scorePanel->added[0].immediately);
                }
            }
        });
        // Without this, a stage that ended too early would skip the checks in the probe and still
        // pass.
        EXPECT_TRUE(checkedAfter);
        EXPECT_EQ(checkedScore, c.sum != 0);
        if (c.sum == 0) { EXPECT_TRUE(scorePanel->added.empty()) << "a sum of 0 changes no score"; }
        EXPECT_NEAR(length, c.length, 3 * kFrame);
        // Tiles that were not laid must stay untouched: after TwoRight these are the ones from
        // slot 2 on.
        for (std::size_t i = c.right.size(); i < tiles.size(); ++i) EXPECT_TRUE(tiles[i]->returns.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, VerdictTest,
    ::testing::Values(VerdictCase{"TwoRight", {true, true}, SoundType::LetterSuccess, 2, 1.75f},
                      VerdictCase{"AllWrong", {false, false, false}, SoundType::LetterNegative, -3, 1.75f},
                      VerdictCase{"OneRightOneWrong", {true, false}, SoundType::LetterSuccess, 0, 0.85f}),
    [](const auto& test) { return std::string(test.param.name); });

// An empty list must be accepted by each of the four stages, with no sound, frame or score left
// behind. The opponent stage also takes a score change, 0 here.
TEST_F(MoveAnimationTest, AnEmptyMoveEndsAtOnceWithoutASound) {
    BuildAnimatedBoard();
    EXPECT_EQ(Play(letters->Execute({})), 0);
    EXPECT_EQ(Play(completion->Execute({})), 0);
    EXPECT_EQ(Play(bonus->Execute({})), 0);
    EXPECT_EQ(Play(opponent->Execute({}, 0)), 0);
    EXPECT_TRUE(sound->played.empty());
    EXPECT_TRUE(ActiveFrames().empty());
    EXPECT_TRUE(scorePanel->added.empty());
}

// The returns are delayed calls linked to the tiles, not steps of the routine: stopping the turn
// keeps them, destroying a tile drops only its own.
TEST_F(MoveAnimationTest, TileReturnsOutliveTheStoppedRoutineButNotTheirTile) {
    BuildAnimatedBoard();
    std::vector<Cell> taken;
    // A braced list is evaluated from left to right, so each call sees the cells taken by the ones
    // before it.
    std::vector<game::MoveResult> results{LayTile(0, true, taken), LayTile(1, false, taken), LayTile(2, true, taken)};
    const engine::RoutineHandle handle = Begin(letters->Execute(results));
    // Long enough for the stage to have begun, well short of the 0.5 s at which the returns are
    // due.
    StepSeconds(0.1f);
    window->GetComponent<game::GameWindowAnimations>()->StopRoutine(handle);
    // The reference turns empty when its object is destroyed, whereas the plain pointer in `tiles`
    // would dangle and must not be read after this.
    engine::Ref<TestTile> gone(tiles[2]);
    engine::Destroy(tiles[2]->gameObject());
    // Brings the time to 0.7 s, past the moment of the returns.
    StepSeconds(0.6f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(tiles[0]->returns, std::vector<HandReturnAnimationType>{HandReturnAnimationType::Fade});
    EXPECT_EQ(tiles[1]->returns, std::vector<HandReturnAnimationType>{HandReturnAnimationType::Fly});
    // Filling the cell belongs to the delayed call too, so it still happens after the stop.
    EXPECT_TRUE(ShowsFilled(taken[0].first, taken[0].second));
    EXPECT_FALSE(ShowsFilled(taken[2].first, taken[2].second)) << "the destroyed tile's call never ran";
    EXPECT_TRUE(scorePanel->added.empty()) << "the stopped routine adds nothing";
}

// The returns ignore the engine's time scale, the score wait does not.
TEST_F(MoveAnimationTest, ReturnsCountUnscaledTime) {
    BuildAnimatedBoard();
    std::vector<Cell> taken;
    std::vector<game::MoveResult> results{LayTile(0, true, taken)};
    // Set before the stage begins, so its whole run is at half speed.
    engine::Time::SetTimeScale(0.5f);
    const engine::RoutineHandle handle = Begin(letters->Execute(results));
    // 0.55 s of real time is only 0.275 s scaled, so a return that followed the scale would not
    // have come yet.
    StepSeconds(0.55f);
    EXPECT_EQ(tiles[0]->returns.size(), 1u);
    // Now 1.4 s real and 0.7 s scaled, still short of 0.85 s.
    StepSeconds(0.85f);
    EXPECT_TRUE(scorePanel->added.empty()) << "0.85 s of scaled time takes 1.7 s";
    // Now 1.8 s real and 0.9 s scaled, so the score has arrived.
    StepSeconds(0.4f);
    EXPECT_EQ(scorePanel->added.size(), 1u);
    // The scale is global; it goes back to 1 so that the rest of this stage and later tests run at
    // normal speed.
    engine::Time::SetTimeScale(1);
    RunToEnd(handle);
}

enum class Unit { Row, Sector, Column };

// What one laid tile completes, and the times in seconds at which its frames and counters should
// be seen.
struct CompletionCase {
    const char* name;
    std::vector<Unit> units;  // what the tiles complete, in the order expected on screen
    int score;                // points of one unit
    // When the border of each frame first becomes visible, in the order of `units`.
    std::vector<float> starts;
    // When each counter's points reach the panel; empty if the units are worth nothing. In
    // RowAndSectorOfOneTile the second counter appears at 0.95 s and arrives 0.7 s later, at 1.65
    // s.
    std::vector<float> counterArrivals;
    float length;
};

class CompletionTest : public MoveAnimationTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, CompletedUnitsAreFramedInTurnAndTheirCountersArriveOnTheirDelays) {
    const CompletionCase& c = GetParam();
    {
        BuildAnimatedBoard();
        std::vector<Cell> taken;
        // The units are reduced to three flags, so the stage knows nothing of the order in the
        // case and has to produce it itself.
        const bool row = std::find(c.units.begin(), c.units.end(), Unit::Row) != c.units.end();
        const bool sector = std::find(c.units.begin(), c.units.end(), Unit::Sector) != c.units.end();
        const bool column = std::find(c.units.begin(), c.units.end(), Unit::Column) != c.units.end();
        game::MoveResult laid = LayTile(0, true, taken);
        // Only the move is taken from the laid tile; the combo is new. Its flags go in as row,
        // column, sector, which is not the order on screen.
        const game::MoveResult result(laid.Move(), 1, game::ComboResult(row, column, sector, c.score));

        std::vector<float> arrivals;
        const engine::RoutineHandle handle = Begin(completion->Execute({result}));
        // The frames exist from the start and stay transparent until their turn, so their number
        // and sizes can be checked before any stepping.
        std::vector<game::HighlightAnimation*> frames = ActiveFrames();
        ASSERT_EQ(frames.size(), c.units.size());
        const float cell = Slot(0, 0).Size().x;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const engine::Vector2 size = frames[i]->Border()->size();
            // In cells: a row is 9 by 1, a sector 3 by 3 and a column 1 by 9.
            const engine::Vector2 expected = c.units[i] == Unit::Row      ? engine::Vector2{9 * cell, cell}
                                             : c.units[i] == Unit::Sector ? engine::Vector2{3 * cell, 3 * cell}
                                                                          : engine::Vector2{cell, 9 * cell};
            // A fifth of a cell leaves room for borders and gaps, yet is far too little to take
            // one kind of unit for another.
            EXPECT_NEAR(size.x, expected.x, cell * 0.2f) << "frame " << i;
            EXPECT_NEAR(size.y, expected.y, cell * 0.2f) << "frame " << i;
        }
        std::vector<bool> started(frames.size(), false);
        const float length = RunProbing(handle, [&](float t) {
            for (std::size_t i = 0; i < frames.size(); ++i) {
                // Any alpha above 0 counts as started, so the time noted is that of the first
                // visible frame.
                const bool lit = frames[i]->Border()->color().a > 0;
                if (lit && !started[i]) {
                    started[i] = true;
                    EXPECT_NEAR(t, c.starts[i], 3 * kFrame) << "frame " << i << " started";
                }
            }
            while (arrivals.size() < scorePanel->added.size()) arrivals.push_back(t);
        });
        // A frame that never lit would have had no start time checked.
        EXPECT_EQ(started, std::vector<bool>(frames.size(), true));
        // WorthNothing still gets its frame but expects no arrivals here.
        ASSERT_EQ(arrivals.size(), c.counterArrivals.size()) << "one counter per unit with points";
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_NEAR(arrivals[i], c.counterArrivals[i], 3 * kFrame) << "counter " << i;
            EXPECT_EQ(scorePanel->added[i].score, c.score);
            EXPECT_EQ(scorePanel->added[i].player, PlayerType::User);
        }
        EXPECT_NEAR(length, c.length, 2 * kFrame);
    }
}

// A counter adds its points 0.4 s of showing plus 0.3 s of flight after it appears.
INSTANTIATE_TEST_SUITE_P(
    Units, CompletionTest,
    ::testing::Values(CompletionCase{"OneRow", {Unit::Row}, 9, {0}, {0.2f + 0.7f}, 1.6f},
                      CompletionCase{
                          "RowAndSectorOfOneTile", {Unit::Row, Unit::Sector}, 9, {0, 0.5f}, {0.9f, 0.95f + 0.7f}, 2.4f},
                      CompletionCase{"RowSectorAndColumn",
                                     {Unit::Row, Unit::Sector, Unit::Column},
                                     9,
                                     {0, 0.5f, 1.3f},
                                     {0.9f, 1.65f, 1.75f + 0.7f},
                                     3.2f},
                      CompletionCase{"WorthNothing", {Unit::Row}, 0, {0}, {}, 1.6f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MoveAnimationTest, TheBonusOfAFullHandOfRightTilesComesFirstWithItsEmoji) {
    BuildAnimatedBoard();
    std::vector<Cell> taken;
    std::vector<game::MoveResult> results;
    // Five right tiles are the full hand that earns the bonus.
    for (int slot = 0; slot < 5; ++slot) results.push_back(LayTile(slot, true, taken));

    // Runs through the conductor rather than a single stage, because the order of the stages is
    // what is tested.
    const engine::RoutineHandle handle = Begin(conductor->PlayUserMoveAnimations(results));
    uielements::ZellEmojiElementBase* element = emoji->BaseEmoji();
    ASSERT_NE(element, nullptr) << "the emoji is made on first use";
    ASSERT_NE(element->EmojiInstance(), nullptr);
    EXPECT_EQ(element->EmojiInstance()->EmojiId, 7);
    EXPECT_EQ(element->SubText->text(), "+5");
    EXPECT_EQ(sound->Types(), std::vector<SoundType>{SoundType::DeckBonus});
    EXPECT_TRUE(ActiveFrames().empty()) << "the verdicts wait for the emoji";

    // Taken from the emoji's own duration and the controller's delay, so the expected time follows
    // if either value changes.
    const float bonusAt = element->Duration + game::DeckBonusAnimationController::AdditionalScoreChangeDelay_;
    // -1 means not seen yet; the probe stores only the first time of each.
    float added = -1, verdicts = -1;
    RunProbing(handle, [&](float t) {
        if (added < 0 && !scorePanel->added.empty()) added = t;
        if (verdicts < 0 && !ActiveFrames().empty()) {
            verdicts = t;
            // The verdict frames may appear only once the emoji has been switched off.
            EXPECT_FALSE(element->gameObject()->activeSelf()) << "the emoji's play has ended";
        }
    });
    EXPECT_NEAR(added, bonusAt, 2 * kFrame);
    // At least two, since the checks below read the first two entries: the bonus, then the sum of
    // the verdicts.
    ASSERT_GE(scorePanel->added.size(), 2u);
    EXPECT_EQ(scorePanel->added[0].score, 5);
    EXPECT_EQ(scorePanel->added[0].player, PlayerType::User);
    EXPECT_EQ(scorePanel->added[1].score, 5) << "then the five cell points";
    EXPECT_GT(verdicts, bonusAt);
    // The whole list is compared, which also rules out a second bonus sound.
    EXPECT_EQ(sound->Types(), (std::vector<SoundType>{SoundType::DeckBonus, SoundType::LetterSuccess}));
}

class NoBonusTest : public MoveAnimationTest, public ::testing::WithParamInterface<std::vector<bool>> {};

// The stage must end at once and leave no trace, not even an emoji object, which would have been
// made on first use.
TEST_P(NoBonusTest, NoBonusWithoutAFullHandOfRightTiles) {
    BuildAnimatedBoard();
    std::vector<Cell> taken;
    std::vector<game::MoveResult> results;
    for (std::size_t i = 0; i < GetParam().size(); ++i)
        results.push_back(LayTile(static_cast<int>(i), GetParam()[i], taken));
    EXPECT_EQ(Play(bonus->Execute(results)), 0);
    EXPECT_EQ(emoji->BaseEmoji(), nullptr);
    EXPECT_TRUE(sound->played.empty());
    EXPECT_TRUE(scorePanel->added.empty());
}

// Two ways to miss the bonus: four right tiles do not fill the hand, and five with the third one
// wrong are not all right.
INSTANTIATE_TEST_SUITE_P(Moves, NoBonusTest,
                         ::testing::Values(std::vector<bool>{true, true, true, true},
                                           std::vector<bool>{true, true, false, true, true}),
                         [](const auto& test) { return test.index == 0 ? "FourRight" : "FiveOneWrong"; });

// Without an emoji (no elements service) the bonus still reaches the panel and the stage ends.
TEST_F(MoveAnimationTest, TheBonusIsNotLostWithoutAnEmoji) {
    BuildAnimatedBoard();
    // Takes away the source of the emoji before the bonus is played.
    emoji->SetUiElementsController(nullptr);
    std::vector<Cell> taken;
    std::vector<game::MoveResult> results;
    for (int slot = 0; slot < 5; ++slot) results.push_back(LayTile(slot, true, taken));
    // With no emoji to wait for, the stage takes no time, and the points must be on the panel by
    // then.
    EXPECT_EQ(Play(bonus->Execute(results)), 0);
    ASSERT_EQ(scorePanel->added.size(), 1u);
    EXPECT_EQ(scorePanel->added[0].score, 5);
}

// One opponent's move. `delta` is handed to the stage as it stands and not added up from the
// results; for right, wrong, right it is 1 - 1 + 1 = 1.
struct OpponentCase {
    const char* name;
    std::vector<bool> right;
    int delta;
    float scoreAt;  // when the opponent's points reach the panel
};

class OpponentMoveTest : public MoveAnimationTest, public ::testing::WithParamInterface<OpponentCase> {
protected:
    // Replaces BuildAnimatedBoard in these tests. The template is registered before it is
    // instantiated, and the view is given to the match before the opponent stage is played.
    void BuildWithOpponentView() {
        BuildAnimatedBoard();
        MakeCellTargets();
        game::OpponentTemplates::Register();
        opponentView = engine::Resources::Instantiate(game::OpponentTemplates::OpponentView, canvas->gameObject())
                           ->GetComponent<game::OpponentView>();
        ASSERT_NE(opponentView, nullptr);
        match->UiDependencies().OpponentView = opponentView->ForMatch();
        Step();
    }
    // Owned by its object under the canvas; null until BuildWithOpponentView has run.
    game::OpponentView* opponentView = nullptr;
};

// The tiles fly 0.4 s apart and start hiding 0.3 s after the last lands ((n - 1) x 0.4 + 0.7 s):
// then the right cells fill as the opponent's last move and the wrong ones fail; a move with a
// wrong tile waits 0.95 s more before the score.
TEST_P(OpponentMoveTest, TheCellsChangeAsTheTilesHideAndTheScoreFollows) {
    const OpponentCase& c = GetParam();
    BuildWithOpponentView();
    std::vector<Cell> cells;
    std::vector<game::MoveResult> results;
    for (std::size_t i = 0; i < c.right.size(); ++i) {
        // The opponent's tiles do not come from the hand, so the numbers are simply 1, 2, 3 by
        // position.
        const std::uint8_t number = static_cast<std::uint8_t>(i + 1);
        const Cell cell = c.right[i] ? OpenCellFor(*match, number, cells) : OpenCellNotFor(*match, number, cells);
        cells.push_back(cell);
        results.emplace_back(game::LetterMove{number, static_cast<int>(i), At(cell.first, cell.second)},
                             c.right[i] ? 1 : -1, game::ComboResult());
    }
    // Counts the error animations switched on under the move's cells; one that is inactive adds 0.
    const auto errorsPlaying = [&] {
        int playing = 0;
        for (const Cell& cell : cells)
            for (auto* error : Slot(cell.first, cell.second)
                                   .gameObject()
                                   ->GetComponentsInChildren<game::OpponentLetterErrorAnimation>())
                playing += error->gameObject()->activeSelf() ? 1 : 0;
        return playing;
    };
    // Two tiles give 0.4 + 0.7 = 1.1 s, three give 0.8 + 0.7 = 1.5 s.
    const float hideAt = static_cast<float>(c.right.size() - 1) * 0.4f + 0.7f;
    int wrong = 0;
    for (bool right : c.right) wrong += right ? 0 : 1;

    float scoreSeen = -1;
    bool before = false, after = false;
    const float length = RunProbing(Begin(opponent->Execute(results, c.delta)), [&](float t) {
        // Up to 0.1 s before the tiles hide, the cells must show neither a number nor an error.
        if (!before && t >= hideAt - 0.1f) {
            before = true;
            for (const Cell& cell : cells) EXPECT_FALSE(ShowsFilled(cell.first, cell.second));
            EXPECT_EQ(errorsPlaying(), 0);
        }
        // 0.2 s after the hiding starts, right cells are filled and each wrong one has its error
        // playing.
        if (!after && t >= hideAt + 0.2f) {
            after = true;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                EXPECT_EQ(ShowsFilled(cells[i].first, cells[i].second), c.right[i]) << i;
                // A wrong cell has no filled number whose colour could be compared.
                if (!c.right[i]) continue;
                const game::FilledCellState* state = Slot(cells[i].first, cells[i].second).Content()->FilledState();
                EXPECT_EQ(state->LetterText()->color(), state->LastBotMoveColor()) << "marked as the last move";
            }
            EXPECT_EQ(errorsPlaying(), wrong);
        }
        if (scoreSeen < 0 && !scorePanel->added.empty()) scoreSeen = t;
    });
    // Both checks must have run; a stage that ended early would otherwise pass without them.
    EXPECT_TRUE(before && after);
    ASSERT_EQ(scorePanel->added.size(), 1u);
    EXPECT_EQ(scorePanel->added[0].player, PlayerType::Opponent);
    EXPECT_EQ(scorePanel->added[0].score, c.delta);
    EXPECT_FALSE(scorePanel->added[0].immediately);
    // The slack is wider here, 6 frames or 0.1 s, as several waits add up before the score.
    EXPECT_NEAR(scoreSeen, c.scoreAt, 6 * kFrame);
    // The stage goes on for 0.9 s after the score, as it does for the player's own moves.
    EXPECT_NEAR(length, c.scoreAt + 0.9f, 8 * kFrame);
    // Gives the error animations time to finish, since they may outlast the stage.
    StepSeconds(1.7f);
    EXPECT_EQ(errorsPlaying(), 0) << "the failed tiles went back to their pool";
}

// AllRight scores at 0.4 + 1.0 = 1.4 s, which is 0.3 s after hiding starts. OneWrong has three
// tiles and a wrong one, so 0.8 + 1.0 + 0.95 = 2.75 s.
INSTANTIATE_TEST_SUITE_P(Moves, OpponentMoveTest,
                         ::testing::Values(OpponentCase{"AllRight", {true, true}, 2, 0.4f + 1.0f},
                                           OpponentCase{"OneWrong", {true, false, true}, 1, 0.8f + 1.0f + 0.95f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace gametest
