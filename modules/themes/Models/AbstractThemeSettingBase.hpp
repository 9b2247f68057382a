/*
 * Declares the lookups by key that a theme setting must answer for colours and sprites; states are
 * not among them, and a setting that has them also implements IThemeSettings<bool>.
 */
#pragma once

#include <string>

#include "base/Object.hpp"
#include "modules/themes/Models/ThemeData.hpp"

namespace themes {

// One feature's part of a theme.
class AbstractThemeSettingBase : public virtual base::Object {
public:
    virtual std::string SettingName() const = 0;
    [[nodiscard]] virtual bool GetColor(const std::string& key, Color& color) = 0;
    [[nodiscard]] virtual bool GetSprite(const std::string& key, SpritePtr& sprite) = 0;
    [[nodiscard]] virtual bool GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) = 0;
};

}  // namespace themes
