/*
 * Deals, refills and swaps the tiles in the players' hands and commits moves to the grid, keeping
 * nothing of its own between calls. The hand lookup gives out a reference, so writes land directly
 * in the match's state. A refill only gathers the slots that hold 0 and leaves the drawing to the
 * swap.
 */
#include "game/Game/Match/MatchRules.hpp"

#include <algorithm>
#include <cstddef>

#include "base/Exceptions.hpp"

namespace game {

LetterHandData& MatchRules::Hand(IMatchRulesHost& match, PlayerType player) {
    auto& hands = match.LetterHands();
    const auto it = hands.find(player);
    if (it == hands.end()) throw base::KeyNotFoundException();
    return it->second;
}

void MatchRules::RefillEmptyLetterInHand(IMatchRulesHost& match, PlayerType playerType) {
    const LetterHandData& hand = Hand(match, playerType);
    std::vector<int> indexes;
    for (int i = 0; i < hand.Length(); ++i)
        if (hand[i] == 0) indexes.push_back(i);
    // For a hand of 5, 0, 7, 0 the indexes are 1 and 3, so the first tile drawn goes to slot 1. A
    // full hand gives an empty list, and nothing is drawn.
    SwapLettersInHand(match, playerType, indexes);
}

void MatchRules::SwapLettersInHand(IMatchRulesHost& match, PlayerType playerType, std::span<const int> indexes) {
    if (indexes.empty()) return;
    LetterHandData& hand = Hand(match, playerType);
    const std::vector<std::uint8_t> letters =
        match.LetterBank().GetRandomLetters(static_cast<int>(indexes.size()), playerType);
    for (std::size_t i = 0; i < letters.size() && i < indexes.size(); ++i) hand.SetItem(indexes[i], letters[i]);
}

void MatchRules::SetPlayersHandsForTutorialInHand(IMatchRulesHost& match) {
    LetterHandData& user = Hand(match, PlayerType::User);
    LetterHandData& opponent = Hand(match, PlayerType::Opponent);
    const auto playerHand = match.TutorialPlayerHand();
    const auto opponentHand = match.TutorialOpponentHand();
    // A negative hand size counts as 0; cast straight to an unsigned type it would become a huge
    // length.
    const std::size_t size = static_cast<std::size_t>(std::max(match.LetterHandSize(), 0));
    // Checked before writing, so a short settings asset leaves both hands untouched.
    if (playerHand.size() < size || opponentHand.size() < size) throw base::IndexOutOfRangeException();
    for (std::size_t i = 0; i < size; ++i) {
        user.SetItem(static_cast<int>(i), playerHand[i]);
        opponent.SetItem(static_cast<int>(i), opponentHand[i]);
    }
}

std::vector<MoveResult> MatchRules::SubmitLetterOnGrid(IMatchRulesHost& match, std::span<const LetterMove> moves) {
    std::vector<MoveResult> results;
    if (moves.empty()) return results;
    GameGrid& grid = match.Grid();
    // This copy stays as the grid was before the first tile, while `grid` gains filled cells
    // during the loop. The calculator gets both.
    const GameGrid gridBeforeTurn(grid);
    results.reserve(moves.size());
    for (const LetterMove& move : moves) {
        results.push_back(match.MoveScoreCalculator().GetScore(grid, gridBeforeTurn, move));
        // The result is already stored, so results stay aligned with the moves even when there is
        // no cell to fill.
        if (move.Position == GridPosition::Invalid) continue;
        GridCell& cell = grid.Item(move.Position);
        if (cell.CorrectNumber() == move.Number) cell.SetIsFilled(true);
    }
    return results;
}

}  // namespace game
