/*
 * Draws a clip's pitch from its range, making no random draw when the range is empty or reversed.
 */
#include "modules/soundengine/Models.hpp"

#include "engine/core/Random.hpp"

namespace soundengine {

float AudioClipModel::GetRandomPitchBetweenMinAndMax() const {
    return MinPitch < MaxPitch ? engine::Random::Range(MinPitch, MaxPitch) : MinPitch;
}

}  // namespace soundengine
