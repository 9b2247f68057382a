/*
 * Checks how letter tiles move between the bag and the two hands, along with the small state
 * holders for tutorial hands, hints and pre-submit positions. In the match tests a FakeMatch is
 * built from a set of open cells. The bag is what those cells still need minus what both hands
 * hold, so each SetHand call also changes what can be drawn. MatchRules or the swap command then
 * acts on the match and the hands are read back. Draws use the shared state of engine::Random, so
 * tests that repeat over seeds set it before building the match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/Letters/HintData.hpp"
#include "game/Game/Letters/LetterCounts.hpp"
#include "game/Game/Letters/LetterHandData.hpp"
#include "game/Game/Letters/PreSubmitLettersData.hpp"
#include "game/Game/Letters/SwapLettersInHandCommand.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/tests/MatchFixture.hpp"

namespace {

using game::LetterCounts;
using game::MatchRules;
using game::PlayerType;
using gametest::FakeMatch;
using gametest::FirstCellsOf;
using gametest::GridWithOpenCells;
using gametest::Union;

// Passing 0 counts the empty slots, because an empty slot reads as 0.
int CountOf(const std::vector<std::uint8_t>& numbers, std::uint8_t number) {
    return static_cast<int>(std::count(numbers.begin(), numbers.end(), number));
}

TEST(LetterHandData, ReadsZeroAndIgnoresWritesOutsideTheHand) {
    game::LetterHandData hand(5);
    int events = 0;
    hand.LetterChanged.Add([&](int, std::uint8_t) { ++events; });

    // Slots of a five-tile hand run from 0 to 4, so 5 is the first index past the end and -1 lies
    // just before the start.
    hand.SetItem(5, 7);
    hand.SetItem(-1, 7);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(hand[5], 0);
    EXPECT_EQ(hand[-1], 0);
    // Comparing the whole hand also catches an outside write that lands in a neighbouring slot,
    // such as -1 wrapping round to slot 4.
    EXPECT_EQ(std::vector<std::uint8_t>(hand.begin(), hand.end()), std::vector<std::uint8_t>(5, 0));
}

TEST(LetterHandData, EveryWriteRaisesLetterChangedEvenWithTheSameNumber) {
    game::LetterHandData hand(3);
    std::vector<std::pair<int, std::uint8_t>> changes;
    hand.LetterChanged.Add([&](int slot, std::uint8_t number) { changes.emplace_back(slot, number); });

    hand.SetItem(1, 4);
    hand.SetItem(1, 4);
    // The extra parentheses keep the commas in the expected value from being read as separators
    // between macro arguments.
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::uint8_t>>{{1, 4}, {1, 4}}));
    EXPECT_EQ(std::vector<std::uint8_t>(hand.begin(), hand.end()), (std::vector<std::uint8_t>{0, 4, 0}));
}

TEST(LetterBank, IsTheUnfilledNumbersMinusBothHandsInTheOrderOfTheCells) {
    // Column 0 holds a 7 (row 2) above a 5 (row 4), so 7 is the bag's first number.
    FakeMatch match(GridWithOpenCells(Union({FirstCellsOf(5, 3), FirstCellsOf(7, 1)})));
    // The expected order 7, 5, 5 rests on this layout, so the test stops here if the solution grid
    // no longer has it.
    ASSERT_EQ(gametest::SolutionAt(0, 2), 7);
    ASSERT_EQ(gametest::SolutionAt(0, 4), 5);
    match.SetHand(PlayerType::Opponent, {5});

    const auto& bank = match.LetterBank();
    EXPECT_EQ(bank.GetUnfilledLetters(), (LetterCounts{{7, 1}, {5, 3}}));
    EXPECT_EQ(bank.GetLettersInHands(), (LetterCounts{{5, 1}}));
    // Three open 5s less the one in the opponent's hand leave two, while the single 7 is held by
    // nobody and stays.
    EXPECT_EQ(bank.AvailableLettersNotInHandsDictionary(), (LetterCounts{{7, 1}, {5, 2}}));
    EXPECT_EQ(bank.AvailableLettersNotInHands(), (std::vector<std::uint8_t>{7, 5, 5}));

    // A correct tile that leaves the hand and fills its cell leaves the bag as it was.
    const auto [column, row] = *FirstCellsOf(5, 1).begin();
    match.Grid().Item(column, row).SetIsFilled(true);
    // Both steps are needed to keep the balance: open 5s drop from 3 to 2 and held 5s from 1 to 0,
    // so 3 - 1 and 2 - 0 both give two. With the tile still in the hand the bag would show 2 - 1 =
    // 1.
    match.SetHand(PlayerType::Opponent, {0});
    EXPECT_EQ(bank.AvailableLettersNotInHandsDictionary(), (LetterCounts{{7, 1}, {5, 2}}));
}

TEST(LetterBank, ANumberHeldInAHandButNoLongerOnTheGridHasNoEntry) {
    FakeMatch match(GridWithOpenCells(FirstCellsOf(5, 2)));
    match.SetHand(PlayerType::User, {3, 3, 5});
    match.SetHand(PlayerType::Opponent, {5, 5});
    // No open cell needs a 3, and the two open 5s face three held ones, so plain subtraction would
    // give -2 and -1. Neither number may appear as an entry, not even with a zero or negative
    // count.
    const auto bag = match.LetterBank().AvailableLettersNotInHandsDictionary();
    EXPECT_TRUE(bag.Empty());
    EXPECT_FALSE(bag.Contains(3));
    // An empty bag gives an empty result; it is not padded with zeros to the requested five.
    EXPECT_TRUE(match.LetterBank().GetRandomLetters(5, PlayerType::User).empty());
}

TEST(LetterBank, AHandWithTwoOfANumberNeverDrawsAThirdWhileOthersSuffice) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // Six open 3s less the two held leave {3: 4, 8: 2, 9: 1}. The three tiles that are not 3s
        // exactly cover the three empty slots, so a correct refill has to take 8, 8 and 9 whatever
        // the seed.
        FakeMatch match(GridWithOpenCells(Union({FirstCellsOf(3, 6), FirstCellsOf(8, 2), FirstCellsOf(9, 1)})));
        match.SetHand(PlayerType::User, {3, 0, 3, 0, 0});
        MatchRules::RefillEmptyLetterInHand(match, PlayerType::User);
        const auto hand = match.HandOf(PlayerType::User);
        EXPECT_EQ(CountOf(hand, 3), 2) << "seed " << seed;
        EXPECT_EQ(CountOf(hand, 0), 0) << "seed " << seed;
    }
}

TEST(LetterBank, TheLimitGivesWayWhenTheBagHoldsNoMoreThanIsNeeded) {
    // A bag of exactly three 3s for three empty slots: all are taken.
    {
        // Five open 3s less the two held leave three, the same as the number of empty slots, so
        // holding to the limit would leave gaps in the hand.
        FakeMatch match(GridWithOpenCells(FirstCellsOf(3, 5)));
        match.SetHand(PlayerType::User, {3, 3});
        MatchRules::RefillEmptyLetterInHand(match, PlayerType::User);
        EXPECT_EQ(match.HandOf(PlayerType::User), std::vector<std::uint8_t>(5, 3));
    }
    // After refusals: {3: 2, 4: 1} for two slots beside two 3s always yields one 3 and the 4,
    // whichever is drawn first.
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        FakeMatch match(GridWithOpenCells(Union({FirstCellsOf(3, 4), FirstCellsOf(4, 1)})));
        // The two held 3s bring the four open ones down to two. The 1 has no open cell, so it only
        // occupies a slot and takes nothing from the bag.
        match.SetHand(PlayerType::User, {3, 3, 1, 0, 0});
        MatchRules::RefillEmptyLetterInHand(match, PlayerType::User);
        const auto hand = match.HandOf(PlayerType::User);
        EXPECT_EQ(CountOf(hand, 3), 3) << "seed " << seed;
        EXPECT_EQ(CountOf(hand, 4), 1) << "seed " << seed;
    }
}

TEST(LetterBank, ADrawReturnsAsManyTilesAsTheBagCanGive) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        // Runs from 1 to 12 to cover empty, short and ample bags. Seed 1 opens two 2s, both
        // already held, so a request for one tile gets none. Seed 11 opens nine 2s and three 6s,
        // which leaves 7 + 3 = 10 tiles for a request of five.
        const std::size_t open = 1 + seed % 12;
        FakeMatch match(
            GridWithOpenCells(Union({FirstCellsOf(2, std::min<std::size_t>(open, 9)), FirstCellsOf(6, open / 4)})));
        match.SetHand(PlayerType::User, {2, 2});
        const auto bagSize = match.LetterBank().AvailableLettersNotInHands().size();
        const int needed = static_cast<int>(seed % 6);
        const auto drawn = match.LetterBank().GetRandomLetters(needed, PlayerType::User);
        EXPECT_EQ(drawn.size(), std::min<std::size_t>(static_cast<std::size_t>(needed), bagSize)) << "seed " << seed;
    }
}

TEST(LetterBank, AShortBagFillsTheLowestEmptySlots) {
    FakeMatch match(GridWithOpenCells(Union({FirstCellsOf(1, 1), FirstCellsOf(2, 1)})));
    // The 9s have no open cell, so the bag keeps its two tiles for the three empty slots 1, 3 and
    // 4. The lowest two are filled and slot 4 stays empty.
    match.SetHand(PlayerType::User, {9, 0, 9, 0, 0});
    MatchRules::RefillEmptyLetterInHand(match, PlayerType::User);
    const auto hand = match.HandOf(PlayerType::User);
    EXPECT_NE(hand[1], 0);
    EXPECT_NE(hand[3], 0);
    EXPECT_EQ(hand[4], 0);
    // Which tile lands in which slot depends on the draw, so only the total is checked.
    EXPECT_EQ(CountOf(hand, 1) + CountOf(hand, 2), 2);
}

TEST(LetterBank, ASeededMatchDealsTheSameHandsEveryRun) {
    auto deal = [](std::uint32_t seed) {
        engine::Random::InitState(seed);
        FakeMatch match(GridWithOpenCells(Union(
            {FirstCellsOf(1, 5), FirstCellsOf(4, 5), FirstCellsOf(6, 5), FirstCellsOf(7, 5), FirstCellsOf(9, 5)})));
        // The dealing order is part of the result: the user's new tiles leave the bag before the
        // opponent draws from it.
        MatchRules::RefillEmptyLetterInHand(match, PlayerType::User);
        MatchRules::RefillEmptyLetterInHand(match, PlayerType::Opponent);
        return std::make_pair(match.HandOf(PlayerType::User), match.HandOf(PlayerType::Opponent));
    };
    const auto first = deal(42);
    EXPECT_EQ(deal(42), first);
    bool anyDiffers = false;
    // A different seed may deal the same hands by chance, so one differing deal among five seeds
    // is enough.
    for (std::uint32_t seed = 1; seed <= 5 && !anyDiffers; ++seed) anyDiffers = deal(seed) != first;
    EXPECT_TRUE(anyDiffers);
    // Twenty-five open cells supply the ten slots, so neither hand may keep a gap.
    EXPECT_EQ(CountOf(first.first, 0) + CountOf(first.second, 0), 0);
}

TEST(SwapLettersInHand, DrawsWhileTheOldTilesAreStillInTheHand) {
    // The bag holds one 8 and no 6: the 6 being swapped is not in it, so the swap gives the 8.
    FakeMatch match(GridWithOpenCells(Union({FirstCellsOf(6, 1), FirstCellsOf(8, 1)})));
    match.SetHand(PlayerType::User, {6, 1, 1});
    game::SwapLettersInHandCommand(match, PlayerType::User, {0}).Execute();
    EXPECT_EQ(match.HandOf(PlayerType::User), (std::vector<std::uint8_t>{8, 1, 1, 0, 0}));

    // A short bag leaves the later slots as they were.
    match.SetHand(PlayerType::User, {6, 1, 1});
    // The slots are served in the order listed, not by position: slot 2 gets the only 8 and slot 1
    // keeps its 1.
    const std::vector<int> slots{2, 1};
    MatchRules::SwapLettersInHand(match, PlayerType::User, slots);
    EXPECT_EQ(match.HandOf(PlayerType::User), (std::vector<std::uint8_t>{6, 1, 8, 0, 0}));
}

TEST(SwapLettersInHand, AnEmptyIndexListChangesNothing) {
    FakeMatch match(GridWithOpenCells(FirstCellsOf(6, 3)));
    int events = 0;
    // A write of the same number also raises this event, so a count of zero shows that no slot was
    // written at all, which comparing hands could not.
    match.LetterHands().at(PlayerType::User).LetterChanged.Add([&](int, std::uint8_t) { ++events; });
    game::SwapLettersInHandCommand(match, PlayerType::User, {}).Execute();
    MatchRules::SwapLettersInHand(match, PlayerType::User, {});
    EXPECT_EQ(events, 0);
    // Three 6s are available, yet the empty slots stay empty, because a swap touches only the
    // slots it is given.
    EXPECT_EQ(match.HandOf(PlayerType::User), std::vector<std::uint8_t>(5, 0));
}

TEST(TutorialHands, BothHandsComeFromTheSettingsAndAShortSettingIsRefusedWhole) {
    FakeMatch match(GridWithOpenCells(FirstCellsOf(6, 3)));
    // None of these five numbers has an open cell here, so the tutorial hands are evidently not
    // drawn from the bag.
    match.tutorialPlayerHand = {1, 2, 3, 4, 5};
    match.tutorialOpponentHand = {9, 8, 7, 6, 5};
    MatchRules::SetPlayersHandsForTutorialInHand(match);
    EXPECT_EQ(match.HandOf(PlayerType::User), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(match.HandOf(PlayerType::Opponent), (std::vector<std::uint8_t>{9, 8, 7, 6, 5}));

    FakeMatch shortSettings(GridWithOpenCells(FirstCellsOf(6, 3)));
    shortSettings.tutorialPlayerHand = {1, 2, 3, 4, 5};
    shortSettings.tutorialOpponentHand = {9, 8};
    EXPECT_THROW(MatchRules::SetPlayersHandsForTutorialInHand(shortSettings), base::IndexOutOfRangeException);
    // The user's setting is complete and only the opponent's is short, so an untouched user hand
    // shows that both are checked before either is written.
    EXPECT_EQ(shortSettings.HandOf(PlayerType::User), std::vector<std::uint8_t>(5, 0));
}

TEST(HintData, RaisesOnlyOnAChange) {
    game::HintData hints;
    std::vector<int> counts;
    std::vector<bool> active;
    hints.OnHintsLeftChanged.Add([&](int value) { counts.push_back(value); });
    hints.OnHintActiveChanged.Add([&](bool value) { active.push_back(value); });

    hints.SetHintsLeft(2);
    hints.SetHintsLeft(2);
    hints.SetHintsLeft(1);
    // The hint starts inactive, so setting false is no change and adds nothing to the list.
    hints.SetIsHintActive(false);
    hints.SetIsHintActive(true);
    hints.SetIsHintActive(true);
    EXPECT_EQ(counts, (std::vector<int>{2, 1}));
    EXPECT_EQ(active, (std::vector<bool>{true}));
    EXPECT_EQ(hints.HintsLeft(), 1);
    EXPECT_TRUE(hints.IsHintActive());
}

TEST(PreSubmitLettersData, StartsAndResetsToNoPositionPerSlot) {
    game::PreSubmitLettersData data(5);
    // Stops the test before the index below could reach past the end of a shorter list.
    ASSERT_EQ(data.LetterPositionsOnGrid().size(), 5u);
    data.LetterPositionsOnGrid()[2] = gametest::At(3, 4);
    data.Reset();
    EXPECT_EQ(data.LetterPositionsOnGrid(), std::vector<game::GridPosition>(5, game::GridPosition::Invalid));
}

}  // namespace
