#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"

namespace uielements {

// The engine's colour-block slots.
enum class ButtonState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class ThemeButtonProperty {
public:
    ButtonState State = ButtonState::Normal;
    std::string Key;
    bool UseAlpha = true;
};

// Tints a plain button's colour block from the theme.
class ThemedButton : public themes::ThemedComponent {
public:
    engine::Ref<engine::Button> _button;
    std::vector<std::shared_ptr<ThemeButtonProperty>> _properties;

    // A state outside the five slots is an argument error.
    virtual void ApplyButtonPropertyToBlock(const ThemeButtonProperty* property, engine::ColorBlock& colorBlock);

protected:
    void OnApply() override;
};

// Lets one button tint several graphics; those in `_flippedAlphaGraphics` show when the others hide.
class MultiGraphicsButton : public ui::EmptyGraphic {
public:
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    std::vector<engine::Ref<engine::Graphic>> _flippedAlphaGraphics;

    void CrossFadeColor(engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true) override;
};

}  // namespace uielements
