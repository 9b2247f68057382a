/*
 * Defines the theme keys of the UI elements from one macro list, so that enum members and their
 * names cannot drift apart. The list is expanded here into the enum and again in the source file
 * into a table of strings, both in the same order. ToString and the parse function translate
 * between the two, and ThemeSettingsUiElements ties both key enums to the theme system.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace uielements {

// X is a macro that the user of the list supplies; it is applied to each name in turn. Position
// decides the value: main_color is 0, tab_bar_enable 1, tab_bar_disable 2. A name inserted in the
// middle shifts the values of those after it, while one added at the end leaves them alone. Each
// line but the last needs its trailing backslash.
#define UIELEMENTS_THEME_COLOR_KEYS(X)                                                                                 \
    X(main_color)                                                                                                      \
    X(tab_bar_enable) X(tab_bar_disable) X(tab_bar_separator) X(tab_bar_background) X(tab_bar_button_background)       \
        X(segmented_controls_bg) X(segmented_controls_deselect_text) X(segmented_controls_counter_bg) X(               \
            segmented_controls_counter_text) X(segmented_controls_separator) X(modal_blackout_full)                    \
            X(modal_blackout_content) X(popup_background) X(popup_title) X(popup_text) X(button_color) X(              \
                ui_elements_button_shadow) X(button_empty_color) X(screen_loader_bg) X(screen_loader_text)             \
                X(screen_loader_icon) X(toast_background) X(toast_offline_icon_background) X(toast_offline_icon) X(    \
                    toast_cross_icon_background) X(toast_cross_icon) X(toast_title_text) X(toast_description_text)     \
                    X(toast_shadow) X(me_window_background) X(me_window_title_background) X(me_window_title_text) X(   \
                        me_window_button_background) X(me_window_button_title) X(me_window_button_subtitle)            \
                        X(me_window_description) X(me_window_button_chevron) X(me_window_horizontal_separator) X(      \
                            me_window_vertical_separator) X(me_window_tablet_selected_color)                           \
                            X(me_window_big_button_icon_background) X(me_window_title_text_selected) X(                \
                                me_window_button_badge_color) X(me_window_back_button_background) X(me_window_fade)    \
                                X(button_background) X(button_text) X(button_filled_shadow)                            \
                                    X(button_disabled_background) X(button_disabled_text) X(button_disabled_shadow) X( \
                                        button_elevated_background) X(button_elevated_text) X(button_elevated_shadow)  \
                                        X(button_tonal_background) X(button_tonal_text) X(button_text_background) X(   \
                                            button_text_text) X(button_text_disabled_background)                       \
                                            X(emoji_base_component_background) X(emoji_base_component_text) X(         \
                                                emoji_base_component_shadow) X(booster_button_accent_color)            \
                                                X(booster_button_background_color) X(booster_button_text) X(           \
                                                    booster_button_text_badge) X(booster_button_pressed_accent_color)  \
                                                    X(booster_button_pressed_background_color)                         \
                                                        X(booster_button_pressed_text)                                 \
                                                            X(booster_button_pressed_text_badge)                       \
                                                                X(booster_button_disabled_accent_color)                \
                                                                    X(booster_button_disabled_background_color)        \
                                                                        X(booster_button_disabled_text)                \
                                                                            X(booster_button_disabled_text_badge)

// The colour keys the elements and features look up; a key is the member's name.
enum class UiElementsThemeColorKey : std::int32_t {
// Turns each list entry into an enumerator without an explicit value, so the values run from 0
// without gaps. The casts between index and key rely on that.
#define UIELEMENTS_ENUM_MEMBER(name) name,
    UIELEMENTS_THEME_COLOR_KEYS(UIELEMENTS_ENUM_MEMBER)
#undef UIELEMENTS_ENUM_MEMBER
};

// Not generated from a list: a new sprite key also needs its name added by hand in the matching
// ToString.
enum class UiElementsThemeSpriteKey : std::int32_t { ui_elements_zell_popup_back = 0 };

// Written by hand and checked by a static_assert against the name table, so adding or removing a
// key without changing this number stops the build. It also sizes the array of all keys.
inline constexpr std::size_t kUiElementsThemeColorKeyCount = 75;

// The returned views point at string literals, so callers may keep them. A value outside the enum
// gives an empty view.
std::string_view ToString(UiElementsThemeColorKey key) noexcept;
std::string_view ToString(UiElementsThemeSpriteKey key) noexcept;
// The reverse of ToString, by exact, case-sensitive match: "tab_bar_enable" gives the key with
// value 1, and a name that is not in the list gives nullopt.
std::optional<UiElementsThemeColorKey> ParseUiElementsThemeColorKey(std::string_view name);
// Every colour key in value order.
const std::array<UiElementsThemeColorKey, kUiElementsThemeColorKeyCount>& AllUiElementsThemeColorKeys();

// The elements' part of a theme.
class ThemeSettingsUiElements : public themes::ThemeSettingBase<UiElementsThemeColorKey, UiElementsThemeSpriteKey> {
public:
    std::string SettingName() const override { return "UiElements"; }
};

}  // namespace uielements
