/*
 * Looks up seven theme colours by key and packs them into one config by value. A config taken
 * before a theme change therefore keeps the earlier colours until a new one is requested.
 */
#include "game/UI/Windows/WinScreen/Config/WinScreenColorsConfig.hpp"

#include "game/UI/Themes/GameThemeSettings.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

namespace {
engine::Color ThemeColor(WinScreenColorsKey key) {
    themes::Color color{0, 0, 0, 0};
    if (!themes::ThemeManager::GetColorStatic(key, color)) return engine::Color{0, 0, 0, 0};
    return color;
}
}  // namespace

WinScreenColorsConfig WinScreenColorsConfig::GetDefaultColorsConfig() {
    // All seven arguments have the same type, so the compiler accepts them in any order; they must
    // follow the constructor's parameter order.
    return {ThemeColor(WinScreenColorsKey::game_winscreen_overlay_top),
            ThemeColor(WinScreenColorsKey::game_winscreen_overlay_bottom),
            ThemeColor(WinScreenColorsKey::game_winscreen_gradient_top),
            ThemeColor(WinScreenColorsKey::game_winscreen_gradient_middle),
            ThemeColor(WinScreenColorsKey::game_winscreen_gradient_bottom),
            ThemeColor(WinScreenColorsKey::game_winscreen_preview_shadow),
            ThemeColor(WinScreenColorsKey::game_winscreen_button_fill)};
}

}  // namespace game
