#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/UI/Windows/GameWindow/Opponent/OpponentLetterView.hpp"
#include "game/Utils/Pool/ObjectPool.hpp"

namespace game {

// The opponent's flying tiles, kept under the pool's object, which is where each flight starts.
class OpponentLettersPool : public ObjectPool<OpponentLetterView> {
public:
    OpponentLettersPool(std::string objectTemplate, int initialSize, std::vector<OpponentLetterView*> prefilled = {})
        : ObjectPool<OpponentLetterView>(std::move(objectTemplate), initialSize, std::move(prefilled)) {}
};

}  // namespace game
