/*
 * Holds a colour as four floats and does its arithmetic channel by channel, alpha included.
 * Channels are not clamped until Byte turns them into 0..255, so sums and products may leave 0..1
 * on the way.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

// A linear colour with channels from 0 to 1 (values outside are kept; drawing clamps them).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend bool operator==(Color, Color) = default;

    static Color Lerp(Color x, Color y, float t) {
        // With t held to 0..1 the result does not run past either colour.
        t = mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0..255 per channel, clamped.
    static std::uint8_t Byte(float channel) {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest: 0.5 gives 127.5 +
        // 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
