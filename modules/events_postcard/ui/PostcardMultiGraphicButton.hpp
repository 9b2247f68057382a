#pragma once

#include <span>

#include "modules/uielements/UI/Buttons/ThemedButton.hpp"

namespace events_postcard {

// A button tinting several graphics, whose lists can grow after the template is built.
class PostcardMultiGraphicButton : public uielements::MultiGraphicsButton {
public:
    void AddGraphics(std::span<const engine::Ref<engine::Graphic>> graphics);
    void AddInverseGraphics(std::span<const engine::Ref<engine::Graphic>> graphics);
};

}  // namespace events_postcard
