/*
 * Turns integers and floating-point numbers into text with the separators of the language file.
 * Each number is split into sign, whole digits and fraction digits, which Format joins, so
 * grouping and sign rules live in one place. The separators are stored by ConfigureCultureInfo,
 * which has to run again before a changed language shows in the output.
 */
#include "modules/localization/LocalizationController/CultureNumberFormatter.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "modules/localization/LocalizationController/ILocalizationFileProvider.hpp"

namespace localization {

namespace {
struct Pattern {
    bool grouped = true;
    int decimals = 0;
};

// Reads a letter and an optional count of decimals: "N2" is grouped with 2, "F" alone is ungrouped
// with 2, and "D5" is ungrouped with none. An empty pattern or another letter gives grouping
// without decimals.
Pattern ParsePattern(std::string_view pattern) {
    Pattern p;
    if (pattern.empty()) return p;
    // Setting this bit turns an ASCII capital into its small letter, so "N2" and "n2" mean the
    // same.
    const char kind = static_cast<char>(pattern[0] | 0x20);
    if (kind != 'n' && kind != 'f' && kind != 'd') return p;
    p.grouped = kind == 'n';
    int decimals = 0;
    if (pattern.size() > 1) {
        auto [ptr, ec] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), decimals);
        // The whole rest must be a number from 0 to 15, so "F2x" and "F16" both give 0 decimals.
        // The upper bound also keeps the view into kZeros within its 15 characters.
        if (ec != std::errc{} || ptr != pattern.data() + pattern.size() || decimals < 0 || decimals > 15) decimals = 0;
    } else if (kind != 'd') {
        decimals = kind == 'n' ? 0 : 2;
    }
    p.decimals = kind == 'd' ? 0 : decimals;
    return p;
}
}  // namespace

void CultureNumberFormatter::ConfigureCultureInfo() {
    // Resetting first keeps a separator of the previous language from surviving when the provider
    // has none or an empty one.
    group_ = ",";
    decimal_ = ".";
    if (!provider_) return;
    if (auto group = provider_->GetSeparator(SeparatorType::NumberGroupSeparator); group && !group->empty())
        group_ = *group;
    if (auto decimal = provider_->GetSeparator(SeparatorType::NumberDecimalSeparator); decimal && !decimal->empty())
        decimal_ = *decimal;
}

void CultureNumberFormatter::Format(bool negative, std::string_view digits, std::string_view fraction, bool grouped,
                                    std::string& out) const {
    // Cleared before the views are read, so neither view may point into `out`.
    out.clear();
    // A value that rounds to zero has no sign.
    const bool zero = digits.find_first_not_of('0') == std::string_view::npos &&
                      fraction.find_first_not_of('0') == std::string_view::npos;
    if (negative && !zero) out += '-';
    if (grouped) {
        const std::size_t n = digits.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Counts the digits still to come: for 1234567 a separator goes in before i = 1 and i
            // = 4, giving 1,234,567.
            if (i != 0 && (n - i) % 3 == 0) out += group_;
            out += digits[i];
        }
    } else {
        out += digits;
    }
    if (!fraction.empty()) {
        out += decimal_;
        out += fraction;
    }
}

void CultureNumberFormatter::FormatNumber(std::int64_t number, std::string_view pattern, std::string& out) const {
    const Pattern p = ParsePattern(pattern);
    const bool negative = number < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(number) + 1 : static_cast<std::uint64_t>(number);
    // An unsigned 64-bit value has at most 20 digits, so to_chars has room enough.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude);
    static constexpr char kZeros[] = "000000000000000";  // as many as a pattern's decimals can be
    Format(negative, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
           std::string_view(kZeros, static_cast<std::size_t>(p.decimals)), p.grouped, out);
}

std::string CultureNumberFormatter::FormatNumber(std::int64_t number, std::string_view pattern) const {
    std::string out;
    FormatNumber(number, pattern, out);
    return out;
}

std::string CultureNumberFormatter::FormatNumber(std::int32_t number, std::string_view pattern) const {
    return FormatNumber(static_cast<std::int64_t>(number), pattern);
}

std::string CultureNumberFormatter::FormatNumber(double number, std::string_view pattern) const {
    const Pattern p = ParsePattern(pattern);
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    char buffer[400];
    // Halves round away from zero, as the number patterns do.
    const double scale = std::pow(10.0, p.decimals);
    // Rounded before printing because printf usually takes an exact half to the even digit: 2.5
    // without decimals becomes 3 here, not 2.
    const double rounded = std::round(std::fabs(number) * scale) / scale;
    std::snprintf(buffer, sizeof buffer, "%.*f", p.decimals, rounded);
    std::string text = buffer;
    std::string fraction;
    // Splits at the point so that Format can put in the language's own decimal separator. Without
    // decimals there is no point, and the fraction stays empty.
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        fraction = text.substr(dot + 1);
        text.resize(dot);
    }
    std::string out;
    Format(number < 0, text, fraction, p.grouped, out);
    return out;
}

std::string CultureNumberFormatter::FormatNumber(float number, std::string_view pattern) const {
    return FormatNumber(static_cast<double>(number), pattern);
}

}  // namespace localization
