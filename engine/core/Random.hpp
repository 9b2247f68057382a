#pragma once

#include <cstdint>

namespace engine {

// The engine's one shared pseudo-random generator (main thread). Seeded from the clock at start,
// or by `InitState` (the `--seed` flag) so runs and tests can be repeated.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static std::uint32_t NextUInt();
};

}  // namespace engine
