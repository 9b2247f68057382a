#include "modules/core/Extensions/EngineColorExt.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace core {

namespace {
std::string Hex(float channel) {
    const float scaled = channel * 255.0f;
    const auto rounded = static_cast<std::int32_t>(std::nearbyint(scaled));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(static_cast<std::uint32_t>(rounded)));
    return digits;
}
}  // namespace

std::string EngineColorExt::ToStringHexRGBA(engine::Color c) { return "#" + Hex(c.r) + Hex(c.g) + Hex(c.b) + Hex(c.a); }

std::string EngineColorExt::ToStringHexRGB(engine::Color c) { return "#" + Hex(c.r) + Hex(c.g) + Hex(c.b); }

}  // namespace core
