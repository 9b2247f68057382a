/*
 * Copies the settings picked for the device and width into a layout element. The component takes
 * the width from its root on waking and on each turn, so a root resized in between needs a call to
 * Apply.
 */
#include "game/UI/Windows/GameWindow/Layout/DeviceAndScreenSpecificValue.hpp"

namespace game {

void DeviceAndScreenSpecificLayoutElementSettings::Apply(float screenWidth,
                                                         engine::LayoutElement* layoutElement) const {
    if (!layoutElement) return;
    // The width matters on phones only: with the threshold at 360, a width of 359 takes the narrow
    // value and 360 the wide one.
    const uielements::LayoutElementSettings& value = GetValue(screenWidth);
    layoutElement->SetMinWidth(value.minWidth);
    layoutElement->SetPreferredWidth(value.preferredWidth);
    layoutElement->SetFlexibleWidth(value.flexibleWidth);
    layoutElement->SetMinHeight(value.minHeight);
    layoutElement->SetPreferredHeight(value.preferredHeight);
    layoutElement->SetFlexibleHeight(value.flexibleHeight);
    layoutElement->SetLayoutPriority(value.layoutPriority);
}

void DeviceAndScreenSpecificLayoutElementComponent::OnAwake() {
    _layoutElement = GetComponent<engine::LayoutElement>();
    Apply();
}

void DeviceAndScreenSpecificLayoutElementComponent::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    DeviceSpecificComponent::OnOrientationChanged(orientation);
    Apply();
}

void DeviceAndScreenSpecificLayoutElementComponent::Apply() {
    // Looked up here as well, because Apply is public and may run before OnAwake has filled the
    // reference.
    if (!_layoutElement) _layoutElement = GetComponent<engine::LayoutElement>();
    engine::RectTransform* root = _root.Get();
    if (!_settings || !root || !_layoutElement) return;
    _settings->Apply(root->rect().width, _layoutElement.Get());
}

}  // namespace game
