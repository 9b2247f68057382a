/*
 * Produces pseudo-random numbers from a four-word state. The static Random functions draw from one
 * shared stream, so each draw shifts what later callers get; a separate RandomStream is not
 * affected.
 */
#include "engine/core/Random.hpp"

#include <chrono>

namespace engine {
namespace {

// Advances the caller's x as well, so repeated calls walk through a sequence.
std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomStream& TheStream() {
    // Built on first use; InitState then replaces the clock seed.
    static RandomStream stream(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return stream;
}

}  // namespace

// xoshiro128** seeded through splitmix32: small, fast and the same on every platform.
void RandomStream::Seed(std::uint32_t seed) {
    // The four words come from different counter values through a one-to-one mix, so they cannot
    // all be zero, a state the generator would never leave.
    for (auto& word : s_) word = SplitMix(seed);
}

std::uint32_t RandomStream::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// Keeps 24 bits, which a float holds exactly; dividing by the largest such value makes both 0 and
// 1 reachable.
float RandomStream::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(std::uint32_t seed) { TheStream().Seed(seed); }

std::uint32_t Random::NextUInt() { return TheStream().NextUInt(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can exceed an int. With a span of 10, the random value
    // 0x80000000 gives offset 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps the 32 random bits onto the span without the bias of a modulo.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Value() { return TheStream().Value(); }

float Random::Range(float minInclusive, float maxInclusive) { return TheStream().Range(minInclusive, maxInclusive); }

}  // namespace engine
