#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace rewarded {

// The popup's colour keys in a theme; a key is the member's name.
enum class RewardedThemeColorsKey : std::int32_t {
    rw_main = 0,
    rw_main_disabled = 1,
    rw_callout = 2,
    rw_callout_disabled = 3,
    rw_background_transparent = 4,
    rw_popup_bg = 5,
    rw_title = 6,
    rw_description = 7,
    rw_icon_noad_base = 8,
    rw_icon_noad_content = 9,
    rw_gift_circle_bg = 10,
    rw_gift_counter_outline = 11,
    rw_btn_ok_shadow = 12,
    rw_btn_cancel_highlighted = 13,
    rw_btn_bottom_cancel = 14,
    rw_counter_bottom = 15
};

enum class RewardedThemeSpritesKey : std::int32_t { rw_popup_bg = 0 };

std::string_view ToString(RewardedThemeColorsKey key) noexcept;
std::string_view ToString(RewardedThemeSpritesKey key) noexcept;
const std::array<RewardedThemeColorsKey, 16>& AllRewardedThemeColorsKeys();

// The popup's theme group.
class ThemeSettingRewarded : public themes::ThemeSettingBase<RewardedThemeColorsKey, RewardedThemeSpritesKey> {
public:
    static constexpr std::string_view Name = "Rewarded";
    std::string SettingName() const override { return std::string(Name); }
};

// The current theme's colour of the key; transparent black when no theme knows it.
engine::Color RewardedColor(RewardedThemeColorsKey key);

}  // namespace rewarded
