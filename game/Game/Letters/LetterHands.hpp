#pragma once

#include <map>

#include "game/Game/Letters/LetterHandData.hpp"
#include "game/Game/PlayerType.hpp"

namespace game {

// Both hands of a match, `User` then `Opponent`.
using LetterHands = std::map<PlayerType, LetterHandData>;

}  // namespace game
