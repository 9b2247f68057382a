/*
 * Converts rate dialog states to their message names and back through one table, and writes a
 * language as text.
 */
#include "modules/wrappers/ZellUtils/DeviceTypes.hpp"

#include <array>
#include <utility>

namespace wrappers {
namespace {

// Both directions read this table, so a new state needs a row here; without one its text is empty
// and its name doesn't parse.
constexpr std::array<std::pair<RateDialogState, std::string_view>, 4> kRateDialogStates{{
    {RateDialogState::shown, "shown"},
    {RateDialogState::closed, "closed"},
    {RateDialogState::rated, "rated"},
    {RateDialogState::canceled, "canceled"},
}};

}  // namespace

std::string_view ToString(RateDialogState state) noexcept {
    for (const auto& [value, name] : kRateDialogStates)
        if (value == state) return name;
    return {};
}

std::optional<RateDialogState> ParseRateDialogState(std::string_view name) noexcept {
    for (const auto& [value, text] : kRateDialogStates)
        if (text == name) return value;
    return std::nullopt;
}

std::string Language::ToString() const {
    // "en" and "US" give "en_US", and the script "Latn" makes it "en_US_Latn". The underscore
    // stays when a part is absent, as in "_US".
    std::string text = Code.value_or("") + "_" + Country.value_or("");
    if (Script && !Script->empty()) text += "_" + *Script;
    return text;
}

}  // namespace wrappers
