/*
 * Converts theme keys to their names and back, using a name table expanded from the same macro
 * list as the enum, so a key's value is its index.
 */
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

namespace {
constexpr std::string_view kColorNames[] = {
#define UIELEMENTS_NAME(name) #name,
    UIELEMENTS_THEME_COLOR_KEYS(UIELEMENTS_NAME)
#undef UIELEMENTS_NAME
};
static_assert(std::size(kColorNames) == kUiElementsThemeColorKeyCount);
}  // namespace

std::string_view ToString(UiElementsThemeColorKey key) noexcept {
    // A negative value turns into a huge index here, so the one bound check catches both ends.
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(kColorNames) ? kColorNames[index] : std::string_view();
}

std::string_view ToString(UiElementsThemeSpriteKey key) noexcept {
    return key == UiElementsThemeSpriteKey::ui_elements_zell_popup_back ? "ui_elements_zell_popup_back" : "";
}

std::optional<UiElementsThemeColorKey> ParseUiElementsThemeColorKey(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColorNames); ++i)
        if (kColorNames[i] == name) return static_cast<UiElementsThemeColorKey>(i);
    return std::nullopt;
}

const std::array<UiElementsThemeColorKey, kUiElementsThemeColorKeyCount>& AllUiElementsThemeColorKeys() {
    // Built once, on the first call; the returned reference stays valid until the program's static
    // objects are destroyed.
    static const auto keys = [] {
        std::array<UiElementsThemeColorKey, kUiElementsThemeColorKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<UiElementsThemeColorKey>(i);
        return all;
    }();
    return keys;
}

}  // namespace uielements
