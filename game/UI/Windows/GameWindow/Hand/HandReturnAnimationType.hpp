/*
 * Names the ways a tile can return to the hand.
 */
#pragma once

namespace game {

enum class HandReturnAnimationType { Immediate = 0, Fade = 1, Fly = 2 };

}  // namespace game
