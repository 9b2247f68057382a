#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace events_core {

// Provider naming and compact counters of the event texts.
class LocalizationUtils {
public:
    LocalizationUtils() = delete;

    static constexpr std::string_view MainPart = "main";

    // "um_events_<type>_<id>".
    static std::string GetProviderName(std::uint32_t eventType, std::uint32_t eventId);
    // The part, or "main" (true) when none is given.
    static std::pair<std::string, bool> GetProviderPart(const std::optional<std::string>& part);

    struct CounterValues {
        std::uint64_t Whole = 0;
        std::uint32_t Digit = 0;
        bool HasSymbol = false;
        std::string Symbol;
    };
    static CounterValues GetCounterValuesFormatted(std::uint64_t value, std::string_view symbolK,
                                                   std::string_view symbolM);
    // Fills the mask's {0} (plus sign), {1} (number) and {2} (symbol). The mask comes from the
    // event's texts, so it is filled as data, never used as a format.
    static std::string GetCounterFormatted(std::uint64_t amount, std::string_view mask, std::string_view symbolK,
                                           std::string_view symbolM, bool withPlus);
    // The two numbers around the current language's decimal separator.
    static std::string FormatDecimal(std::uint64_t first, std::uint32_t second);
};

}  // namespace events_core
