#pragma once

#include <memory>
#include <vector>
#include "base/Object.hpp"

#include "modules/themes/Models/AbstractThemeSettingBase.hpp"

namespace themes {

// One theme: feature settings asked in order, then the common lists.
class ThemeSettings {
public:
    std::string ThemeName;
    StatusBarStyle DefaultStatusBarStyle = StatusBarStyle::Default;
    StatusBarStyle AlternativeStatusBarStyle = StatusBarStyle::Default;
    std::vector<ThemeDataColor> CommonColors;
    std::vector<ThemeDataSprite> CommonSprites;
    std::vector<std::shared_ptr<AbstractThemeSettingBase>> Settings;

    [[nodiscard]] bool GetColor(const std::string& key, Color& color) const;
    [[nodiscard]] bool GetSprite(const std::string& key, SpritePtr& sprite) const;
    [[nodiscard]] bool GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) const;
    [[nodiscard]] bool GetState(const std::string& key, bool& state) const;
    StatusBarStyle GetStatusBar(bool useDefault) const {
        return useDefault ? DefaultStatusBarStyle : AlternativeStatusBarStyle;
    }
};

// The app's themes; the theme index points into `Themes`, whose entries may be empty.
class ThemesCatalog : public virtual base::Object {
public:
    int DefaultThemeIndex = 0;
    std::vector<std::shared_ptr<ThemeSettings>> Themes;

    [[nodiscard]] bool GetColor(int currentTheme, const std::string& key, Color& color) const;
    [[nodiscard]] bool GetSprite(int currentTheme, const std::string& key, SpritePtr& sprite) const;
    [[nodiscard]] bool GetSpriteExtended(int currentTheme, const std::string& key, SpritePtr& sprite, float& ppu) const;
    [[nodiscard]] bool GetState(int currentTheme, const std::string& key, bool& state) const;
    [[nodiscard]] bool GetStatusBarStyle(int currentTheme, bool useDefault, StatusBarStyle& style) const;

private:
    // The default theme's entry, or null when the index is invalid or the entry empty.
    const ThemeSettings* DefaultTheme() const;
    template <class Lookup>
    [[nodiscard]] bool Find(int currentTheme, Lookup&& lookup) const;
};

}  // namespace themes
