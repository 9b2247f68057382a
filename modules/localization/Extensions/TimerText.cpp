/*
 * Builds a countdown line in the caller's string and, for right to left, replaces it with the form
 * ArabicFixer returns.
 */
#include "modules/localization/Extensions/TimerText.hpp"

#include <charconv>

#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace localization {

namespace {

void AppendNumber(std::string& out, std::int64_t value, bool twoDigits) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 24 characters hold every 64-bit value
    // Pads 0 to 9 only: 5 becomes "05", while 12 and -5 are written as they are.
    if (twoDigits && value >= 0 && value < 10) out += '0';
    out.append(buffer, end);
}

}  // namespace

void FormatTimerText(std::string& out, std::int64_t first, std::string_view firstUnit, std::int64_t second,
                     std::string_view secondUnit, bool rightToLeft, bool hinduDigits) {
    out.clear();
    AppendNumber(out, first, false);
    out += firstUnit;
    out += ' ';
    AppendNumber(out, second, true);
    out += secondUnit;
    // hinduDigits counts only here; a left-to-right line ignores it.
    if (rightToLeft) out = ArabicFixer::Fix(out, false, hinduDigits);
}

}  // namespace localization
