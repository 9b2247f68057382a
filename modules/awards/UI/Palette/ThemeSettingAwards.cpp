/*
 * Converts awards colour keys to and from their names through a table generated from the same
 * macro list as the enum, so that a key's value is its index in the table.
 */
#include "modules/awards/UI/Palette/ThemeSettingAwards.hpp"

#include <iterator>

namespace awards {
namespace {

constexpr std::string_view kColorNames[] = {
#define AWARDS_NAME(name) #name,
    AWARDS_THEME_COLOR_KEYS(AWARDS_NAME)
#undef AWARDS_NAME
};
// Stops the build when the key list changes but the hand-written count does not.
static_assert(std::size(kColorNames) == kAwardsThemeColorsKeyCount);

}  // namespace

std::string_view ToString(AwardsThemeColorsKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    // A value outside the list gives an empty view.
    return index < std::size(kColorNames) ? kColorNames[index] : std::string_view();
}

std::optional<AwardsThemeColorsKey> ParseAwardsThemeColorsKey(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColorNames); ++i)
        if (kColorNames[i] == name) return static_cast<AwardsThemeColorsKey>(i);
    // Only an exact, case-sensitive match is accepted.
    return std::nullopt;
}

const std::array<AwardsThemeColorsKey, kAwardsThemeColorsKeyCount>& AllAwardsThemeColorsKeys() {
    static const auto keys = [] {
        std::array<AwardsThemeColorsKey, kAwardsThemeColorsKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<AwardsThemeColorsKey>(i);
        return all;
    }();
    return keys;
}

}  // namespace awards
