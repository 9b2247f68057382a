/*
 * Looks the key up in the current theme on each `Apply`, and changes nothing when the camera
 * reference gives null.
 */
#include "game/UI/Themes/CameraColorThemeSetter.hpp"

#include "modules/themes/ThemeManager.hpp"

namespace game {

void CameraColorThemeSetter::Apply() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Color color = engine::Color::Clear();
    if (!themes::ThemeManager::GetColorStatic(_colorKey, color)) color = engine::Color::Clear();
    camera->SetBackgroundColor(color);
}

}  // namespace game
