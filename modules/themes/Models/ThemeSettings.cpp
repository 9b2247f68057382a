/*
 * Answers lookups by key for a colour, a sprite or a state, from one theme or from a whole
 * catalog. A theme asks its feature settings in list order and then its own common lists, so the
 * first hit wins. The catalog picks the theme by index and, through one shared search, falls back
 * to the default theme when the chosen one is empty or lacks the key. Results come back through
 * reference parameters, and the returned bool tells a real hit from the neutral value left by a
 * miss.
 */
#include "modules/themes/Models/ThemeSettings.hpp"

#include "modules/themes/Interfaces/IThemeProvider.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace themes {

namespace {

// The first entry of a keyed list with that key, or null.
template <class List>
auto FindByKey(const List& list, const std::string& key) -> decltype(&*list.begin()) {
    for (const auto& entry : list)
        if (entry.Key() == key) return &entry;
    return nullptr;
}

}  // namespace

// A miss still overwrites the output with the clear colour, so callers must go by the returned
// bool: a real entry may hold that colour too.
bool ThemeStringKeysSetting::GetColor(const std::string& key, Color& color) {
    const auto* entry = FindByKey(colors_, key);
    color = entry ? entry->Value : Color::Clear();
    return entry != nullptr;
}

bool ThemeStringKeysSetting::GetSprite(const std::string& key, SpritePtr& sprite) {
    // The multiplier is thrown away; going through the extended lookup keeps one search for both
    // forms.
    float ppu = 1;
    return GetSpriteExtended(key, sprite, ppu);
}

bool ThemeStringKeysSetting::GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) {
    const auto* entry = FindByKey(sprites_, key);
    sprite = entry ? entry->Value : nullptr;
    ppu = entry ? entry->PPUMultiplier : 1;
    return entry != nullptr;
}

bool ThemeStringKeysSetting::GetValue(const std::string& key, bool& value) {
    const auto* entry = FindByKey(states_, key);
    value = entry && entry->Value;
    return entry != nullptr;
}

bool ThemeSettings::GetColor(const std::string& key, Color& color) const {
    // Empty settings are skipped. Whatever a missing setting leaves in the output is overwritten
    // by the common list below.
    for (const auto& setting : Settings)
        if (setting && setting->GetColor(key, color)) return true;
    const auto* entry = FindByKey(CommonColors, key);
    color = entry ? entry->Value : Color::Clear();
    return entry != nullptr;
}

bool ThemeSettings::GetSprite(const std::string& key, SpritePtr& sprite) const {
    for (const auto& setting : Settings)
        if (setting && setting->GetSprite(key, sprite)) return true;
    const auto* entry = FindByKey(CommonSprites, key);
    sprite = entry ? entry->Value : nullptr;
    return entry != nullptr;
}

bool ThemeSettings::GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) const {
    for (const auto& setting : Settings)
        if (setting && setting->GetSpriteExtended(key, sprite, ppu)) return true;
    const auto* entry = FindByKey(CommonSprites, key);
    sprite = entry ? entry->Value : nullptr;
    ppu = entry ? entry->PPUMultiplier : 1;
    return entry != nullptr;
}

// Only settings that also implement the bool interface can answer. A theme has no common list of
// states, so a miss in all of them ends in false.
bool ThemeSettings::GetState(const std::string& key, bool& state) const {
    for (const auto& setting : Settings)
        if (auto* states = dynamic_cast<IThemeSettings<bool>*>(setting.get()); states && states->GetValue(key, state))
            return true;
    state = false;
    return false;
}

const ThemeSettings* ThemesCatalog::DefaultTheme() const {
    // The range is checked while the index is still signed; cast first, -1 would become a huge
    // position.
    if (DefaultThemeIndex < 0 || DefaultThemeIndex >= static_cast<int>(Themes.size())) return nullptr;
    return Themes[static_cast<std::size_t>(DefaultThemeIndex)].get();
}

// Runs the lookup on the current theme and, on a miss, on the default one. With default 0 and
// current 2, theme 2 is asked and then theme 0; with current 0 there is one lookup. An index
// outside the list fails at once, without trying the default.
template <class Lookup>
bool ThemesCatalog::Find(int currentTheme, Lookup&& lookup) const {
    if (currentTheme < 0 || currentTheme >= static_cast<int>(Themes.size())) return false;
    const ThemeSettings* settings = Themes[static_cast<std::size_t>(currentTheme)].get();
    bool isDefault = currentTheme == DefaultThemeIndex;
    // An empty entry is replaced by the default theme, and the flag is set so that a miss there
    // does not search the same theme twice.
    if (!isDefault && !settings) {
        settings = DefaultTheme();
        isDefault = true;
    }
    if (!settings) return false;
    const bool found = lookup(*settings);
    if (isDefault || found) return found;
    // A key missing from a theme comes from the default theme; an invalid default index simply
    // has nothing to give.
    if (const ThemeSettings* fallback = DefaultTheme()) return lookup(*fallback);
    return false;
}

bool ThemesCatalog::GetColor(int currentTheme, const std::string& key, Color& color) const {
    color = Color::Clear();
    return Find(currentTheme, [&](const ThemeSettings& s) { return s.GetColor(key, color); });
}

bool ThemesCatalog::GetSprite(int currentTheme, const std::string& key, SpritePtr& sprite) const {
    sprite = nullptr;
    return Find(currentTheme, [&](const ThemeSettings& s) { return s.GetSprite(key, sprite); });
}

bool ThemesCatalog::GetSpriteExtended(int currentTheme, const std::string& key, SpritePtr& sprite, float& ppu) const {
    sprite = nullptr;
    // Zero remains only when no theme could be asked; a theme that lacks the key sets 1.
    ppu = 0;
    return Find(currentTheme, [&](const ThemeSettings& s) { return s.GetSpriteExtended(key, sprite, ppu); });
}

bool ThemesCatalog::GetState(int currentTheme, const std::string& key, bool& state) const {
    state = false;
    return Find(currentTheme, [&](const ThemeSettings& s) { return s.GetState(key, state); });
}

bool ThemesCatalog::GetStatusBarStyle(int currentTheme, bool useDefault, StatusBarStyle& style) const {
    style = StatusBarStyle::Default;
    if (currentTheme < 0 || currentTheme >= static_cast<int>(Themes.size())) return false;
    const ThemeSettings* item = Themes[static_cast<std::size_t>(currentTheme)].get();
    // There is no key to miss here, so the default theme stands in only for an empty entry.
    if (!item && currentTheme != DefaultThemeIndex) item = DefaultTheme();
    if (!item) return false;
    style = item->GetStatusBar(useDefault);
    return true;
}

}  // namespace themes
