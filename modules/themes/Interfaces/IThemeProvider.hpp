/*
 * Declares lookups by string key in which the bool result tells whether the key was found and the
 * value comes back through the reference.
 */
#pragma once

#include <string>

#include "base/Object.hpp"
#include "modules/themes/Models/ThemeData.hpp"

namespace themes {

// A source of theme values outside the catalog, asked after it.
class IThemeProvider : public virtual base::Object {
public:
    [[nodiscard]] virtual bool GetColor(const std::string& key, Color& themeColor) = 0;
    [[nodiscard]] virtual bool GetSprite(const std::string& key, SpritePtr& themeSprite) = 0;
    [[nodiscard]] virtual bool GetSpriteExtended(const std::string& key, SpritePtr& themeSprite, float& ppu) = 0;
    [[nodiscard]] virtual bool GetState(const std::string& key, bool& state) = 0;
    virtual void ThemeChanged(const std::string& themeName) = 0;
};

// Does not derive from base::Object, so a setting can add it as a second base, as
// ThemeStringKeysSetting does for bool.
template <class T>
class IThemeSettings {
public:
    virtual ~IThemeSettings() = default;
    [[nodiscard]] virtual bool GetValue(const std::string& key, T& value) = 0;
};

}  // namespace themes
