/*
 * Computes the distance between two positions from their unpacked column and row differences,
 * converted to float before subtracting.
 */
#include "game/Game/Grid/GridPosition.hpp"

#include <cmath>

namespace game {

float GridPosition::Distance(GridPosition pos1, GridPosition pos2) {
    const float dx = static_cast<float>(pos1.X()) - static_cast<float>(pos2.X());
    const float dy = static_cast<float>(pos1.Y()) - static_cast<float>(pos2.Y());
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace game
