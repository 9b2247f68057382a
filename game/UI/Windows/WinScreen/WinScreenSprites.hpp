#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.hpp"
#include "game/UI/Themes/GameThemeSettings.hpp"

namespace themes {
class ThemesCatalog;
}

namespace game {

// The result page's shapes and the generic popup's back, drawn in code rather than shipped as
// pictures, and offered under their theme keys in every theme.
class WinScreenSprites {
public:
    WinScreenSprites() = delete;

    static constexpr std::string_view PopupBackKey = "ui_elements_zell_popup_back";

    // The shape of a key, made once.
    static std::shared_ptr<engine::Sprite> Generated(WinScreenSpritesKey key);
    static std::shared_ptr<engine::Sprite> PopupBack();
    // Adds the shapes to every theme of the catalog that lacks them; the themes' own pictures,
    // where a theme has them, stay.
    static void Install(const themes::ThemesCatalog& catalog);
    // The current theme's sprite of the key, else the generated one.
    static std::shared_ptr<engine::Sprite> Get(WinScreenSpritesKey key);
};

}  // namespace game
