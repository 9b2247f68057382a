/*
 * Sets a width through one of two routes, chosen by whether the constructor found a layout
 * element; one added afterwards is not picked up.
 */
#include "game/UI/Windows/WinScreen/View/Parts/ObjectSizeController.hpp"

namespace game {

ObjectSizeController::ObjectSizeController(engine::RectTransform* element) : _element(element) {
    if (element) _layoutElement = element->GetComponent<engine::LayoutElement>();
}

void ObjectSizeController::SetWidth(float width) {
    if (engine::LayoutElement* layoutElement = _layoutElement.Get()) {
        layoutElement->SetFlexibleWidth(-1);
        layoutElement->SetPreferredWidth(width);
        // A minimum equal to the preferred width keeps a layout group from squeezing the element
        // below it.
        layoutElement->SetMinWidth(width);
        return;
    }
    if (engine::RectTransform* element = _element.Get())
        element->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

}  // namespace game
