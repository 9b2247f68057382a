#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"

namespace events_core {

// The framework's colour keys in the global theme; a key is the member's name.
enum class EventsCoreThemeColorKey : std::int32_t {
    um_ev_core_popup_out,
    um_ev_core_popup_bg,
    um_ev_core_popup_title,
    um_ev_core_popup_text,
    um_ev_core_popup_timer_text,
    um_ev_core_popup_btn_bg,
    um_ev_core_popup_btn_text,
    um_ev_core_popup_btn_shadow,
    um_ev_core_popup_btn_empty_bg,
    um_ev_core_popup_dots_on,
    um_ev_core_popup_dots_off,
    um_ev_core_popup_loader,
    um_ev_core_popup_no_wifi,
    um_ev_core_popup_counter_outline,
    um_ev_core_popup_counter_bg,
    um_ev_core_popup_counter_text,
    um_ev_core_popup_reward_icon,
    um_ev_core_popup_reward_icon_bg,
    um_ev_core_popup_avatar_bg_loaded,
    um_ev_core_popup_avatar_bg_no_wifi,
    um_ev_core_popup_avatar_outline,
    um_ev_core_popup_avatar_default_avatar,
    um_ev_core_popup_avatar_loader,
    um_ev_core_badge_avatar_bg,
    um_ev_core_badge_avatar_locker,
    um_ev_core_badge_avatar_progress_bar_bg,
};
inline constexpr std::size_t kEventsCoreThemeColorKeyCount = 26;

enum class EventsCoreThemeSpriteKey : std::int32_t { um_ev_core_popup_bg = 0 };

std::string_view ToString(EventsCoreThemeColorKey key) noexcept;
std::string_view ToString(EventsCoreThemeSpriteKey key) noexcept;
std::optional<EventsCoreThemeColorKey> ParseEventsCoreThemeColorKey(std::string_view name);
const std::array<EventsCoreThemeColorKey, kEventsCoreThemeColorKeyCount>& AllEventsCoreThemeColorKeys();

// The framework's part of a global theme.
class ThemeSettingsEventsCore : public themes::ThemeSettingBase<EventsCoreThemeColorKey, EventsCoreThemeSpriteKey> {
public:
    static constexpr std::string_view Name = "Events.Core";
    std::string SettingName() const override { return std::string(Name); }
};

// The popup background the framework draws itself, offered to every theme of a catalog under
// "um_ev_core_popup_bg" in its "Events.Core" setting (a theme's own sprite of that key stays).
class EventsCoreThemeSprites {
public:
    EventsCoreThemeSprites() = delete;

    static std::shared_ptr<engine::Sprite> PopupBackground();
    static void Install(const themes::ThemesCatalog& catalog);
};

}  // namespace events_core
