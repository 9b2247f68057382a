/*
 * Splits making a layout into Initialize and Build, which hands the result back by value.
 */
#pragma once

#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

class IGameScreenLayoutBuildStrategy {
public:
    virtual ~IGameScreenLayoutBuildStrategy() = default;
    virtual void Initialize() = 0;
    virtual GameScreenLayoutData Build() = 0;
};

}  // namespace game
