#pragma once

#include <vector>

#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/PlayerType.hpp"

namespace game {

// Swaps chosen tiles of a hand for new ones from the bag, while the old ones are still in the
// hand (so they are not in the bag and count towards the two-of-a-number limit).
class SwapLettersInHandCommand {
public:
    SwapLettersInHandCommand(IMatchRulesHost& gameInstance, PlayerType playerType, std::vector<int> indexes);

    // Nothing for an empty index list; otherwise the i-th drawn tile goes into slot indexes[i].
    void Execute();

private:
    IMatchRulesHost* _gameInstance;
    PlayerType _playerType;
    std::vector<int> _indexes;
};

}  // namespace game
