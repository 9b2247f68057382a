/*
 * Defines the awards section of a theme and the colour keys it holds. One macro list produces both
 * the enum here and the name table behind ToString and ParseAwardsThemeColorsKey, so the two
 * cannot drift apart. ThemeSettingAwards passes the key types to the themes module's base class
 * and identifies itself by its setting name.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace awards {

// The order sets the numeric values, counted from 0: awards_cell_no_wifi is 0 and
// awards_try_again_text is 22. Inserting a key in the middle shifts all those after it.
#define AWARDS_THEME_COLOR_KEYS(X)    \
    X(awards_cell_no_wifi)            \
    X(awards_cell_skeleton)           \
    X(awards_cell_skeleton_light)     \
    X(awards_dc_background_row_top)   \
    X(awards_dc_background_row_down)  \
    X(awards_dc_locked_cup)           \
    X(awards_dc_progress_background)  \
    X(awards_dc_complete_mark)        \
    X(awards_events_empty_icon)       \
    X(awards_standard_separator_line) \
    X(awards_toast_bg)                \
    X(awards_toast_icon_bg)           \
    X(awards_toast_icon)              \
    X(awards_toast_title)             \
    X(awards_toast_description)       \
    X(awards_toast_btn_bg)            \
    X(awards_toast_btn_icon)          \
    X(awards_inner_bg)                \
    X(awards_dc_progress_bar)         \
    X(awards_screen_loader_icon)      \
    X(awards_screen_loader_text)      \
    X(awards_try_again)               \
    X(awards_try_again_text)

// The awards colour keys of a theme; a key is the member's name.
enum class AwardsThemeColorsKey : std::int32_t {
#define AWARDS_ENUM_MEMBER(name) name,
    AWARDS_THEME_COLOR_KEYS(AWARDS_ENUM_MEMBER)
#undef AWARDS_ENUM_MEMBER
};

// Has no members, as the awards define no sprite keys, but the base class takes a sprite key type.
enum class AwardsThemeSpritesKey : std::int32_t {};

// Must equal the number of entries in the list above; change both together.
inline constexpr std::size_t kAwardsThemeColorsKeyCount = 23;

std::string_view ToString(AwardsThemeColorsKey key) noexcept;
std::optional<AwardsThemeColorsKey> ParseAwardsThemeColorsKey(std::string_view name);
// Every colour key in value order.
const std::array<AwardsThemeColorsKey, kAwardsThemeColorsKeyCount>& AllAwardsThemeColorsKeys();

// The awards part of a theme.
class ThemeSettingAwards : public themes::ThemeSettingBase<AwardsThemeColorsKey, AwardsThemeSpritesKey> {
public:
    static constexpr std::string_view Name = "Awards";
    std::string SettingName() const override { return std::string(Name); }
};

}  // namespace awards
