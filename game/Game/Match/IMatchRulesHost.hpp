#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Object.hpp"
#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterBankData.hpp"
#include "game/Game/Letters/LetterHands.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/MoveScoreCalculator.hpp"
#include "game/Game/Score/ScoreController.hpp"

namespace game {

// The running match as the rules see it: its board, hands, bag, scores, bot and the tutorial
// data they consult. The match instance implements it; the rules never see the screen.
class IMatchRulesHost : public virtual base::Object {
public:
    virtual GameGrid& Grid() = 0;
    // Both hands; each player has one.
    virtual game::LetterHands& LetterHands() = 0;
    virtual LetterBankData& LetterBank() = 0;
    // The setup's hand size: 5, or the saved hand's length in a continued match.
    virtual int LetterHandSize() const = 0;
    virtual game::ScoreController& ScoreController() = 0;
    virtual game::MoveScoreCalculator& MoveScoreCalculator() = 0;
    virtual BotData& Bot() = 0;

    // Tutorial progress: whether the guided first match has been played through.
    virtual bool WasOnboardingCompleted() const = 0;
    // Tutorial settings: the hands of the guided match, one number per slot, and the
    // opponent's scripted move (slot i to the i-th configured cell).
    virtual std::span<const std::uint8_t> TutorialPlayerHand() const = 0;
    virtual std::span<const std::uint8_t> TutorialOpponentHand() const = 0;
    virtual std::vector<LetterMove> TutorialOpponentMoves() const = 0;
};

}  // namespace game
