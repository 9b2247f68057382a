/*
 * Holds a swap request until Execute passes it to MatchRules. The indexes are owned here, while
 * the host is held by pointer and must outlive the command.
 */
#include "game/Game/Letters/SwapLettersInHandCommand.hpp"

#include <utility>

#include "game/Game/Match/MatchRules.hpp"

namespace game {

SwapLettersInHandCommand::SwapLettersInHandCommand(IMatchRulesHost& gameInstance, PlayerType playerType,
                                                   std::vector<int> indexes)
    : _gameInstance(&gameInstance), _playerType(playerType), _indexes(std::move(indexes)) {}

void SwapLettersInHandCommand::Execute() { MatchRules::SwapLettersInHand(*_gameInstance, _playerType, _indexes); }

}  // namespace game
