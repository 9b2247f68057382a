#include "modules/core/Extensions/SystemObjectExt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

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
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << size;
    char shortest[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(shortest, sizeof shortest, "%.*g", precision, static_cast<double>(size));
        if (std::strtof(shortest, nullptr) == size) return "<size=" + std::string(shortest) + ">" + text + "</size>";
    }
    return "<size=" + out.str() + ">" + text + "</size>";
}

}  // namespace core
