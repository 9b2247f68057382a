/*
 * Maps the framework's theme keys to their text names and back, and supplies the popup background
 * sprite. The colour names sit in one table indexed by the enum's value, which ToString and the
 * parser share. Install goes through a catalog's themes, finds or adds the framework's setting in
 * each and adds the background where no sprite is present.
 */
#include "modules/events_core/Ui/Themes/ThemeSettingsEventsCore.hpp"

#include <string>

#include "engine/render/SpriteFactory.hpp"

namespace events_core {

namespace {

// The order has to match EventsCoreThemeColorKey, since a key's value is its index here: value 2
// is um_ev_core_popup_title in both. A name moved in only one of them would make keys read another
// key's colour.
constexpr std::array<std::string_view, kEventsCoreThemeColorKeyCount> kColorNames{
    "um_ev_core_popup_out",
    "um_ev_core_popup_bg",
    "um_ev_core_popup_title",
    "um_ev_core_popup_text",
    "um_ev_core_popup_timer_text",
    "um_ev_core_popup_btn_bg",
    "um_ev_core_popup_btn_text",
    "um_ev_core_popup_btn_shadow",
    "um_ev_core_popup_btn_empty_bg",
    "um_ev_core_popup_dots_on",
    "um_ev_core_popup_dots_off",
    "um_ev_core_popup_loader",
    "um_ev_core_popup_no_wifi",
    "um_ev_core_popup_counter_outline",
    "um_ev_core_popup_counter_bg",
    "um_ev_core_popup_counter_text",
    "um_ev_core_popup_reward_icon",
    "um_ev_core_popup_reward_icon_bg",
    "um_ev_core_popup_avatar_bg_loaded",
    "um_ev_core_popup_avatar_bg_no_wifi",
    "um_ev_core_popup_avatar_outline",
    "um_ev_core_popup_avatar_default_avatar",
    "um_ev_core_popup_avatar_loader",
    "um_ev_core_badge_avatar_bg",
    "um_ev_core_badge_avatar_locker",
    "um_ev_core_badge_avatar_progress_bar_bg",
};

// Keys are read by name: a theme loaded from its file holds free string-keyed settings.
themes::ThemeStringKeysSetting* SettingNamed(themes::ThemeSettings& theme, std::string_view name) {
    // A setting with the right name but another type is passed over, and a string-keyed one is
    // then appended. The returned pointer is owned by the theme's Settings.
    for (const auto& setting : theme.Settings)
        if (setting && setting->SettingName() == name)
            if (auto* keyed = dynamic_cast<themes::ThemeStringKeysSetting*>(setting.get())) return keyed;
    auto added = std::make_shared<themes::ThemeStringKeysSetting>(std::string(name));
    theme.Settings.push_back(added);
    return added.get();
}

}  // namespace

std::string_view ToString(EventsCoreThemeColorKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    // A negative key turns into a huge index, so it yields an empty name just as one past the end
    // does.
    return index < kColorNames.size() ? kColorNames[index] : std::string_view();
}

std::string_view ToString(EventsCoreThemeSpriteKey key) noexcept {
    return key == EventsCoreThemeSpriteKey::um_ev_core_popup_bg ? "um_ev_core_popup_bg" : "";
}

// Needs an exact, case-sensitive match; an empty or unknown name gives nullopt.
std::optional<EventsCoreThemeColorKey> ParseEventsCoreThemeColorKey(std::string_view name) {
    for (std::size_t i = 0; i < kColorNames.size(); ++i)
        if (kColorNames[i] == name) return static_cast<EventsCoreThemeColorKey>(i);
    return std::nullopt;
}

const std::array<EventsCoreThemeColorKey, kEventsCoreThemeColorKeyCount>& AllEventsCoreThemeColorKeys() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const auto keys = [] {
        std::array<EventsCoreThemeColorKey, kEventsCoreThemeColorKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<EventsCoreThemeColorKey>(i);
        return all;
    }();
    return keys;
}

// Drawn once on first use; later calls, and all the themes it is installed in, share the same
// sprite.
std::shared_ptr<engine::Sprite> EventsCoreThemeSprites::PopupBackground() {
    // White, so the popup's themed colour tints it.
    static const auto background = engine::SpriteFactory::RoundedRect(128, 128, 36, engine::Color::White());
    return background;
}

// The catalog is const, but the themes it points to are changed. A repeated call finds the sprite
// from the first and adds nothing.
void EventsCoreThemeSprites::Install(const themes::ThemesCatalog& catalog) {
    const std::string key(ToString(EventsCoreThemeSpriteKey::um_ev_core_popup_bg));
    for (const auto& theme : catalog.Themes) {
        if (!theme) continue;
        auto* setting = SettingNamed(*theme, ThemeSettingsEventsCore::Name);
        themes::SpritePtr existing;
        // A key that holds a null sprite does not count as present.
        if (setting->GetSprite(key, existing) && existing) continue;
        setting->Sprites().emplace_back(key, PopupBackground(), 1.0f);
    }
}

}  // namespace events_core
