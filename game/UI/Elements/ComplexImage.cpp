/*
 * Forwards colour and enabled state from one graphic to the images in _images, calling the base
 * class first and skipping empty references.
 */
#include "game/UI/Elements/ComplexImage.hpp"

namespace game {

void ComplexImage::Awake() {
    ui::EmptyGraphic::Awake();
    // Without _autoApply the images keep their own colours until SetColor is called.
    if (!_autoApply) return;
    for (auto& image : _images)
        if (image) image->SetColor(color());
}

void ComplexImage::SetColor(engine::Color color) {
    ui::EmptyGraphic::SetColor(color);
    for (auto& image : _images)
        if (image) image->SetColor(color);
}

void ComplexImage::OnEnable() {
    ui::EmptyGraphic::OnEnable();
    for (auto& image : _images)
        if (image) image->SetEnabled(true);
}

void ComplexImage::OnDisable() {
    ui::EmptyGraphic::OnDisable();
    for (auto& image : _images)
        if (image) image->SetEnabled(false);
}

}  // namespace game
