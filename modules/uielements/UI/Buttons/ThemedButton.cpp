/*
 * Applies theme colours to a button's state colours and spreads a colour cross-fade over several
 * graphics.
 */
#include "modules/uielements/UI/Buttons/ThemedButton.hpp"

#include <cmath>

#include "base/Exceptions.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

void ThemedButton::OnApply() {
    engine::Button* button = _button.Get();
    if (!button) return;
    engine::ColorBlock block = button->colors();
    // Works on a copy that is written back once, so states without a property keep their colours.
    // When two properties name the same state, the later one wins.
    for (const auto& property : _properties) ApplyButtonPropertyToBlock(property.get(), block);
    button->SetColors(block);
}

void ThemedButton::ApplyButtonPropertyToBlock(const ThemeButtonProperty* property, engine::ColorBlock& block) {
    if (!property) return;
    engine::Color color;
    // A key the theme does not know leaves the slot as it was.
    if (!themes::ThemeManager::GetColorStatic(property->Key, color)) return;
    engine::Color* slot = nullptr;
    switch (property->State) {
        case ButtonState::Normal: slot = &block.normalColor; break;
        case ButtonState::Highlighted: slot = &block.highlightedColor; break;
        case ButtonState::Pressed: slot = &block.pressedColor; break;
        case ButtonState::Selected: slot = &block.selectedColor; break;
        case ButtonState::Disabled: slot = &block.disabledColor; break;
    }
    // Thrown before OnApply writes the block back, so the button keeps its old colours.
    if (!slot) throw base::ArgumentOutOfRangeException("State");
    // Takes only the theme's red, green and blue: a slot with alpha 0.5 stays at 0.5.
    if (!property->UseAlpha) color.a = slot->a;
    *slot = color;
}

void MultiGraphicsButton::CrossFadeColor(engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                                         bool useRGB) {
    ui::EmptyGraphic::CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, useRGB);
    for (const auto& graphic : _graphics)
        if (auto* g = graphic.Get()) g->CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, useRGB);
    engine::Color flipped = target;
    // Graphics in this list show when the others hide: alpha 0 becomes 1, and 1 or 0.995 becomes
    // 0. A value such as 0.5 passes unchanged.
    if (flipped.a == 0) flipped.a = 1;
    else if (std::abs(flipped.a - 1) < 0.01f) flipped.a = 0;
    for (const auto& graphic : _flippedAlphaGraphics)
        if (auto* g = graphic.Get()) g->CrossFadeColor(flipped, duration, ignoreTimeScale, useAlpha, useRGB);
}

}  // namespace uielements
