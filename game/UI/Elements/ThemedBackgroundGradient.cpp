/*
 * Paints a vertical gradient built from two theme colours onto an image. Enabling draws it once
 * and then listens for theme changes; disabling stops listening, so a theme changed in the
 * meantime shows only at the next enable.
 */
#include "game/UI/Elements/ThemedBackgroundGradient.hpp"

#include "engine/render/SpriteFactory.hpp"
#include "game/UI/Themes/GameThemeSettings.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

void ThemedBackgroundGradient::OnEnable() {
    Apply();
    connection_ = themes::ThemeManager::OnThemeChanged().Connect([this] { Apply(); });
}

void ThemedBackgroundGradient::OnDisable() { connection_.Disconnect(); }

void ThemedBackgroundGradient::Apply() {
    engine::Image* target = image.Get();
    if (!target) return;
    engine::Color top = engine::Color::Clear(), bottom = engine::Color::Clear();
    // A colour the theme cannot supply leaves its end of the gradient transparent.
    if (!themes::ThemeManager::GetColorStatic(GameColorsKey::game_main_background_top, top))
        top = engine::Color::Clear();
    if (!themes::ThemeManager::GetColorStatic(GameColorsKey::game_main_background_bottom, bottom))
        bottom = engine::Color::Clear();
    target->SetSprite(engine::SpriteFactory::VerticalGradient(4, 512, top, bottom));
    target->SetColor(engine::Color::White());
}

}  // namespace game
