/*
 * Turns theme keys into names and back, and resolves themed colours through ThemeManager with a
 * fallback. The name table is expanded from the same key list as the enum, so a colour key's value
 * doubles as its index here; the conversions and the array of keys rest on that match.
 */
#include "modules/tournaments/UI/TournamentsTheme.hpp"

#include "modules/themes/ThemeManager.hpp"

namespace tournaments {

namespace {
constexpr std::string_view kColorNames[] = {
#define TN_NAME(name) #name,
    TN_THEME_COLOR_KEYS(TN_NAME)
#undef TN_NAME
};
static_assert(std::size(kColorNames) == kTournamentsThemeColorsKeyCount);
}  // namespace

std::string_view ToString(TournamentsThemeColorsKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    // A value cast from outside the enum's range yields an empty name; a negative one wraps to a
    // huge index and fails the same test.
    return index < std::size(kColorNames) ? kColorNames[index] : std::string_view();
}

std::string_view ToString(TournamentsThemeSpritesKey key) noexcept {
    return key == TournamentsThemeSpritesKey::tn_popup_bg ? "tn_popup_bg" : std::string_view();
}

std::optional<TournamentsThemeColorsKey> ParseTournamentsThemeColorsKey(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColorNames); ++i)
        if (kColorNames[i] == name) return static_cast<TournamentsThemeColorsKey>(i);
    return std::nullopt;
}

const std::array<TournamentsThemeColorsKey, kTournamentsThemeColorsKeyCount>& AllTournamentsThemeColorsKeys() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const auto keys = [] {
        std::array<TournamentsThemeColorsKey, kTournamentsThemeColorsKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<TournamentsThemeColorsKey>(i);
        return all;
    }();
    return keys;
}

std::vector<std::string> ThemedColorTournaments::GetOptions() const {
    std::vector<std::string> options = ThemedColorBase::GetOptions();
    for (std::string_view name : kColorNames) options.emplace_back(name);
    return options;
}

engine::Color TournamentsColor(const std::string& name, engine::Color fallback) {
    themes::Color color;
    // The colour is used only after a successful lookup; otherwise the caller's fallback goes back
    // unchanged.
    if (!themes::ThemeManager::GetColorStatic(name, color)) return fallback;
    return color;
}

engine::Color TournamentsColor(TournamentsThemeColorsKey key, engine::Color fallback) {
    return TournamentsColor(std::string(ToString(key)), fallback);
}

}  // namespace tournaments
