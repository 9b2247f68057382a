#pragma once

#include "modules/awards/UI/Screen/AwardsScreen.hpp"

namespace game {

// The awards module's screen, as the menu opens it.
using AwardsScreenVc = awards::AwardsScreenVc;
using AwardsScreenData = awards::AwardsScreenData;

}  // namespace game
