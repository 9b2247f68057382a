#include "modules/core/Extensions/SystemObjectExt.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace core {

namespace {
std::uint8_t ToByte(float channel) {
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::string SystemObjectExt::ToStringColorize(const std::string& text, Color32 c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return "<color=#" + std::string(digits) + ">" + text + "</color>";
}

std::string SystemObjectExt::ToStringColorize(const std::string& text, engine::Color color) {
    return ToStringColorize(text, Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

std::string SystemObjectExt::ToStringSized(const std::string& text, float size) {
    // The shortest text that reads back as the same float, as a number's default text form is.
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, size);
    const std::string number = error == std::errc{} ? std::string(digits, end) : std::string("0");
    return "<size=" + number + ">" + text + "</size>";
}

}  // namespace core
