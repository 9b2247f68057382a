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
    // The same into `out` (replaced, its capacity kept), for texts refilled every frame.
    void FormatNumber(std::int64_t number, std::string_view pattern, std::string& out) const;

    const std::string& GroupSeparator() const noexcept { return group_; }
    const std::string& DecimalSeparator() const noexcept { return decimal_; }

private:
    void Format(bool negative, std::string_view digits, std::string_view fraction, bool grouped,
                std::string& out) const;

    const ILocalizationFileProvider* provider_;
    std::string group_ = ",";
    std::string decimal_ = ".";
};

}  // namespace localization
