#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.hpp"

namespace uielements {

// One colour stop: 0 at the gradient's start, 1 at its end.
struct ZellGradientPoint {
    float Position = 0;
    engine::Color Color = engine::Color::Clear();

    ZellGradientPoint() = default;
    ZellGradientPoint(float position, engine::Color color) : Position(position), Color(color) {}

    static int Compare(const ZellGradientPoint& p1, const ZellGradientPoint& p2) {
        if (p1.Position < p2.Position) return -1;
        if (p1.Position > p2.Position) return 1;
        return 0;
    }
};

// A stop whose colour is a theme colour named by its key.
struct ZellThemedGradientPoint {
    float Position = 0;
    std::string ColorKey;
};

enum class ZellGradientType : std::int32_t { HorizontalLinear = 0, VerticalLinear = 1 };

struct ZellGradientAsset {
    ZellGradientType Type = ZellGradientType::HorizontalLinear;
    std::vector<ZellGradientPoint> Points;
};
struct ZellThemedGradientAsset {
    ZellGradientType Type = ZellGradientType::HorizontalLinear;
    std::vector<ZellThemedGradientPoint> Points;
};
struct ZellRadialGradientAsset {
    std::int32_t PointsCount = 72;
    std::vector<ZellGradientPoint> Points;
};
struct ZellThemesRadialGradientAsset {
    std::int32_t PointsCount = 72;
    std::vector<ZellThemedGradientPoint> Points;
};

// Vertex colours are 8 bits a channel: clamped, times 255, rounded to the nearest with halves to
// even. The stand-in's vertices keep floats, so a converted colour is the bytes over 255.
struct GradientColor {
    static std::uint8_t Byte(float channel) {
        const float clamped = std::isnan(channel) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, channel));
        // nearbyint in the default rounding mode takes a half to the even neighbour.
        return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
    }
    static engine::Color To8Bit(engine::Color c) {
        return {Byte(c.r) / 255.0f, Byte(c.g) / 255.0f, Byte(c.b) / 255.0f, Byte(c.a) / 255.0f};
    }
};

}  // namespace uielements
