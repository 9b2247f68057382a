/*
 * Builds provider names and shortens large counters for display. GetCounterFormatted splits the
 * amount with GetCounterValuesFormatted, joins the digits through FormatDecimal and fills the mask
 * with the result.
 */
#include "modules/events_core/Core/Utils/LocalizationUtils.hpp"

#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_core {

std::string LocalizationUtils::GetProviderName(std::uint32_t eventType, std::uint32_t eventId) {
    return "um_events_" + std::to_string(eventType) + "_" + std::to_string(eventId);
}

std::pair<std::string, bool> LocalizationUtils::GetProviderPart(const std::optional<std::string>& part) {
    // An empty part counts as none given.
    if (!part || part->empty()) return {std::string(MainPart), true};
    return {*part, false};
}

LocalizationUtils::CounterValues LocalizationUtils::GetCounterValuesFormatted(std::uint64_t value,
                                                                              std::string_view symbolK,
                                                                              std::string_view symbolM) {
    if (value < 1000) return {value, 0, false, {}};
    // Integer division cuts off and never rounds up: 1999 gives 1 and 9, and 999999 gives 999 and
    // 9, so it does not spill over into the next unit. Millions are the largest unit, so
    // 2500000000 gives 2500.
    if (value < 1000000)
        return {value / 1000, static_cast<std::uint32_t>((value % 1000) / 100), true, std::string(symbolK)};
    return {value / 1000000, static_cast<std::uint32_t>((value % 1000000) / 100000), true, std::string(symbolM)};
}

std::string LocalizationUtils::GetCounterFormatted(std::uint64_t amount, std::string_view mask,
                                                   std::string_view symbolK, std::string_view symbolM, bool withPlus) {
    const auto values = GetCounterValuesFormatted(amount, symbolK, symbolM);
    // A zero digit is dropped: 2000 shows "2" with the symbol, 2100 shows "2.1".
    const std::string number = values.HasSymbol && values.Digit != 0 ? FormatDecimal(values.Whole, values.Digit)
                                                                     : std::to_string(values.Whole);
    return localization::FillMask(mask, withPlus ? "+" : "", number, values.HasSymbol ? values.Symbol : "");
}

std::string LocalizationUtils::FormatDecimal(std::uint64_t first, std::uint32_t second) {
    // The point stays when there is no controller, no provider or no separator from it.
    std::string separator = ".";
    if (auto* controller = localization::LocalizationControllerBase::Instance())
        if (controller->Provider())
            if (auto s = controller->Provider()->GetSeparator(localization::SeparatorType::NumberDecimalSeparator))
                separator = *s;
    return std::to_string(first) + separator + std::to_string(second);
}

}  // namespace events_core
