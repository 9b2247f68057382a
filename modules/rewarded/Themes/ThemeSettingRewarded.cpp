/*
 * Turns the popup's enum keys into the names themes use, and those names into colours. A colour
 * request goes from the key through ToString to the current theme's lookup. The enum's numeric
 * values tie it together, serving both as indexes into the name table and as the source of the
 * full key list.
 */
#include "modules/rewarded/Themes/ThemeSettingRewarded.hpp"

#include "modules/themes/ThemeManager.hpp"

namespace rewarded {

namespace {
// Order must follow the enum's values: rw_title is 6, so its name sits at index 6. A name left out
// would still compile, leaving an empty view at the end.
constexpr std::array<std::string_view, 16> kColorNames{"rw_main",
                                                       "rw_main_disabled",
                                                       "rw_callout",
                                                       "rw_callout_disabled",
                                                       "rw_background_transparent",
                                                       "rw_popup_bg",
                                                       "rw_title",
                                                       "rw_description",
                                                       "rw_icon_noad_base",
                                                       "rw_icon_noad_content",
                                                       "rw_gift_circle_bg",
                                                       "rw_gift_counter_outline",
                                                       "rw_btn_ok_shadow",
                                                       "rw_btn_cancel_highlighted",
                                                       "rw_btn_bottom_cancel",
                                                       "rw_counter_bottom"};
}  // namespace

// A negative key becomes a huge unsigned index, so the one bound check rejects it too and yields
// an empty name.
std::string_view ToString(RewardedThemeColorsKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < kColorNames.size() ? kColorNames[index] : std::string_view();
}

std::string_view ToString(RewardedThemeSpritesKey key) noexcept {
    return key == RewardedThemeSpritesKey::rw_popup_bg ? "rw_popup_bg" : "";
}

// Built once, on first use, by casting 0 to 15, which holds only while the enum's values run
// without gaps.
const std::array<RewardedThemeColorsKey, 16>& AllRewardedThemeColorsKeys() {
    static const std::array<RewardedThemeColorsKey, 16> keys = [] {
        std::array<RewardedThemeColorsKey, 16> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<RewardedThemeColorsKey>(i);
        return all;
    }();
    return keys;
}

engine::Color RewardedColor(RewardedThemeColorsKey key) {
    themes::Color color;
    if (!themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) return engine::Color::Clear();
    return color;
}

}  // namespace rewarded
