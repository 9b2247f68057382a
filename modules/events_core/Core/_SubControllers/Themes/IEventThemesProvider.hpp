#pragma once

#include <string>

#include "base/Object.hpp"
#include "modules/themes/Models/ThemeData.hpp"

namespace events_core {

// An event's theme values (or one part's): colours, sprites with their pixels-per-unit
// multiplier, and on/off states, for the theme last set.
class IEventThemesProvider : public virtual base::Object {
public:
    virtual void SetTheme(const std::string& themeName) = 0;
    [[nodiscard]] virtual bool GetColor(const std::string& key, themes::Color& themeColor) = 0;
    [[nodiscard]] virtual bool GetSprite(const std::string& key, themes::SpritePtr& themeSprite) = 0;
    [[nodiscard]] virtual bool GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite,
                                                 float& ppu) = 0;
    [[nodiscard]] virtual bool GetState(const std::string& key, bool& state) = 0;
};

// A lookup handle bound to one event.
class IFastThemesAccess : public virtual base::Object {
public:
    [[nodiscard]] virtual bool GetColor(const std::string& key, themes::Color& themeColor) = 0;
    [[nodiscard]] virtual bool GetSprite(const std::string& key, themes::SpritePtr& themeSprite) = 0;
    [[nodiscard]] virtual bool GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite,
                                                 float& ppu) = 0;
    [[nodiscard]] virtual bool GetState(const std::string& key, bool& state) = 0;
};

}  // namespace events_core
