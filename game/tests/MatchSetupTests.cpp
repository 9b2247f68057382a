/*
 * Builds matches from new, continued, damaged and guided starting data and checks the state they
 * open in, before and after the first moves. Build() sets up the match over doubles for its views,
 * saver and ads; Start() then lets it run, so checks placed between the two see the dealt state
 * alone. Random deals come from the shared engine generator, which some tests seed first to be
 * repeatable. Two tests put a real submit button or score panel in place of the double.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/core/Resources.hpp"
#include "game/SceneContexts/GameSceneContext.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/tests/MatchTestDoubles.hpp"

namespace gametest {
namespace {

using game::PlayerType;

// A 0 is an empty slot, so this counts tiles and not the hand's size.
int Count(const std::vector<std::uint8_t>& hand) {
    return static_cast<int>(std::count_if(hand.begin(), hand.end(), [](std::uint8_t n) { return n != 0; }));
}

TEST_F(MatchTest, NewMatchDealsFiveTilesEachSavesOnceAndCoversTheScreen) {
    // Seeded before Build(), because the hands are dealt while the match is being built.
    engine::Random::InitState(7);
    Build({.open = ScatteredOpenCells(40, 3), .firstMover = PlayerType::User});

    EXPECT_EQ(Count(Hand(PlayerType::User)), 5);
    EXPECT_EQ(Count(Hand(PlayerType::Opponent)), 5);
    EXPECT_TRUE(BagConsistent(*match));
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent) << "the side before the first mover";
    EXPECT_EQ(saver->saves, 1);
    EXPECT_EQ(cover->alpha, 1.0f);
    EXPECT_FALSE(infoLabel->active);
    EXPECT_EQ(windowView.layouts, 1);
    EXPECT_EQ(gridView->created, 1);
    EXPECT_EQ(gridView->targetCount, 81u);
    EXPECT_EQ(gridView->scoreLabel.z, 0.0f) << "the score label's depth is flattened";
    ASSERT_EQ(ads->bannerRects.size(), 1u) << "phones hand the banner area to the ads";
    EXPECT_TRUE(input->started);
}

TEST_F(MatchTest, NewMatchDealsTheUserFirst) {
    // With one tile of each of two numbers left, the user's hand takes from the bag first.
    engine::Random::InitState(11);
    // One open cell leaves a single tile to deal. It shows the order: 1 and 0 here, where dealing
    // the opponent first would give 0 and 1.
    Build({.open = {{0, 0}}});
    EXPECT_EQ(Count(Hand(PlayerType::User)), 1);
    EXPECT_EQ(Count(Hand(PlayerType::Opponent)), 0);
}

TEST_F(MatchTest, ContinuedMatchRestoresScoresCellsHandLastMoveAndPreSubmitTiles) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    entry.UserScore = 12;
    entry.OpponentScore = 9;
    entry.UserHand = {SolutionAt(0, 0), 0, SolutionAt(1, 0), 0, 0};
    // The invalid position in the middle must be passed over, so that (3,0) after it is still
    // filled.
    entry.OpenedPositions = {At(2, 0), game::GridPosition::Invalid, At(3, 0)};
    entry.LastMove = {At(3, 0)};
    entry.LastMovePlayer = PlayerType::Opponent;
    // Slot 0 lies on an open cell; slot 2 on a cell the save says is filled.
    entry.PreSubmitLetters = {At(0, 0), game::GridPosition::Invalid, At(2, 0), game::GridPosition::Invalid,
                              game::GridPosition::Invalid};

    const PlayerType first = game::GameInstanceSetup::ChooseFirstMovePlayer(entry, false);
    EXPECT_EQ(first, PlayerType::User) << "the opposite of the saved last mover";
    Build({.open = Union({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, FirstCellsOf(5, 4)}), .entry = entry, .firstMover = first});

    EXPECT_EQ(match->ScoreController().GetScore(PlayerType::User), 12);
    EXPECT_EQ(match->ScoreController().GetScore(PlayerType::Opponent), 9);
    EXPECT_TRUE(match->Grid().Item(2, 0).IsFilled());
    EXPECT_TRUE(match->Grid().Item(3, 0).IsFilled());
    EXPECT_FALSE(match->Grid().Item(0, 0).IsFilled());
    EXPECT_EQ(Hand(PlayerType::User), (std::vector<std::uint8_t>{SolutionAt(0, 0), 0, SolutionAt(1, 0), 0, 0}))
        << "a saved hand is restored as it was, not refilled";
    // Eight cells are open and the save fills two, which leaves a 1, a 2 and four 5s. The user's
    // saved hand holds the 1 and the 2, so only the four 5s remain for the opponent.
    EXPECT_EQ(Count(Hand(PlayerType::Opponent)), 4) << "the opponent is dealt anew from what is left";
    EXPECT_EQ(match->LastMovePlayer(), PlayerType::Opponent);
    EXPECT_EQ(match->LastMove(), std::vector<game::GridPosition>{At(3, 0)});

    // The record and the view part ways here: the saved position stays in the data although no
    // tile is laid for it.
    EXPECT_EQ(match->PreSubmitLettersData().LetterPositionsOnGrid()[2], At(2, 0)) << "kept in the record";
    EXPECT_EQ(hand->tiles[0].slot, gridView->GetCell(At(0, 0)));
    EXPECT_EQ(hand->tiles[2].slot, nullptr) << "no tile is laid on a filled cell";
    EXPECT_TRUE(BagConsistent(*match));

    Start();
    // When the opponent opens, the match begins with an empty user move, logged as "user move 0".
    // Its absence shows that the match waits for the user.
    EXPECT_EQ(std::count(events.begin(), events.end(), "user move 0"), 0) << "the user moves first: no opening move";
}

TEST_F(MatchTest, ContinuedMatchWithAnAllZeroHandKeepsItEmpty) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    // Five zeros are a hand of the right size that was played out, so it stays empty. A list with
    // no entries at all counts as damaged and is dealt again, as the next test shows.
    entry.UserHand = {0, 0, 0, 0, 0};
    entry.LastMovePlayer = PlayerType::User;
    Build({.open = ScatteredOpenCells(30, 5),
           .entry = entry,
           .firstMover = game::GameInstanceSetup::ChooseFirstMovePlayer(entry, false)});
    EXPECT_EQ(Count(Hand(PlayerType::User)), 0);
    EXPECT_EQ(Count(Hand(PlayerType::Opponent)), 5);
    EXPECT_EQ(match->Setup().FirstMovePlayer, PlayerType::Opponent);
}

TEST_F(MatchTest, ADamagedSavedHandIsDealtFiveTilesFromTheBag) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> hand;
        std::vector<std::uint8_t> kept;  // the saved tiles that stay, in their slots
    };
    for (const Case& c :
         {Case{"no tiles", {}, {}},
          Case{"more tiles than the window shows", {SolutionAt(0, 0), 0, 0, 0, 0, 0, 0}, {SolutionAt(0, 0)}}}) {
        game::GameInstanceEntryData entry;
        entry.HasEntryData = true;
        entry.UserHand = c.hand;
        entry.LastMovePlayer = PlayerType::Opponent;
        // The hand size and first mover are taken from the setup made for this entry. Saved sizes
        // of 0 and 7 must both come out as 5.
        const game::GameInstanceSetup chosen = game::GameSceneContext::CreateSetup(entry, false, 0);
        Build({.open = ScatteredOpenCells(30, 5),
               .entry = entry,
               .firstMover = chosen.FirstMovePlayer,
               .handSize = chosen.LetterHandSize});
        const std::vector<std::uint8_t> dealt = Hand(PlayerType::User);
        ASSERT_EQ(dealt.size(), 5u) << c.name;
        EXPECT_EQ(Count(dealt), 5) << c.name << ": the empty slots are refilled";
        // The saved tile must keep its slot; refilling only touches the empty ones. The first case
        // has nothing to keep, so the loop does not run.
        for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(dealt[i], c.kept[i]) << c.name;
        EXPECT_TRUE(BagConsistent(*match)) << c.name;
    }
}

TEST_F(MatchTest, ADamagedSavedMatchIgnoresWhatIsOffTheBoard) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    // 12 isn't a tile number from 1 to 9. The hand still has five slots, so it is restored instead
    // of being dealt anew.
    entry.UserHand = {SolutionAt(0, 0), 12, 0, 0, 0};
    const game::GridPosition offBoard(12, 3);
    // The bad position comes first in each list, so stopping at it would lose the valid one behind
    // it.
    entry.OpenedPositions = {offBoard, At(1, 0)};
    entry.LastMove = {offBoard, At(1, 0)};
    entry.LastMovePlayer = PlayerType::Opponent;
    entry.PreSubmitLetters = {offBoard, game::GridPosition::Invalid, game::GridPosition::Invalid,
                              game::GridPosition::Invalid, game::GridPosition::Invalid};
    Build({.open = Union({{{0, 0}, {1, 0}}, FirstCellsOf(5, 4)}), .entry = entry, .firstMover = PlayerType::User});

    EXPECT_TRUE(match->Grid().Item(1, 0).IsFilled());
    // The bad tile becomes an empty slot, and it isn't refilled while the match is being set up.
    EXPECT_EQ(Hand(PlayerType::User), (std::vector<std::uint8_t>{SolutionAt(0, 0), 0, 0, 0, 0}));
    EXPECT_EQ(match->LastMove(), std::vector<game::GridPosition>{At(1, 0)});
    EXPECT_EQ(match->PreSubmitLettersData().LetterPositionsOnGrid()[0], game::GridPosition::Invalid);
    EXPECT_EQ(hand->tiles[0].slot, nullptr);
    EXPECT_TRUE(BagConsistent(*match));
    Start();
    Press();
    RunUntilIdle();
    EXPECT_TRUE(BagConsistent(*match, true)) << "the damaged slot is refilled after the move";
}

TEST_F(MatchTest, GuidedMatchTakesTheTutorialHandsFillsItsExtraCellsAndTheOpponentOpens) {
    // Open: the whole first row and two cells of the second. The tutorial fills (4,1) and (5,1)
    // and scripts the opponent's tiles onto (0,0) and (1,0).
    game::TutorialSettings tutorial;
    // These are the right numbers for columns 2 to 6 of row 0, that is 3, 4, 5, 6 and 7, so slot 0
    // can be played on (2,0) later.
    tutorial.PlayerHand = {SolutionAt(2, 0), SolutionAt(3, 0), SolutionAt(4, 0), SolutionAt(5, 0), SolutionAt(6, 0)};
    // The three zeros must remain: a hand topped up from the bag would no longer equal this list.
    tutorial.OpponentHand = {SolutionAt(0, 0), SolutionAt(1, 0), 0, 0, 0};
    tutorial.AdditionalOpenNumbersPositions = {{4, 1}, {5, 1}};
    tutorial.OpponentMovePositions = {{0, 0}, {1, 0}};
    progress->onboardingCompleted = false;
    progress->tutorialCompleted = false;

    std::set<Cell> open;
    for (int column = 0; column < 9; ++column) open.insert({column, 0});
    open.insert({4, 1});
    open.insert({5, 1});
    // Spare tiles in the bag, so that a refill would have something to draw.
    for (int row = 6; row < 9; ++row)
        for (int column = 0; column < 9; ++column) open.insert({column, row});
    Build({.open = open,
           .onboarding = true,
           .firstMover = game::GameInstanceSetup::ChooseFirstMovePlayer({}, true),
           .tutorial = tutorial});

    EXPECT_EQ(match->Setup().FirstMovePlayer, PlayerType::Opponent);
    EXPECT_EQ(Hand(PlayerType::User), tutorial.PlayerHand);
    EXPECT_EQ(Hand(PlayerType::Opponent), tutorial.OpponentHand) << "never drawn from the bag";
    EXPECT_TRUE(match->Grid().Item(4, 1).IsFilled());
    EXPECT_TRUE(match->Grid().Item(5, 1).IsFilled());
    EXPECT_TRUE(infoLabel->active);

    Start();
    EXPECT_TRUE(match->Grid().Item(0, 0).IsFilled()) << "the scripted opening move";
    EXPECT_TRUE(match->Grid().Item(1, 0).IsFilled());
    // The opponent's opening follows an empty user move. That move must not raise the saved count
    // or the player's total.
    EXPECT_EQ(saver->data.Moves, 0) << "the empty opening move counts nothing";
    EXPECT_EQ(progress->progress.UserMovesAmount, 0u);
    EXPECT_EQ(tutorialView->shown, 1) << "the guided step shows after the opponent's move";

    // A user move in the guided match: the hand is not refilled.
    Lay(0, 2, 0);
    Press();
    RunUntilIdle();
    ASSERT_TRUE(match->Grid().Item(2, 0).IsFilled());
    // Proves that the bag still had tiles, so the empty slot checked next comes from the guided
    // match's rule and not from a lack of tiles.
    ASSERT_FALSE(match->LetterBank().AvailableLettersNotInHands().empty());
    EXPECT_EQ(Hand(PlayerType::User)[0], 0) << "no refill during the guided match";
    EXPECT_EQ(hand->updates, 0);
}

TEST_F(MatchTest, InteractivityFollowsTheLockerAndHoldsBack) {
    progress->tutorialCompleted = false;
    Build({.open = ScatteredOpenCells(30, 9)});
    // Only the addresses are used, as two separate requesters for the locker; the values mean
    // nothing.
    int a = 0, b = 0;

    match->InteractivityLocker().Lock(&a);
    match->InteractivityLocker().Lock(&b);
    EXPECT_FALSE(back->interactable);
    EXPECT_FALSE(submit->interactable);
    EXPECT_FALSE(bag->interactable);
    EXPECT_FALSE(hand->tiles[3].interactable);
    EXPECT_EQ(input->state, "blocked");
    EXPECT_TRUE(match->BackButtonLocker().IsLocked());

    // One of two locks is released, so the controls must stay off. Releasing the last one switches
    // them back on and frees the back button too.
    match->InteractivityLocker().Unlock(&a);
    EXPECT_FALSE(back->interactable) << "input returns only with the last requester";
    match->InteractivityLocker().Unlock(&b);
    EXPECT_TRUE(back->interactable);
    EXPECT_TRUE(settings->interactable);
    EXPECT_TRUE(hand->tiles[3].interactable);
    EXPECT_EQ(input->state, "wait");
    EXPECT_FALSE(match->BackButtonLocker().IsLocked());
    EXPECT_FALSE(hintAndSwap->active) << "hint and swap wait for the tutorial";

    progress->tutorialCompleted = true;
    // Interactivity is set again after the flag changes, which gives the match the occasion to
    // show hint and swap.
    match->SetInteractable(true);
    EXPECT_TRUE(hintAndSwap->active);
}

// The real button shows the look the match picks, and the match's locker switches it.
TEST_F(MatchTest, SubmitButtonPassesUntilATileLiesOnTheGridAfterTheOpponent) {
    // The template must be registered before it can be instantiated by its name.
    game::PanelTemplates::Register();
    auto* button =
        engine::Resources::Instantiate(game::PanelTemplates::SubmitButton, nullptr)->GetComponent<game::SubmitButton>();
    Build({.open = ScatteredOpenCells(30, 2), .firstMover = PlayerType::User, .submitButton = button->ForMatch()});
    const auto settled = [&] {
        // Runs 20 frames of 0.02, or 0.4 seconds of engine time, so that a change of look has
        // finished before the alphas are read. State() is checked without this wait at first
        // because it changes at once.
        for (int i = 0; i < 20; ++i) engine::Engine::Frame(0.02f);
    };
    match->UpdateSubmitButtonState();
    EXPECT_EQ(button->State(), game::SubmitButtonState::Pass);
    Lay(0, 4, 4);
    match->UpdateSubmitButtonState();
    EXPECT_EQ(button->State(), game::SubmitButtonState::Submit);
    match->InteractivityLocker().Lock(this);
    settled();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->_submitState._inactiveCanvasGroup->alpha(), 1.0f);
    match->InteractivityLocker().Unlock(this);
    settled();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(button->_submitState._activeCanvasGroup->alpha(), 1.0f);
    // The tile still lies on the grid, but the user was the last to move, so the button must go
    // back to Pass. Both conditions are needed for Submit.
    match->SetLastMovePlayer(PlayerType::User);
    match->UpdateSubmitButtonState();
    settled();
    EXPECT_EQ(button->State(), game::SubmitButtonState::Pass);
    EXPECT_EQ(button->_passState._activeCanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(button->_submitState._activeCanvasGroup->alpha(), 0.0f);
}

// The real panel starts from the match's scores at once, with the user highlighted.
TEST_F(MatchTest, ScorePanelShowsTheContinuedMatchsScoresAtOnce) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    entry.UserScore = 12;
    entry.OpponentScore = 9;
    entry.UserHand = {SolutionAt(0, 0), 0, 0, 0, 0};
    entry.LastMovePlayer = PlayerType::Opponent;
    game::PanelTemplates::Register();
    auto* panel =
        engine::Resources::Instantiate(game::PanelTemplates::ScorePanel, nullptr)->GetComponent<game::ScorePanel>();
    Build({.open = Union({{{0, 0}}, FirstCellsOf(5, 4)}),
           .entry = entry,
           .firstMover = PlayerType::User,
           .scorePanel = panel->ForMatch()});
    // No frame runs between Build() and these checks, so a panel that counted up to its scores
    // would fail here.
    EXPECT_EQ(panel->GetScore(PlayerType::User), 12);
    EXPECT_EQ(panel->GetScore(PlayerType::Opponent), 9);
    EXPECT_EQ(panel->_playerScoreView->ScoreLabel()->text(), "12");
    EXPECT_EQ(panel->_opponentScoreView->ScoreLabel()->text(), "9");
    // The user is highlighted because the first mover is the user.
    EXPECT_TRUE(panel->_playerScoreView->IsVisuallyActive());
    EXPECT_FALSE(panel->_opponentScoreView->IsVisuallyActive());
    EXPECT_EQ(gridView->scoreLabel.x, panel->UserScoreLabelPosition().x) << "the grid's counters fly to the label";
}

TEST_F(MatchTest, MatchCallbacksReachTheirSubscribersOnce) {
    game::GameInstanceCallbacks callbacks;
    int ends = 0, wins = 0;
    callbacks.OnGameEnd.Add([&] { ++ends; });
    callbacks.OnWinScreenRequest.Add([&] { ++wins; });
    callbacks.InvokeGameEnd();
    // The second call must reach nobody. The two callbacks are kept apart: a game end already sent
    // doesn't hold back the win screen.
    callbacks.InvokeGameEnd();
    callbacks.InvokeWinScreen();
    callbacks.InvokeWinScreen();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(wins, 1);
}

TEST_F(MatchTest, ALevelThatDoesNotFitTheGridIsRefused) {
    game::GameInstanceSetup setup;
    // Three values can't fill a grid of 81 cells. The constructor must throw, so no half-built
    // match is left behind.
    setup.LevelData.TargetValues = {1, 2, 3};
    setup.LevelData.RevealedByDefaultValues = {1, 2, 3};
    EXPECT_THROW(game::GameInstance(std::move(setup), gridView, windows, {}), base::ArgumentException);
}

TEST_F(MatchTest, FirstMoverOfANewMatchIsEitherSideFromTheSharedGenerator) {
    std::set<PlayerType> seen;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const PlayerType first = game::GameInstanceSetup::ChooseFirstMovePlayer({}, false);
        // The first choice used up a number, so the generator is put back to the same seed before
        // the second.
        engine::Random::InitState(seed);
        EXPECT_EQ(game::GameInstanceSetup::ChooseFirstMovePlayer({}, false), first) << "repeatable by seed";
        seen.insert(first);
    }
    // Twenty seeds must bring up both sides at least once; a fixed first mover would leave one
    // entry in the set.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace gametest
