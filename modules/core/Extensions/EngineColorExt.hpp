#pragma once

#include <string>

#include "engine/render/Color.hpp"

namespace core {

// Colours with one part changed; each returns a new colour and leaves its argument alone.
class EngineColorExt {
public:
    EngineColorExt() = delete;

    // No clamping.
    static engine::Color MultiplayRGB(engine::Color color, float coef) {
        return {color.r * coef, color.g * coef, color.b * coef, color.a};
    }
    static engine::Color SetA(engine::Color color, float a) { return {color.r, color.g, color.b, a}; }
    static engine::Color SetR(engine::Color color, float r) { return {r, color.g, color.b, color.a}; }
    static engine::Color SetG(engine::Color color, float g) { return {color.r, g, color.b, color.a}; }
    static engine::Color SetB(engine::Color color, float b) { return {color.r, color.g, b, color.a}; }
    static engine::Color SetRGB(engine::Color color, engine::Color other) {
        return {other.r, other.g, other.b, color.a};
    }

    // "#" and each channel x 255 rounded half to even, as at least two upper-case hex digits;
    // channels are not clamped (1.2 gives "132", -1 the eight digits of its two's complement).
    static std::string ToStringHexRGBA(engine::Color color);
    static std::string ToStringHexRGB(engine::Color color);
};

}  // namespace core
