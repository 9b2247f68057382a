/*
 * Resolves a per-device size setting to units and applies it along one axis, to the layout element
 * if there is one and otherwise to the rectangle. Apply in the header chains GetSize and
 * ApplySize, which subclasses can override separately.
 */
#include "game/UI/Windows/WinScreen/View/Utils/DeviceSpecificLayoutSizeComponent.hpp"

#include "base/Exceptions.hpp"

namespace game {

void DeviceSpecificLayoutSizeComponent::OnAwake() {
    _layoutElement = GetComponent<engine::LayoutElement>();
    _rectTransform = GetComponent<engine::RectTransform>();
}

float DeviceSpecificLayoutSizeComponent::GetSize(const LayoutSizeValue& value) {
    switch (value.Type) {
        case MeasureType::Point: return value.Value;
        case MeasureType::Percent: {
            engine::RectTransform* reference = _sizeReferenceSource.Get();
            if (!reference) throw base::InvalidOperationException("a size in percent needs a size reference source");
            // The reference's height is used for either axis: 0.25 of a reference 800 high is 200,
            // even when it sets a width.
            return value.Value * reference->rect().height;
        }
    }
    // Reached only when Type holds a value outside the enum.
    throw base::ArgumentOutOfRangeException("value");
}

void DeviceSpecificLayoutSizeComponent::ApplySize(float size) {
    const bool vertical = Axis == engine::RectTransform::Axis::Vertical;
    // Checked first, so a bad axis throws before anything is resized.
    if (!vertical && Axis != engine::RectTransform::Axis::Horizontal) throw base::ArgumentOutOfRangeException("Axis");
    // Components added after waking are found too.
    if (!_layoutElement) _layoutElement = GetComponent<engine::LayoutElement>();
    if (engine::LayoutElement* element = _layoutElement.Get()) {
        // Only the minimum is set, so a layout group may still make the object larger.
        if (vertical) element->SetMinHeight(size);
        else element->SetMinWidth(size);
        return;
    }
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetSizeWithCurrentAnchors(Axis, size);
}

}  // namespace game
