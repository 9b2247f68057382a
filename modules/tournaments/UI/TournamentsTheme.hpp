/*
 * Declares the tournaments' theme keys and the functions that turn them into names and colours.
 * One macro list feeds both the enum here and the name table in the source file, so a colour key's
 * number and its name come from the same entry. ThemeSettingTournaments binds the colour and
 * sprite enums to the theme base class, while ThemedColorTournaments offers the colour names as
 * options. Callers can ask for a colour by key or by string; the key form goes through the name
 * form.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace tournaments {

// The tournaments' themed colours in their fixed order; themes look them up by name.
#define TN_THEME_COLOR_KEYS(X)                           \
    X(tn_title)                                          \
    X(tn_description)                                    \
    X(tn_window_bg)                                      \
    X(tn_popup_bg)                                       \
    X(tn_main)                                           \
    X(tn_btn_ok_shadow)                                  \
    X(tn_pagination_on)                                  \
    X(tn_pagination_off)                                 \
    X(tn_player_selector)                                \
    X(tn_player_divider)                                 \
    X(tn_callout)                                        \
    X(tn_header_color)                                   \
    X(tn_widget_asc)                                     \
    X(tn_widget_desc)                                    \
    X(tn_loader_color)                                   \
    X(tn_player)                                         \
    X(tn_player_highlighted)                             \
    X(tn_player_widget)                                  \
    X(tn_player_highlighted_widget)                      \
    X(tn_player_selector_widget)                         \
    X(tn_player_divider_widget)                          \
    X(tn_segmented_controls_bg)                          \
    X(tn_segmented_controls_deselect_text)               \
    X(tn_segmented_controls_counter_bg)                  \
    X(tn_segmented_controls_counter_text)                \
    X(tn_segmented_controls_separator)                   \
    X(tn_player_avatar_background)                       \
    X(tn_player_avatar_inner_background)                 \
    X(tn_player_empty_avatar_inner_background)           \
    X(tn_player_empty_avatar)                            \
    X(tn_player_avatar)                                  \
    X(tn_segmented_controls_avatars_bg)                  \
    X(tn_segmented_controls_deselect_avatars_text)       \
    X(tn_segmented_controls_select_avatars_text)         \
    X(tn_segmented_controls_select_avatars_background)   \
    X(tn_player_entry_gift_avatar_shadow)                \
    X(tn_player_entry_gift_avatar_popover_background)    \
    X(tn_player_entry_gift_avatar_popover_shadow)        \
    X(tn_player_entry_gift_avatar_popover_avatar_shadow) \
    X(tn_player_entry_loader)                            \
    X(tn_button_empty_color)                             \
    X(tn_promotion_avatar_shadow)                        \
    X(tn_promotion_background)                           \
    X(tn_award_avatar_page_shadow)

// Values run from 0 in list order: tn_title is 0, tn_description 1 and tn_award_avatar_page_shadow
// 43. Inserting or moving an entry renumbers others, so a number stored elsewhere would then mean
// another colour; adding at the end keeps the existing numbers.
enum class TournamentsThemeColorsKey : std::int32_t {
#define TN_ENUM_MEMBER(name) name,
    TN_THEME_COLOR_KEYS(TN_ENUM_MEMBER)
#undef TN_ENUM_MEMBER
};
// Must equal the number of list entries; a static_assert beside the name table stops the build
// when the two differ. It also sizes the array of all keys.
inline constexpr std::size_t kTournamentsThemeColorsKeyCount = 44;

// Numbered apart from the colour keys, although tn_popup_bg is a name in both: it is 3 there and 0
// here.
enum class TournamentsThemeSpritesKey : std::int32_t { tn_popup_bg = 0 };

std::string_view ToString(TournamentsThemeColorsKey key) noexcept;
// Gives an empty view for a value other than tn_popup_bg.
std::string_view ToString(TournamentsThemeSpritesKey key) noexcept;
// Reverse of ToString for colours: nullopt unless the whole name matches, letter case included.
std::optional<TournamentsThemeColorsKey> ParseTournamentsThemeColorsKey(std::string_view name);
// Keys in list order, in one array built on first use, so the reference may be kept.
const std::array<TournamentsThemeColorsKey, kTournamentsThemeColorsKeyCount>& AllTournamentsThemeColorsKeys();

// The module's part of a theme.
class ThemeSettingTournaments : public themes::ThemeSettingBase<TournamentsThemeColorsKey, TournamentsThemeSpritesKey> {
public:
    std::string SettingName() const override { return "Tournaments"; }
};

// A themed colour whose choices are the common ones and the module's.
class ThemedColorTournaments : public themes::ThemedColorBase {
public:
    using ThemedColorBase::ThemedColorBase;
    // The base class's options come first, then the 44 colour names in list order.
    std::vector<std::string> GetOptions() const override;
};

// The colour of a key (or of a key's name with a suffix) in the current theme; `fallback` when
// the theme lacks it.
engine::Color TournamentsColor(TournamentsThemeColorsKey key, engine::Color fallback = engine::Color::White());
engine::Color TournamentsColor(const std::string& name, engine::Color fallback = engine::Color::White());

}  // namespace tournaments
