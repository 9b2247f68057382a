/*
 * Pushes a colour config into the overlays, the background material and single buttons. The
 * gradient's centre position is set by a separate call, since it is not part of the config.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenColorizer.hpp"

#include "game/UI/Themes/GameThemeSettings.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

void WinScreenColorizer::ApplyColorsSettings(const WinScreenColorsConfig& config) {
    for (const auto& overlay : _topOverlay)
        if (engine::Graphic* graphic = overlay.Get()) graphic->SetColor(config.OverlayTop);
    for (const auto& overlay : _bottomOverlay)
        if (engine::Graphic* graphic = overlay.Get()) graphic->SetColor(config.OverlayBottom);
    // Overlays are painted before this check, so a screen without a gradient material still gets
    // them.
    if (!_materialBack) return;
    _materialBack->SetColor(ShaderTopColorKey, config.BackgroundGradientTop);
    _materialBack->SetColor(ShaderMiddleColorKey, config.BackgroundGradientMiddle);
    _materialBack->SetColor(ShaderBottomColorKey, config.BackgroundGradientBottom);
}

void WinScreenColorizer::SetBackgroundGradientCenterPosition(float position) {
    if (_materialBack) _materialBack->SetFloat(ShaderCenterPosKey, position);
}

// Only the fill follows the config: even with a custom palette the text colour is looked up in the
// current theme.
void WinScreenColorizer::ColorizeButton(const WinScreenColorsConfig& config, ExtendedZellButton* button) {
    if (!button) return;
    button->SetBgColor(config.ButtonFill);
    themes::Color text = engine::Color::Clear();
    if (!themes::ThemeManager::GetColorStatic(WinScreenColorsKey::game_winscreen_button_text, text))
        text = engine::Color::Clear();
    button->SetTextColor(text);
}

}  // namespace game
