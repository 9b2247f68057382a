#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "base/Object.hpp"

namespace uielements {

class IAmountFormatter : public virtual base::Object {
public:
    virtual std::string GetAmountLocalized(int rewardAmount, bool withPlus) = 0;
};

// Large amounts as an integer part, one truncated decimal and a localized thousands or millions
// symbol ("1.2K"), laid out by the language's mask.
class AmountFormatter : public IAmountFormatter {
public:
    // A language without a decimal separator of its own writes ".".
    static constexpr const char* FallbackDecimalSeparator = ".";

    std::string GetAmountLocalized(int rewardAmount, bool withPlus) override;
    virtual std::string GetCounterFormatted(int amount, std::string_view mask, std::string_view symbolK,
                                            std::string_view symbolM, bool withPlus);
    // (integer part, decimal digit, whether a symbol applies, the symbol).
    virtual std::tuple<int, int, bool, std::string> GetCounterValuesFormatted(int value, std::string_view symbolK,
                                                                              std::string_view symbolM);
    virtual std::string FormatDecimal(int first, int second);
};

// "{0}"-style placeholders filled from `args`; "{{" and "}}" are braces, a placeholder with a
// format after ':' ignores it, and anything else that is not a known placeholder stays as written.
std::string FormatComposite(std::string_view mask, std::initializer_list<std::string_view> args);

}  // namespace uielements
