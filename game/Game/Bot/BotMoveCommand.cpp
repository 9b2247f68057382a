/*
 * Chooses the opponent's tiles, submits them through the match rules, then empties the played
 * slots and adds the score. The tiles come from the best-move search, the preset moves, a search
 * within the strength's band or the tutorial script, tested in that order. The choice is kept in
 * the command, so running the same command again would treat it as preset moves.
 */
#include "game/Game/Bot/BotMoveCommand.hpp"

#include <cstddef>
#include <utility>

#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"

namespace game {
namespace {

// A band no candidate reaches, so the nearest to it, the highest score, is chosen.
constexpr int BestMoveScore = 0x7FFF;

}  // namespace

BotMoveCommand::BotMoveCommand(IMatchRulesHost& gameInstance, std::vector<LetterMove> resultMoves)
    : _gameInstance(&gameInstance), _resultMoves(std::move(resultMoves)) {}

std::vector<LetterMove> BotMoveCommand::CalculateLastMoves(const GameGrid& gridCopy,
                                                           std::span<const std::uint8_t> lettersFromHand) {
    return _gameInstance->MoveScoreCalculator().GetMovesForScore(gridCopy, lettersFromHand, BestMoveScore,
                                                                 BestMoveScore);
}

std::vector<MoveResult> BotMoveCommand::Execute() {
    IMatchRulesHost& match = *_gameInstance;
    LetterHandData& opponentHand = MatchRules::Hand(match, PlayerType::Opponent);
    const LetterHandData& userHand = MatchRules::Hand(match, PlayerType::User);

    // A copy with the empty slots kept as 0, so an index in it is also the index of the same slot
    // in the hand.
    std::vector<std::uint8_t> letters(opponentHand.begin(), opponentHand.end());
    int userTiles = 0;
    for (const std::uint8_t number : userHand) userTiles += number != 0 ? 1 : 0;
    const int openCells = match.Grid().OpenedCellsLeft();
    const int handSize = match.LetterHandSize();
    // The one grid copy of this move; the search reads it and leaves it as it was.
    const GameGrid gridCopy(match.Grid());

    // Tested before the preset moves, so it replaces them. With a hand size of 7, the best move
    // takes over at 14 open cells or fewer. The 2LL makes the product 64-bit, so it cannot
    // overflow int.
    if (userTiles == 0 || 2LL * handSize >= openCells) {
        _resultMoves = CalculateLastMoves(gridCopy, letters);
    } else if (_resultMoves.empty()) {
        if (match.WasOnboardingCompleted()) {
            const auto [minPercentage, maxPercentage] = match.Bot().MovePercentageRange();
            _resultMoves =
                match.MoveScoreCalculator().GetMovesWithinScoreRange(gridCopy, letters, minPercentage, maxPercentage);
        } else {
            _resultMoves = match.TutorialOpponentMoves();
        }
    }

    // Leaving before the submit keeps the grid, the hand and the score untouched on a pass.
    if (_resultMoves.empty()) return {};

    std::vector<MoveResult> results = MatchRules::SubmitLetterOnGrid(match, _resultMoves);
    for (const MoveResult& result : results) {
        // A slot index outside the hand is ignored rather than used to write past the copy.
        const int slot = result.Move().NumberIndexInHand;
        if (slot >= 0 && static_cast<std::size_t>(slot) < letters.size()) letters[static_cast<std::size_t>(slot)] = 0;
    }
    for (std::size_t slot = 0; slot < letters.size(); ++slot)
        opponentHand.SetItem(static_cast<int>(slot), letters[slot]);
    // The hand has been written back by now, so the match given to the bonus calculation already
    // shows the played slots as empty.
    match.ScoreController().AddScore(PlayerType::Opponent,
                                     MoveResultExtensions::GetTotalScoreWithDeckBonus(results, match));
    return results;
}

}  // namespace game
