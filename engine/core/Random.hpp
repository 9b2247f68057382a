#pragma once

#include <cstdint>

namespace engine {

// A generator with a state of its own, for parts that must replay the same numbers from the same
// seed whoever else draws from the shared one (a particle effect). Same algorithm as `Random`.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextUInt();
    // A float in [0, 1].
    float Value();
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint32_t s_[4]{};
};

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
