/*
 * Maps the theme key enums to their text names and lists the colour keys. The enum's number is the
 * index into a name table, so a table must keep the order of its enum.
 */
#include "game/UI/Themes/GameThemeSettings.hpp"

namespace game {

namespace {
constexpr std::string_view kGameNames[] = {"game_main_background_top", "game_main_background_bottom"};
constexpr std::string_view kWinScreenNames[] = {
    "game_winscreen_overlay_top",     "game_winscreen_overlay_bottom",  "game_winscreen_gradient_top",
    "game_winscreen_gradient_middle", "game_winscreen_gradient_bottom", "game_winscreen_preview_shadow",
    "game_winscreen_preview_frame",   "game_winscreen_button_fill",     "game_winscreen_button_text"};
constexpr std::string_view kWinScreenSpriteNames[] = {"game_winscreen_ray", "game_winscreen_overlay_top",
                                                      "game_winscreen_overlay_bottom"};

template <class Names>
std::string_view NameAt(const Names& names, std::int32_t index) {
    // With the three sprite names, index 2 gives the last one, while 3 or -1 gives an empty view
    // instead of a read outside the array.
    return index >= 0 && static_cast<std::size_t>(index) < std::size(names) ? names[index] : std::string_view();
}
}  // namespace

std::string_view ToString(GameColorsKey key) noexcept { return NameAt(kGameNames, static_cast<std::int32_t>(key)); }
std::string_view ToString(WinScreenColorsKey key) noexcept {
    return NameAt(kWinScreenNames, static_cast<std::int32_t>(key));
}

std::string_view ToString(WinScreenSpritesKey key) noexcept {
    return NameAt(kWinScreenSpriteNames, static_cast<std::int32_t>(key));
}

const std::array<GameColorsKey, 2>& AllGameColorsKeys() {
    static constexpr std::array keys{GameColorsKey::game_main_background_top,
                                     GameColorsKey::game_main_background_bottom};
    return keys;
}

const std::array<WinScreenColorsKey, 9>& AllWinScreenColorsKeys() {
    static const auto keys = [] {
        std::array<WinScreenColorsKey, 9> all{};
        // Relies on the enum running from 0 to 8 without gaps. A new member also needs a larger
        // array size, here and in the declaration, and its name in the table.
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<WinScreenColorsKey>(i);
        return all;
    }();
    return keys;
}

}  // namespace game
