#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/Color.hpp"

namespace engine {

// How bright a colour looks on a display, from 0 (black) to 1 (white): its channels taken as the
// display's encoded values, alpha aside.
inline float RelativeLuminance(Color c) {
    const auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two colours stand for the eye, from 1 (the same brightness) to 21 (black on
// white); a text wants at least 3 on what lies behind it.
inline float ContrastRatio(Color a, Color b) {
    const float x = RelativeLuminance(a) + 0.05f, y = RelativeLuminance(b) + 0.05f;
    return std::max(x, y) / std::min(x, y);
}

}  // namespace engine
