/*
 * Lists the daily challenge's themed colours once, in a macro, and derives the colour enum from
 * that list. The enum is the type that the name conversions, the theme section and the colour
 * lookup all share: code passes a key, while themes work with its name. A section class and a
 * themed colour class tie the module into the general theme system, and DailyColor is the short
 * way to a key's current colour. The rectangle helpers at the end stand apart from theming and
 * share no state with it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace engine {
// Camera appears below only as a pointer parameter, so this declaration is enough and its header
// need not be pulled into everything that includes this one.
class Camera;
}

namespace dailychallenge {

// The daily challenge's themed colours, in their fixed order; themes look them up by name.
#define DC_THEME_COLOR_KEYS(X)                       \
    X(button_default)                                \
    X(button_default_disabled)                       \
    X(button_shadow)                                 \
    X(button_text)                                   \
    X(button_text_disabled)                          \
    X(back_calendar_cup)                             \
    X(back_calendar_month)                           \
    X(back_tutorial)                                 \
    X(back_tutorial_cup)                             \
    X(back_tutorial_star_shadow)                     \
    X(cup_locked)                                    \
    X(cup_unlocked)                                  \
    X(cup_tutorial_back)                             \
    X(pagination_disable)                            \
    X(pagination_enable)                             \
    X(day_progress_locked)                           \
    X(day_progress_unlocked)                         \
    X(text_default)                                  \
    X(text_calendar_title)                           \
    X(text_calendar_day_short)                       \
    X(text_calendar_day_selected)                    \
    X(text_calendar_day_locked)                      \
    X(text_calendar_day_unlocked)                    \
    X(text_calendar_month_info)                      \
    X(text_tutorial_title)                           \
    X(text_tutorial_description)                     \
    X(text_cup_title)                                \
    X(text_cup_description)                          \
    X(banner_shadow)                                 \
    X(banner_button_default)                         \
    X(banner_play_button)                            \
    X(banner_back)                                   \
    X(banner_title_text)                             \
    X(banner_star_locked)                            \
    X(banner_star_unlocked)                          \
    X(banner_content_progress_bar)                   \
    X(banner_content_progress_bar_back)              \
    X(nav_bar_enable)                                \
    X(nav_bar_disable)                               \
    X(nav_bar_separator)                             \
    X(nav_bar_background)                            \
    X(win_screen_rays_color)                         \
    X(win_screen_description_text_color)             \
    X(win_screen_title_text_color)                   \
    X(win_screen_flares_color)                       \
    X(win_screen_button_text_color)                  \
    X(win_screen_button_image_color)                 \
    X(calendar_day_progress_bar_default)             \
    X(calendar_day_progress_bar_select)              \
    X(calendar_day_progress_bar_back_default)        \
    X(calendar_day_progress_bar_back_selected)       \
    X(calendar_day_text_default)                     \
    X(calendar_day_text_selected)                    \
    X(calendar_day_selected)                         \
    X(calendar_arrow)                                \
    X(bg_gradient_top)                               \
    X(bg_gradient_bottom)                            \
    X(bg_gradient_top_transparent)                   \
    X(foreground_win_screen_fade)                    \
    X(calendar_popover_text)                         \
    X(calendar_popover_background)                   \
    X(calendar_popover_shadow)                       \
    X(calendar_image_progress)                       \
    X(calendar_play_button_text)                     \
    X(calendar_play_button_shadow)                   \
    X(button_shadow_inactive)                        \
    X(button_label_inactive)                         \
    X(button_small_bg)                               \
    X(white_button_bg_active)                        \
    X(white_button_bg_pressed)                       \
    X(white_button_bg_inactive)                      \
    X(white_button_shadow)                           \
    X(lose_screen_restart_button_text_color)         \
    X(lose_screen_restart_button_image_color)        \
    X(lose_screen_menu_button_text_color)            \
    X(lose_screen_menu_button_image_color)           \
    X(cup_screen_collect_button_text)                \
    X(calendar_fade)                                 \
    X(calendar_progress_bar_star_empty)              \
    X(calendar_progress_bar_star_small_empty)        \
    X(calendar_progress_bar_star_outer_shadow)       \
    X(calendar_progress_bar_small_star_outer_shadow) \
    X(calendar_progress_bar_star_inner_shadow)       \
    X(calendar_progress_bar_small_star_inner_shadow) \
    X(calendar_progress_bar_star_back)               \
    X(calendar_progress_bar_small_star_back)         \
    X(calendar_progress_bar_back)                    \
    X(calendar_progress_bar)                         \
    X(dc_banner_gradient_bottom)                     \
    X(dc_banner_gradient_top)                        \
    X(dc_banner_button_text_completed)               \
    X(dc_calendar_placeholder)                       \
    X(dc_calendar_placeholder_loading)               \
    X(dc_calendar_placeholder_offline_icon)          \
    X(text_banner_default)                           \
    X(dc_toast_offline_icon_background)              \
    X(dc_toast_offline_icon)                         \
    X(cup_screen_inactive_star_top)                  \
    X(cup_screen_inactive_star_bottom)               \
    X(cup_screen_inactive_star)                      \
    X(cup_screen_active_star_top)                    \
    X(cup_screen_active_star_bottom)                 \
    X(cup_screen_active_star)                        \
    X(calendar_cup_back_sprite1)                     \
    X(calendar_cup_back_sprite2)                     \
    X(calendar_cup_back_sprite3)                     \
    X(calendar_cup_back_sprite4)

// Values follow the position in the list, from button_default = 0 and button_default_disabled = 1
// up to calendar_cup_back_sprite4 = 106. Inserting or moving an entry renumbers those after it, so
// a number kept outside the program would then mean another colour, while a name would still fit.
// Adding at the end leaves the existing numbers alone.
enum class DailyThemeColorKey : std::int32_t {
// Turns each list entry into one enumerator followed by a comma. It is undefined again straight
// after use, so the helper does not leak into the files that include this header.
#define DC_ENUM_MEMBER(name) name,
    // Expanding the list here, instead of typing the members a second time, keeps the enumerators
    // and the list from drifting apart in spelling or order.
    DC_THEME_COLOR_KEYS(DC_ENUM_MEMBER)
#undef DC_ENUM_MEMBER
};
// Written by hand, so it has to change together with the list: the last key has the value 106, and
// counting from 0 that makes 107 keys. It fixes the length of the array returned by
// AllDailyThemeColorKeys.
inline constexpr std::size_t kDailyThemeColorKeyCount = 107;

// The section holds colours only.
enum class DailyThemeSpriteKey : std::int32_t {};

// The result is a view, which does not own its characters; a caller that needs a std::string has
// to build one from it. Being noexcept, the function cannot report a value outside the list by
// throwing, and a cast from an integer can produce such a value.
std::string_view ToString(DailyThemeColorKey key) noexcept;
// The optional is needed because no number is free to mean "no such key": 0 is already
// button_default. Check the result before dereferencing it, since reading an empty optional with *
// is undefined behaviour.
std::optional<DailyThemeColorKey> ParseDailyThemeColorKey(std::string_view name);
// C++ cannot loop over an enum's members, so this array serves for visiting the keys. It comes
// back as a const reference: iterating copies nothing, and a caller who wants another order has to
// sort a copy.
const std::array<DailyThemeColorKey, kDailyThemeColorKeyCount>& AllDailyThemeColorKeys();

// The module's part of a theme.
class ThemeSettingsDaily : public themes::ThemeSettingBase<DailyThemeColorKey, DailyThemeSpriteKey> {
public:
    // The text is independent of the class name, so renaming the class does not change it, whereas
    // editing the text changes what callers of SettingName compare or look up.
    std::string SettingName() const override { return "DailyChallenge"; }
};

// A themed colour whose choices are the common ones and the module's.
class ThemedColorDaily : public themes::ThemedColorBase {
public:
    using ThemedColorBase::ThemedColorBase;
    // The list is returned by value, so a caller may sort or filter its own copy without touching
    // anyone else's. The inherited constructors mean that this class is created with the same
    // arguments as its base.
    std::vector<std::string> GetOptions() const override;
};

// The colour of a key in the current theme; `fallback` when the theme lacks it.
engine::Color DailyColor(DailyThemeColorKey key, engine::Color fallback = engine::Color::White());

// Moving rectangles between screens.
struct DailyChallengeUiUtils {
    // Holds static functions only, so creating an object is ruled out at compile time. The two
    // work as a pair: the corners read from a rect on one screen are the input for placing a rect
    // on another. For example, corners (0.25, 0.5) and (0.75, 1) on a root of 1000 x 2000 describe
    // a size of 500 x 1000 whose middle lies at (0, 500) from the root's centre. Without a camera
    // both corners coincide, which describes a rect of no size.
    DailyChallengeUiUtils() = delete;
    // Viewport corners (bottom-left, top-right, each 0..1) to a position from the root canvas's
    // centre and a size on a root canvas of `rootSize`.
    static void SetRectByCorners(const std::array<engine::Vector2, 2>& corners, engine::Vector2& anchoredPosition,
                                 engine::Vector2& sizeDelta, engine::Vector2 rootSize);
    // The rect's world corners as viewport points through the camera, (0, 0) each without one;
    // mirrored in x for right-to-left languages.
    static std::array<engine::Vector2, 2> GetRectCorners(const engine::RectTransform& rect,
                                                         const engine::Camera* camera, bool isArabic);
};

}  // namespace dailychallenge
