#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace localization {

class ILocalizationFileProvider;

// Numbers written by a numeric pattern under the current language's separators. Patterns:
// "N<d>" (grouped, d decimals) and "D" / "F<d>" (ungrouped); anything else is taken as "N0".
class CultureNumberFormatter {
public:
    explicit CultureNumberFormatter(const ILocalizationFileProvider* provider) : provider_(provider) {}

    // English conventions, then the provider's separators for the current code where given.
    void ConfigureCultureInfo();

    std::string FormatNumber(std::int32_t number, std::string_view pattern) const;
    std::string FormatNumber(std::int64_t number, std::string_view pattern) const;
    std::string FormatNumber(float number, std::string_view pattern) const;
    std::string FormatNumber(double number, std::string_view pattern) const;

    const std::string& GroupSeparator() const noexcept { return group_; }
    const std::string& DecimalSeparator() const noexcept { return decimal_; }

private:
    std::string Format(bool negative, std::string digits, std::string fraction, bool grouped) const;

    const ILocalizationFileProvider* provider_;
    std::string group_ = ",";
    std::string decimal_ = ".";
};

}  // namespace localization
