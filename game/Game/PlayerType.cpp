/*
 * Swaps the two sides with a switch that has no default, so a number cast from outside the enum
 * reaches the throw.
 */
#include "game/Game/PlayerType.hpp"

#include "base/Exceptions.hpp"

namespace game {

PlayerType PlayerTypeExtensions::GetOpposite(PlayerType playerType) {
    switch (playerType) {
        case PlayerType::User: return PlayerType::Opponent;
        case PlayerType::Opponent: return PlayerType::User;
    }
    throw base::ArgumentException("Unknown PlayerType", "playerType");
}

}  // namespace game
