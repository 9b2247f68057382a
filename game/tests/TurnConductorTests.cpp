/*
 * Drives the match's animation conductor frame by frame and checks what is on screen at chosen
 * moments. A test builds the animated board, starts a routine, steps the clock, then reads alphas,
 * positions and the counters of the fakes. The ending needs extra set-up, because its view and
 * canvas groups have to be bound before the routine begins. The later tests go through the
 * gameplay controller instead, so the measured length of a turn is the sum of the stages it
 * played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndTemplates.hpp"
#include "game/tests/AnimationFixture.hpp"

namespace gametest {
namespace {

using game::PlayerType;
using game::SoundType;

// Tolerances below are multiples of this, since the end of a timed stage can be noticed only on a
// frame boundary.
constexpr float kFrame = 1.0f / 60.0f;

class GameEndTest : public AnimationTest {
protected:
    // Creates the object under the board's canvas, places it and remembers its group. The pointers
    // in groups are plain references to components and own nothing.
    engine::CanvasGroup* Group(const std::string& name, engine::Vector2 at) {
        engine::GameObject* object = engine::GameObject::Create(name, canvas->gameObject());
        GameUiRect(object)->SetAnchoredPosition(at);
        auto* group = object->AddComponent<engine::CanvasGroup>();
        groups.push_back(group);
        return group;
    }

    // Returns void because ASSERT_NE needs that. It must run before anything reads endView,
    // overlay or the groups.
    void BuildEnding() {
        BuildAnimatedBoard();
        // Registration comes first, as the next line instantiates one of the registered templates.
        game::GameEndTemplates::Register();
        engine::GameObject* endCanvas = engine::Resources::Instantiate(game::GameEndTemplates::GameEndCanvas, window);
        endView = endCanvas->GetComponent<game::GameEndCanvasView>();
        ASSERT_NE(endView, nullptr);
        overlay = Group("Loading", {0, 0});
        // Starts transparent, so the later fade to 1 can be measured.
        overlay->SetAlpha(0);
        game::GameEndAnimation::References refs;
        refs.Canvas = endView->Canvas.Get();
        refs.LoadingCanvasGroup = overlay;
        refs.ShineRectTransform = endView->Shine.Get();
        refs.ShineMoveTarget = endView->ShineMoveTarget.Get();
        // The names matter: Sinks and the expected hiding order both identify a group by its
        // object name.
        refs.BackButtonCanvasGroup = Group("Back", {10, 900});
        refs.GameTitleCanvasGroup = Group("Title", {20, 900});
        refs.SettingsButtonCanvasGroup = Group("Settings", {30, 900});
        refs.UserScoreCanvasGroup = Group("UserScore", {40, 800});
        refs.OpponentScoreCanvasGroup = Group("OpponentScore", {50, 800});
        refs.VsTextCanvasGroup = Group("Vs", {60, 800});
        refs.SwapButtonCanvasGroup = Group("Swap", {70, -800});
        refs.SubmitButtonCanvasGroup = Group("Submit", {80, -800});
        refs.HintButtonCanvasGroup = Group("Hint", {90, -800});
        ending->Bind(refs);
        // One frame passes after binding, before the test takes its baselines.
        Step();
    }

    // Names the three groups expected to move down while fading. The others must fade in place.
    static bool Sinks(const std::string& name) { return name == "Swap" || name == "Submit" || name == "Hint"; }

    game::GameEndCanvasView* endView = nullptr;
    engine::CanvasGroup* overlay = nullptr;
    std::vector<engine::CanvasGroup*> groups;
};

TEST_F(GameEndTest, TheButtonsSinkAndFadeTheRestFadesAndTheGridGoesOffBeforeTheResultIsAsked) {
    BuildEnding();
    const std::vector<engine::CanvasGroup*> buttons = ending->GetGameScreenButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->gameObject()->name(), "Swap");
    EXPECT_EQ(buttons[2]->gameObject()->name(), "Hint");
    std::vector<std::string> hidden;
    for (engine::CanvasGroup* group : ending->GetAllElementsToHide()) hidden.push_back(group->gameObject()->name());
    // Title was created second but is expected last, so this order belongs to the animation and
    // not to the order of creation.
    EXPECT_EQ(hidden, (std::vector<std::string>{"Back", "Settings", "UserScore", "OpponentScore", "Vs", "Swap",
                                                "Submit", "Hint", "Title"}));
    EXPECT_FALSE(endView->Canvas->enabled());
    const engine::Vector3 shineTarget = endView->ShineMoveTarget->position();
    const engine::Vector3 shineStart = endView->Shine->position();
    // The distance is also the divisor of the covered fraction below, so it must not be zero.
    ASSERT_GT(std::abs(shineTarget.x - shineStart.x), 1e-3f) << "the shine crosses the area";

    // The canvas and the sound are checked before any further step, so both must happen as the
    // routine begins.
    const engine::RoutineHandle handle = Begin(conductor->ShowGameEndingAnimation());
    EXPECT_TRUE(endView->Canvas->enabled());
    EXPECT_EQ(sound->Types(), std::vector<SoundType>{SoundType::LevelComplete});

    // The overlay's height is stored too, although it is not compared, so that startY[i] keeps
    // matching groups[i].
    std::vector<float> startY;
    for (engine::CanvasGroup* group : groups)
        startY.push_back(engine::RectTransform::Of(group->transform())->anchoredPosition().y);
    StepSeconds(0.55f);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The overlay fades in while the others fade out, so it has its own checks.
        if (groups[i] == overlay) continue;
        EXPECT_FLOAT_EQ(groups[i]->alpha(), 1) << groups[i]->gameObject()->name() << " waits 0.6 s";
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(groups[i]->transform())->anchoredPosition().y, startY[i]);
    }
    StepSeconds(0.4f);  // 0.95 s
    EXPECT_NEAR(overlay->alpha(), 0, 1e-3f) << "the overlay starts at 1.0 s";
    StepSeconds(0.2f);  // 1.15 s
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == overlay) continue;
        const std::string name = groups[i]->gameObject()->name();
        EXPECT_NEAR(groups[i]->alpha(), 0, 1e-3f) << name;
        const float y = engine::RectTransform::Of(groups[i]->transform())->anchoredPosition().y;
        // Swap starts at -800 and must end at -830, while Back stays at 900.
        EXPECT_NEAR(y, startY[i] + (Sinks(name) ? -30 : 0), 1e-3f) << name;
    }
    const engine::Vector3 shine = endView->Shine->position();
    // Progress along x as a fraction: 0 at the start, 1 at the target. Dividing by the signed
    // distance makes it work for either direction.
    const float covered = (shine.x - shineStart.x) / (shineTarget.x - shineStart.x);
    EXPECT_GT(covered, 0.95f) << "the shine is nearly across at 1.15 s";
    EXPECT_LT(covered, 1.0f);
    EXPECT_TRUE(boardObject->activeSelf());
    EXPECT_EQ(mode->winScreens, 0);

    StepSeconds(0.1f);  // 1.25 s
    EXPECT_TRUE(boardObject->activeSelf()) << "the grid goes off at 1.3 s";
    EXPECT_EQ(mode->winScreens, 0);
    // RunToEnd gives only the time from here on, about 0.05 s, so the 1.25 s already stepped is
    // added back.
    const float rest = RunToEnd(handle);
    EXPECT_NEAR(1.25f + rest, 1.3f, 3 * kFrame);
    EXPECT_NEAR(overlay->alpha(), 1, 1e-2f);
    EXPECT_FALSE(boardObject->activeSelf());
    EXPECT_EQ(mode->winScreens, 1) << "the result is asked once the grid is off";
}

TEST_F(AnimationTest, TheTurnDelayWaitsInTweenTime) {
    BuildAnimatedBoard();
    EXPECT_NEAR(Play(conductor->PlayTurnDelayAnimation()), 0.8f, 2 * kFrame);
    // At double speed the 0.8 s of tween time pass in 0.4 s of frame time.
    engine::Tweens::SetTimeScale(2);
    EXPECT_NEAR(Play(conductor->PlayTurnDelayAnimation()), 0.4f, 2 * kFrame);
    // The scale is set through a static call and not on this fixture, so it is put back for the
    // tests that follow.
    engine::Tweens::SetTimeScale(1);
}

// The conductor's handle ends every stage at once when the window has gone, so a stopped scene
// never leaves the match waiting.
TEST_F(AnimationTest, TheMatchsHandleOutlivesTheWindow) {
    BuildAnimatedBoard();
    // The shared pointer keeps the handle alive after the window is destroyed.
    std::shared_ptr<game::IGameWindowAnimations> handle = match->UiDependencies().Animations;
    engine::Destroy(window);
    Step();
    // A length of 0 means the routine finished without using up a frame.
    EXPECT_EQ(Play(handle->PlayTurnDelayAnimation()), 0);
    EXPECT_EQ(Play(handle->ShowGameEndingAnimation()), 0);
    EXPECT_EQ(Play(handle->PlayUserMoveAnimations({})), 0);
    // An ending cut short this way must not ask for the result.
    EXPECT_EQ(mode->winScreens, 0);
}

// The gameplay controller plays a whole turn through the real conductor.
class ConductorTest : public AnimationTest {
protected:
    // Steps until the start of the match has released the input lock, for at most 120 frames, or 2
    // s. Moves are pressed only after that.
    void StartMatch() {
        match->GameplayController().StartGame();
        for (int i = 0; i < 120 && match->InteractivityLocker().IsLocked(); ++i) Step();
        ASSERT_FALSE(match->InteractivityLocker().IsLocked());
    }
    // Presses submit or pass and steps until the turn is over; its length in seconds.
    float PlayTurn(float limit = 20) {
        match->GameplayController().StartUserMoveProcessing(false);
        int frames = 0;
        // The win screen also stops the loop, so a turn that ends the match is measured up to that
        // point. The default limit of 20 s gives 1200 frames.
        while (match->GameplayController().IsProcessingMove() && mode->winScreens == 0 &&
               frames < static_cast<int>(limit * 60)) {
            Step();
            ++frames;
        }
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_LT(frames, static_cast<int>(limit * 60)) << "the turn did not end";
        return static_cast<float>(frames) * kFrame;
    }
};

// During the guided match the bot plays the scripted moves, none here: a pass meets an empty
// reply, and the turn lasts the turn delay alone.
TEST_F(ConductorTest, APassGoesStraightOnAndTheTurnDelayStillComesBeforeAnEmptyReply) {
    // Set before the board is built, so the match is a guided one from the start.
    progress->onboardingCompleted = false;
    BuildAnimatedBoard();
    StartMatch();
    const int openBefore = match->Grid().OpenedCellsLeft();
    EXPECT_NEAR(PlayTurn(), 0.8f, 3 * kFrame);
    EXPECT_EQ(match->Grid().OpenedCellsLeft(), openBefore) << "neither side laid a tile";
    EXPECT_TRUE(scorePanel->added.empty());
    EXPECT_TRUE(sound->played.empty());
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
}

TEST_F(ConductorTest, AMoveThatFillsTheGridSkipsTheDelayAndTheOpponent) {
    const Cell last{4, 4};
    // The values lie row by row with the column first: cell (4, 4) is index 4 + 9 * 4 = 40.
    const std::uint8_t number = LevelWithOpenCells({}).TargetValues[last.first + 9 * last.second];
    BuildAnimatedBoard({.open = {last}, .hand = {number}});
    StartMatch();
    // A copy taken before the turn, to compare with the hand afterwards.
    const std::vector<std::uint8_t> botHand = Hand(PlayerType::Opponent);
    tiles[0]->PlaceInSlot(Slot(last.first, last.second), true);

    // The expected sum is 6.25 s, or 375 frames. The 0.8 s turn delay is absent from it, and
    // adding it would exceed the tolerance of 4 frames.
    const float length = PlayTurn();
    // The verdict and its point (1.75 s), the row, sector and column (3.2 s), the ending (1.3 s).
    EXPECT_NEAR(length, 1.75f + 3.2f + 1.3f, 4 * kFrame);
    EXPECT_EQ(mode->winScreens, 1);
    EXPECT_EQ(Hand(PlayerType::Opponent), botHand) << "the bot never moved";
    EXPECT_EQ(match->ScoreController().GetScore(PlayerType::Opponent), 0);
    for (const AddedScore& added : scorePanel->added) EXPECT_EQ(added.player, PlayerType::User);
    EXPECT_EQ(sound->Types(), (std::vector<SoundType>{SoundType::LetterSuccess, SoundType::LevelComplete}));
    EXPECT_TRUE(ShowsFilled(last.first, last.second));
}

}  // namespace
}  // namespace gametest
