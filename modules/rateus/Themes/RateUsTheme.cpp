/*
 * Turns the theme colour keys into their names and back, and offers the names as choices for
 * themed colours.
 */
#include "modules/rateus/Themes/RateUsTheme.hpp"

namespace rateus {

namespace {
// Expands the same list as the enum, so a key's value is also its index here.
constexpr std::string_view kColorNames[] = {
#define RATEUS_NAME(name) #name,
    RATEUS_THEME_COLOR_KEYS(RATEUS_NAME)
#undef RATEUS_NAME
};
// Stops the build when the list grows and the count is not updated.
static_assert(std::size(kColorNames) == kRateThemeColorsKeyCount);
}  // namespace

std::string_view ToString(RateThemeColorsKey key) noexcept {
    // A negative value becomes a huge index, so it too yields the empty view.
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(kColorNames) ? kColorNames[index] : std::string_view();
}

// Exact and case-sensitive match.
std::optional<RateThemeColorsKey> ParseRateThemeColorsKey(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColorNames); ++i)
        if (kColorNames[i] == name) return static_cast<RateThemeColorsKey>(i);
    return std::nullopt;
}

const std::array<RateThemeColorsKey, kRateThemeColorsKeyCount>& AllRateThemeColorsKeys() {
    // Built once, on the first call.
    static const auto keys = [] {
        std::array<RateThemeColorsKey, kRateThemeColorsKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<RateThemeColorsKey>(i);
        return all;
    }();
    return keys;
}

std::vector<std::string> ThemedColorRateUs::GetOptions() const {
    // The common choices come first.
    std::vector<std::string> options = ThemedColorBase::GetOptions();
    for (std::string_view name : kColorNames) options.emplace_back(name);
    return options;
}

}  // namespace rateus
