#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

// The bot's answer to a user move, chosen and committed at once.
class BotMoveCommand {
public:
    // Preset moves are played as they are unless the best move takes over; the match passes
    // none.
    explicit BotMoveCommand(IMatchRulesHost& gameInstance, std::vector<LetterMove> resultMoves = {});
    virtual ~BotMoveCommand() = default;

    IMatchRulesHost& GameInstance() { return *_gameInstance; }
    const std::vector<LetterMove>& ResultMoves() const { return _resultMoves; }

    // Its best move when the user holds no tile or twice the hand size is at least the number
    // of open cells; otherwise the preset moves, else its choice by strength once the
    // onboarding is completed and the scripted tutorial move before. Every slot it plays is
    // emptied, correct or not, and its score grows by the move's total with the deck bonus.
    // Returns the scored tiles; none when it passes, which changes nothing.
    std::vector<MoveResult> Execute();

protected:
    // The best move: the first candidate with the highest score.
    virtual std::vector<LetterMove> CalculateLastMoves(const GameGrid& gridCopy,
                                                       std::span<const std::uint8_t> lettersFromHand);

private:
    IMatchRulesHost* _gameInstance;
    std::vector<LetterMove> _resultMoves;
};

}  // namespace game
