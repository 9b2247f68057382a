/*
 * Defines the colour and sprite keys of two theme groups and ties each pair of enums to a settings
 * class through the `ThemeSettingBase` template.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace game {

// The game's own colour keys in a theme; a key is the member's name.
enum class GameColorsKey : std::int32_t { game_main_background_top = 0, game_main_background_bottom = 1 };
// The game group has no sprite keys; the empty enum fills the template's second parameter.
enum class GameSpritesKey : std::int32_t {};

// Values must stay contiguous from 0: they index the name table, and `AllWinScreenColorsKeys`
// builds its list by casting 0 to 8.
enum class WinScreenColorsKey : std::int32_t {
    game_winscreen_overlay_top = 0,
    game_winscreen_overlay_bottom = 1,
    game_winscreen_gradient_top = 2,
    game_winscreen_gradient_middle = 3,
    game_winscreen_gradient_bottom = 4,
    game_winscreen_preview_shadow = 5,
    game_winscreen_preview_frame = 6,
    game_winscreen_button_fill = 7,
    game_winscreen_button_text = 8,
};
// The overlay names also exist as colour keys but with other numbers: the top overlay is 0 as a
// colour and 1 as a sprite.
enum class WinScreenSpritesKey : std::int32_t {
    game_winscreen_ray = 0,
    game_winscreen_overlay_top = 1,
    game_winscreen_overlay_bottom = 2,
};

// The views point at string literals, so they stay valid for the whole run.
std::string_view ToString(GameColorsKey key) noexcept;
std::string_view ToString(WinScreenColorsKey key) noexcept;
std::string_view ToString(WinScreenSpritesKey key) noexcept;
const std::array<GameColorsKey, 2>& AllGameColorsKeys();
const std::array<WinScreenColorsKey, 9>& AllWinScreenColorsKeys();

// The game's theme group: the screens' background.
class ThemeSettingsGame : public themes::ThemeSettingBase<GameColorsKey, GameSpritesKey> {
public:
    static constexpr std::string_view Name = "Game";
    std::string SettingName() const override { return std::string(Name); }
};

// The result screen's theme group.
class ThemeSettingWinScreen : public themes::ThemeSettingBase<WinScreenColorsKey, WinScreenSpritesKey> {
public:
    static constexpr std::string_view Name = "Game.WinScreen";
    std::string SettingName() const override { return std::string(Name); }
};

}  // namespace game
