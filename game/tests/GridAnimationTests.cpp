/*
 * Starts the board's short-lived animations on a freshly built board, steps time by hand and
 * checks what they show and when they end. Counters, frames, the wrong-number flash and the hint
 * pulse use pooled objects, so one that is not handed back shows as a lower IdleCount().
 * BuildBoard() has to come first, since the fixture's shortcuts go through view. The stepped times
 * lie slightly before or after the end of a phase, so a changed duration needs new steps here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.hpp"
#include "game/Game/GridView/CellHintAnimations.hpp"
#include "game/tests/BoardFixture.hpp"

namespace gametest {
namespace {

using game::NumberSlot;

// palette is bound when the fixture is constructed, before BuildBoard() runs, while the two
// accessors look through view on every call.
class GridAnimationTest : public BoardTest {
protected:
    game::GameGridAnimations& Animations() const { return *view->Animations(); }
    game::GameViewPoolsContainer& Pools() const { return *view->PoolsContainer(); }
    const game::BoardPalette& palette = game::GridViewTemplates::Palette();
};

struct CounterCase {
    int score;
    const char* text;
    // Zero counts as not positive: it expects no sign in its text and the NegativeScore colour.
    bool positive;
};

// Plays one counter per case to its end. A pass leaves the pool as it found it, so the next one
// again looks for a single running counter.
TEST_F(GridAnimationTest, ScoreCounterShowsSignedScoreOnItsColourAndFliesToTheLabel) {
    BuildBoard();
    const CounterCase cases[] = {{0, "0", false}, {3, "+3", true}, {-1, "-1", false}, {1, "+1", true}};
    for (const CounterCase& c : cases) {
        auto& pool = *Pools().ScoreCounterAnimationsPool();
        const std::size_t idle = pool.IdleCount();
        // The fourth argument is false, so the counter only shows its score. It starts at (0.5,
        // 1), well away from the label, so the end position below proves that it flew.
        Animations().ScoreCounterAnimationController()->PlayAnimation(
            game::ScoreCounterSettings({0.5f, 1}, c.score, 0, false, 0));
        ASSERT_EQ(pool.IdleCount(), idle - 1);
        game::ScoreCounterAnimation* counter = nullptr;
        // Picks the counter by its running sequence, so that an idle one found under the
        // controller is not mistaken for the one just played.
        for (auto* candidate : Animations()
                                   .ScoreCounterAnimationController()
                                   ->gameObject()
                                   ->GetComponentsInChildren<game::ScoreCounterAnimation>())
            if (candidate->AnimationSequence().IsActive()) counter = candidate;
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->CounterText()->text(), c.text);
        EXPECT_EQ(counter->CounterBack()->color(), c.positive ? palette.PositiveScore : palette.NegativeScore);
        // The back is as wide as the text plus its margins.
        EXPECT_NEAR(counter->CounterBack()->size().x, counter->CounterText()->textInfo().textSize.x + 0.08f, 1e-4f);
        // Shown 0.4 s, then flying 0.4 s to the score label.
        StepSeconds(0.85f);
        // The counter is already back in its pool here, so this read relies on the release leaving
        // the transform where the flight ended.
        const engine::Vector3 at = counter->CounterTransform()->position();
        EXPECT_NEAR(at.x, -1.8f, 1e-3f);
        EXPECT_NEAR(at.y, 4.2f, 1e-3f);
        EXPECT_EQ(pool.IdleCount(), idle) << c.text;
    }
    EXPECT_TRUE(scorePanel->added.empty());  // none of them adds its score
}

// Scores arrive in order of delay, not of list position. Each is added 0.3 s into the 0.4 s
// flight, so the 9 is due at 0.2 + 0.4 + 0.3 = 0.9 s and the 3 at 0.5 + 0.4 + 0.3 = 1.2 s.
TEST_F(GridAnimationTest, QueuedCountersAddTheirScoreAfterTheirDelay) {
    BuildBoard();
    const std::vector<game::ScoreCounterSettings> counters{{{0, 0}, 3, 0, true, 0.5f}, {{1, 0}, 9, 0, true, 0.2f}};
    Animations().ScoreCounterAnimationController()->PlayAnimation(counters);
    // The second one: 0.2 delay + 0.4 show + 0.3 into the flight.
    StepSeconds(0.85f);
    EXPECT_TRUE(scorePanel->added.empty());
    StepSeconds(0.1f);
    // Now at 0.95 s. The assertion stops the test before added[0] is read from an empty list.
    ASSERT_EQ(scorePanel->added.size(), 1u);
    EXPECT_EQ(scorePanel->added[0].score, 9);
    EXPECT_FALSE(scorePanel->added[0].immediately);
    StepSeconds(0.2f);
    // At 1.15 s the second score is still 0.05 s away; the next step passes it.
    EXPECT_EQ(scorePanel->added.size(), 1u);
    StepSeconds(0.1f);
    ASSERT_EQ(scorePanel->added.size(), 2u);
    EXPECT_EQ(scorePanel->added[1].player, game::PlayerType::User);
    EXPECT_EQ(scorePanel->added[1].score, 3);
}

TEST_F(GridAnimationTest, SingleCellFrameFadesInAndOutAndReturnsToItsPool) {
    BuildBoard();
    auto& pool = *Pools().HighlightAnimationsPool();
    const std::size_t idle = pool.IdleCount();
    // Filled in by HighlightCells() with the place for a score counter: centred on the cell, 0.04
    // above its top edge.
    engine::Vector2 counter;
    // The score of -1 selects the NegativeScore border colour checked below.
    game::SingleCellHighlightSettings highlight(&Slot(2, 3), -1);
    Animations().GridHighlightController()->HighlightCells(highlight, counter);
    const engine::Vector3 cell = Slot(2, 3).transform()->position();
    EXPECT_NEAR(counter.x, cell.x, 1e-5f);
    EXPECT_NEAR(counter.y, cell.y + Slot(2, 3).Size().y / 2 + 0.04f, 1e-5f);
    game::HighlightAnimation* frame = nullptr;
    for (auto* candidate :
         Animations().GridHighlightController()->gameObject()->GetComponentsInChildren<game::HighlightAnimation>())
        frame = candidate;
    ASSERT_NE(frame, nullptr);
    // The border's alpha is being animated, so it is set to 1 on a copy and only the colour itself
    // is compared.
    EXPECT_EQ(frame->Border()->color().WithAlpha(1), palette.NegativeScore);
    EXPECT_NEAR(frame->AnimationTween().Duration(), 0.7f, 1e-5f);
    StepSeconds(0.3f);
    EXPECT_NEAR(frame->Border()->color().a, 1, 1e-3f);
    // 0.3 + 0.45 = 0.75 s, just past the 0.7 s tween, so the frame must have been released.
    StepSeconds(0.45f);
    EXPECT_EQ(pool.IdleCount(), idle);
}

// Runs a whole row twice, first fast without a delay, then slow after 0.3 s. The second pass
// counts on the first having returned its nine views.
TEST_F(GridAnimationTest, MultipleCellsFrameUsesTheFastBackgroundOnlyWithoutDelay) {
    BuildBoard();
    std::vector<NumberSlot*> row;
    for (int x = 0; x < 9; ++x) row.push_back(&Slot(x, 4));
    const float cell = Slot(0, 4).Size().x;
    for (const auto& [delay, fast] : {std::pair{0.0f, true}, std::pair{0.3f, false}}) {
        const std::size_t idleViews = Pools().CellHighlightPool()->IdleCount();
        engine::Vector2 counter;
        game::MultipleCellsHighlightSettings highlight(row, delay, fast);
        Animations().GridHighlightController()->HighlightCells(highlight, counter);
        EXPECT_NEAR(counter.y, Slot(0, 4).transform()->position().y + cell / 2 + 0.04f, 1e-4f);
        EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idleViews - 9);
        // After the delay and the 0.04 lag, the fast backs are fully coloured in 0.2 s; the slow
        // ones are still fading in then.
        StepSeconds(delay + 0.29f);
        // The fast pass is now at 0.29 s, past 0.04 + 0.2 = 0.24 s. The slow one has had the same
        // 0.29 s since its delay ended, which makes the two alphas comparable.
        const auto backs =
            Animations().GridHighlightController()->gameObject()->GetComponentsInChildren<game::CellHighlightView>();
        ASSERT_EQ(backs.size(), 9u);
        // Order 2 is below the hint back, which the hint test finds at 3.
        EXPECT_EQ(backs[0]->Renderer()->sortingOrder(), 2);
        if (fast) EXPECT_NEAR(backs[0]->Renderer()->color().a, 1, 1e-3f);
        else EXPECT_LT(backs[0]->Renderer()->color().a, 0.9f);
        StepSeconds(1.0f);
        EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idleViews);
    }
}

TEST_F(GridAnimationTest, OpponentWrongNumberFlashEndsAfterOneAndAHalfSeconds) {
    BuildBoard();
    auto& pool = *Pools().OpponentLetterErrorPool();
    // Taken from the pool directly, so the test itself has to release it at the end; finishing the
    // animation does not do that here.
    game::OpponentLetterErrorAnimation* flash = pool.Get(Slot(4, 4).transform());
    flash->Init(Slot(4, 4).Size(), 7);
    bool done = false;
    flash->PlayAnimation([&] { done = true; });
    EXPECT_EQ(flash->LetterText()->text(), "7");
    EXPECT_NEAR(flash->AnimationSequence().Duration(), 1.5f, 1e-5f);
    // Waiting for AnimationDuration therefore outlasts the sequence.
    EXPECT_LT(flash->AnimationSequence().Duration(), game::OpponentLetterErrorAnimation::AnimationDuration);
    StepSeconds(0.6f);
    EXPECT_NEAR(flash->LetterText()->color().a, 1, 1e-3f);
    EXPECT_FALSE(done);
    // 0.6 + 0.95 = 1.55 s, just past the end at 1.5 s.
    StepSeconds(0.95f);
    EXPECT_TRUE(done);
    EXPECT_EQ(flash->LetterText()->color().a, 0);
    pool.Release(flash);
}

// Setting the flag shows a lasting back and a pulse that leaves by itself; clearing it fades the
// back out. Each of the two views is returned to the pool at its own time.
TEST_F(GridAnimationTest, HintPulsePlaysOnceWhenSetTwiceAndHidesWithAFade) {
    BuildBoard();
    const auto [x, y] = FirstOpen();
    NumberSlot& slot = Slot(x, y);
    game::CellHintAnimations& hints = *slot.Content()->HintAnimations();
    const std::size_t idle = Pools().CellHighlightPool()->IdleCount();
    slot.SetIsHint(true);
    EXPECT_TRUE(slot.IsHint());
    EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idle - 2);  // back and pulse
    EXPECT_EQ(hints.RunningTweens(), 3u);
    Step(3);
    // A repeated true must neither restart the pulse nor take more views, so the tween count stays
    // at 3.
    slot.SetIsHint(true);
    EXPECT_EQ(hints.RunningTweens(), 3u);  // the same pulse goes on
    EXPECT_EQ(hints.HintBack()->Renderer()->sortingOrder(), 3);
    EXPECT_EQ(hints.HintBack()->Renderer()->color().WithAlpha(1), palette.HintBack);

    StepSeconds(0.85f);
    EXPECT_EQ(hints.HintBackEffect(), nullptr);  // the pulse's view left after its 0.8 fade
    EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idle - 1);

    slot.SetIsHint(false);
    StepSeconds(0.25f);
    EXPECT_EQ(hints.HintBack(), nullptr);
    EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idle);
    hints.HideHintVisual();  // nothing left to fade
    EXPECT_EQ(hints.RunningTweens(), 0u);
}

// DisableAll() skips the fade that SetIsHint(false) plays: no time is stepped before the pool is
// checked. The flag is separate from the views and survives.
TEST_F(GridAnimationTest, ClearingASlotReturnsItsHintViewsAtOnceAndKeepsTheFlag) {
    BuildBoard();
    const auto [x, y] = FirstOpen();
    NumberSlot& slot = Slot(x, y);
    const std::size_t idle = Pools().CellHighlightPool()->IdleCount();
    slot.SetIsHint(true);
    slot.DisableAll();
    EXPECT_EQ(Pools().CellHighlightPool()->IdleCount(), idle);
    EXPECT_TRUE(slot.IsHint());
    EXPECT_EQ(slot.Content()->HintAnimations()->RunningTweens(), 0u);
}

// Destroying the board in mid-animation must end its tweens without late callbacks or log entries.
TEST_F(GridAnimationTest, TweensDieWithTheirObjects) {
    BuildBoard();
    engine::Vector2 counter;
    game::SingleCellHighlightSettings highlight(&Slot(0, 0), 1);
    Animations().GridHighlightController()->HighlightCells(highlight, counter);
    // This counter would add its score, so a tween outliving the board would show up in
    // scorePanel->added.
    Animations().ScoreCounterAnimationController()->PlayAnimation(game::ScoreCounterSettings({0, 0}, 2, 0, true, 0));
    Slot(1, 1).SetIsHint(true);
    // A handle kept outside the frame, so it can still be asked for its state once the frame is
    // gone.
    engine::Tween frameTween;
    for (auto* frame :
         Animations().GridHighlightController()->gameObject()->GetComponentsInChildren<game::HighlightAnimation>())
        frameTween = frame->AnimationTween();
    ASSERT_TRUE(frameTween.IsActive());
    engine::Destroy(boardObject);
    Step(2);
    EXPECT_FALSE(frameTween.IsActive());
    // KillAll() returns how many tweens it ended; zero means that none was left running.
    EXPECT_EQ(engine::Tweens::KillAll(), 0);
    EXPECT_TRUE(scorePanel->added.empty());
    // Log().front() is evaluated only when the check fails, so it is not called on an empty log.
    EXPECT_TRUE(Log().empty()) << Log().front();
}

}  // namespace
}  // namespace gametest
