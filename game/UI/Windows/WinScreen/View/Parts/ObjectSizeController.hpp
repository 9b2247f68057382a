#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// Sets an element's width: through its layout element when it has one (so a layout group
// honours it), else on the rectangle itself.
class ObjectSizeController {
public:
    explicit ObjectSizeController(engine::RectTransform* element);

    // With a layout element: flexible width off, preferred and minimum width to `width`.
    void SetWidth(float width);

    engine::RectTransform* Element() const { return _element.Get(); }

private:
    engine::Ref<engine::RectTransform> _element;
    engine::Ref<engine::LayoutElement> _layoutElement;
};

}  // namespace game
