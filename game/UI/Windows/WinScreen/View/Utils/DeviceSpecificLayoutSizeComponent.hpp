#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/WinScreen/Config/LayoutSizeValue.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

namespace game {

// Sizes its object along one axis from a per-device value: fixed units, or a share of a reference
// rectangle's height. It applies again whenever the device turns.
class DeviceSpecificLayoutSizeComponent : public uielements::DeviceSpecificComponent {
public:
    DeviceSpecificLayoutSizeSettings Settings;
    engine::RectTransform::Axis Axis = engine::RectTransform::Axis::Vertical;
    engine::Ref<engine::RectTransform> _sizeReferenceSource;

    void Apply() { ApplySize(GetSize(Settings.Value())); }
    // Point: the value; Percent: the value times the reference's height (no reference is an
    // invalid operation); any other type is out of range.
    virtual float GetSize(const LayoutSizeValue& value);
    // With a layout element, its minimum height or width; without, the rectangle's size at its
    // current anchors. An axis outside the two is out of range.
    virtual void ApplySize(float size);

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation) override { Apply(); }

    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
