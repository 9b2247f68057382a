/*
 * Draws the page's shapes in code, keeps each in a function static so that callers share one
 * sprite, and writes them into the themes as ordinary sprite entries. Install walks the catalog
 * and fills the gaps in each theme. Get works the other way round: it asks the current theme first
 * and falls back to the same generated shape, so a lookup does not depend on Install having run.
 */
#include "game/UI/Windows/WinScreen/WinScreenSprites.hpp"

#include <string>

#include "engine/render/SpriteFactory.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

namespace {

using engine::Color;

// Keys are read by name: a theme loaded from its file holds free string-keyed settings.
themes::ThemeStringKeysSetting* SettingNamed(themes::ThemeSettings& theme, std::string_view name) {
    for (const auto& setting : theme.Settings)
        if (setting && setting->SettingName() == name)
            if (auto* keyed = dynamic_cast<themes::ThemeStringKeysSetting*>(setting.get())) return keyed;
    // Nothing of this name and type was found, so the theme gets an empty setting. The theme's
    // list owns it, and the plain pointer returned lasts as long as that entry.
    auto added = std::make_shared<themes::ThemeStringKeysSetting>(std::string(name));
    theme.Settings.push_back(added);
    return added.get();
}

void Offer(themes::ThemeStringKeysSetting& setting, std::string_view key, std::shared_ptr<engine::Sprite> sprite) {
    themes::SpritePtr existing;
    // A key that already has a picture ends here, so running Install again adds no second entry.
    if (setting.GetSprite(std::string(key), existing) && existing) return;
    setting.Sprites().emplace_back(std::string(key), std::move(sprite), 1.0f);
}

}  // namespace

std::shared_ptr<engine::Sprite> WinScreenSprites::Generated(WinScreenSpritesKey key) {
    // The strips are white and differ only in alpha, which leaves the tint to the image that shows
    // them.
    static const auto ray = engine::SpriteFactory::VerticalGradient(4, 256, Color::White(), Color{1, 1, 1, 0});
    static const auto overlayTop = engine::SpriteFactory::VerticalGradient(4, 256, Color::White(), Color{1, 1, 1, 0});
    static const auto overlayBottom =
        engine::SpriteFactory::VerticalGradient(4, 256, Color{1, 1, 1, 0}, Color::White());
    switch (key) {
        case WinScreenSpritesKey::game_winscreen_ray: return ray;
        case WinScreenSpritesKey::game_winscreen_overlay_top: return overlayTop;
        case WinScreenSpritesKey::game_winscreen_overlay_bottom: return overlayBottom;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> WinScreenSprites::PopupBack() {
    static const auto back = engine::SpriteFactory::RoundedRect(128, 128, 40, Color::White());
    return back;
}

void WinScreenSprites::Install(const themes::ThemesCatalog& catalog) {
    static constexpr WinScreenSpritesKey kKeys[] = {WinScreenSpritesKey::game_winscreen_ray,
                                                    WinScreenSpritesKey::game_winscreen_overlay_top,
                                                    WinScreenSpritesKey::game_winscreen_overlay_bottom};
    for (const auto& theme : catalog.Themes) {
        // The catalog may hold empty slots.
        if (!theme) continue;
        themes::ThemeStringKeysSetting* page = SettingNamed(*theme, ThemeSettingWinScreen::Name);
        for (WinScreenSpritesKey key : kKeys) Offer(*page, ToString(key), Generated(key));
        Offer(*SettingNamed(*theme, "UiElements"), PopupBackKey, PopupBack());
    }
}

std::shared_ptr<engine::Sprite> WinScreenSprites::Get(WinScreenSpritesKey key) {
    themes::SpritePtr sprite;
    if (themes::ThemeManager::GetSpriteStatic(std::string(ToString(key)), sprite) && sprite) return sprite;
    return Generated(key);
}

}  // namespace game
