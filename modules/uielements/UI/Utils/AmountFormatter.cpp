/*
 * Writes an amount in short form for the current language. GetAmountLocalized fetches the mask and
 * the symbols, GetCounterFormatted has the amount split into parts and joins the number, and
 * FormatComposite puts sign, number and symbol into the mask.
 */
#include "modules/uielements/UI/Utils/AmountFormatter.hpp"

#include <charconv>
#include <vector>

#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/uielements/Controller/Constants.hpp"

namespace uielements {

// Makes one pass over the mask. For example, "{0}{1}{2}" with "+", "1.2" and "K" gives "+1.2K".
std::string FormatComposite(std::string_view mask, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(mask.size() + 16);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and is not filled.
        if ((c == '{' || c == '}') && i + 1 < mask.size() && mask[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = mask.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inside = mask.substr(i + 1, close - i - 1);
                // Cuts at whichever of ':' and ',' comes first; if neither occurs, substr keeps
                // the whole text. "{1,5:N0}" is read as index 1.
                inside = inside.substr(0, std::min(inside.find(':'), inside.find(',')));
                std::size_t index = 0;
                const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
                // The whole text must be a number within the arguments. Otherwise only the brace
                // is copied and the scan goes on with the next character.
                if (error == std::errc() && end == inside.data() + inside.size() && !inside.empty() &&
                    index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// Without a controller the mask stays empty, and so does the result.
std::string AmountFormatter::GetAmountLocalized(int rewardAmount, bool withPlus) {
    auto* controller = localization::LocalizationControllerBase::Instance();
    std::string mask, symbolK, symbolM;
    if (controller) {
        mask = controller->GetValueByKey(std::string(Constants::Localization::CounterMask));
        symbolK = controller->GetValueByKey(std::string(Constants::Localization::CounterK));
        symbolM = controller->GetValueByKey(std::string(Constants::Localization::CounterM));
        if (controller->IsArabic()) {
            symbolK = localization::ArabicSupport::Fix(symbolK);
            symbolM = localization::ArabicSupport::Fix(symbolM);
        }
    }
    return GetCounterFormatted(rewardAmount, mask, symbolK, symbolM, withPlus);
}

// Integer division cuts and never rounds up: 1250 gives 1 and 2, and 999999 gives 999 and 9 rather
// than 1000 thousands. Negative amounts take the first branch and stay unshortened.
std::tuple<int, int, bool, std::string> AmountFormatter::GetCounterValuesFormatted(int value, std::string_view symbolK,
                                                                                   std::string_view symbolM) {
    if (value < 1000) return {value, 0, false, std::string()};
    if (value < 1000000) return {value / 1000, (value % 1000) / 100, true, std::string(symbolK)};
    return {value / 1000000, (value % 1000000) / 100000, true, std::string(symbolM)};
}

std::string AmountFormatter::GetCounterFormatted(int amount, std::string_view mask, std::string_view symbolK,
                                                 std::string_view symbolM, bool withPlus) {
    const auto [integer, digit, hasSymbol, symbol] = GetCounterValuesFormatted(amount, symbolK, symbolM);
    // A zero decimal is left out, so 2000 becomes "2" plus the symbol.
    const std::string number = hasSymbol && digit != 0 ? FormatDecimal(integer, digit) : std::to_string(integer);
    // An absent plus or symbol is passed as empty text, so the mask's indexes keep their meaning.
    return FormatComposite(mask, {withPlus ? "+" : "", number, hasSymbol ? symbol : std::string()});
}

// Controller, provider and separator may each be missing. `second` is written without padding, so
// it must be a single digit of tenths.
std::string AmountFormatter::FormatDecimal(int first, int second) {
    std::string separator;
    if (auto* controller = localization::LocalizationControllerBase::Instance())
        if (const auto& provider = controller->Provider())
            if (auto found = provider->GetSeparator(localization::SeparatorType::NumberDecimalSeparator))
                separator = *found;
    if (separator.empty()) separator = FallbackDecimalSeparator;
    return std::to_string(first) + separator + std::to_string(second);
}

}  // namespace uielements
