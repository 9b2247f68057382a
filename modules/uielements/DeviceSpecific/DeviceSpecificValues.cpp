/*
 * Copies the settings chosen for the current device and orientation onto layout components. Awake
 * finds the window manager, subscribes to its turns and then calls OnAwake, where each component
 * looks up its target and applies its value for the first time. Each later turn applies the value
 * to the same target again.
 */
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

#include "engine/core/GameObject.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace uielements {

namespace {
// The fields are passed by position, so this order must match the member order of engine::Padding.
engine::Padding ToPadding(const RectOffset& offset) {
    return {static_cast<float>(offset.left), static_cast<float>(offset.right), static_cast<float>(offset.top),
            static_cast<float>(offset.bottom)};
}
}  // namespace

// Each property reads the value afresh, as the device may turn between two reads.
void DeviceSpecificGridLayoutSettings::Apply(engine::GridLayoutGroup* grid) const {
    // A missing target is ignored, so a component may sit on an object that has no such layout
    // part.
    if (!grid) return;
    grid->SetPadding(ToPadding(Value().padding));
    grid->SetSpacing(Value().spacing);
    grid->SetCellSize(Value().cellSize);
    grid->SetStartCorner(Value().startCorner);
    grid->SetChildAlignment(Value().childAlignment);
    grid->SetStartAxis(Value().startAxis);
    grid->SetConstraint(Value().constraint);
    grid->SetConstraintCount(Value().constraintCount);
}

void DeviceSpecificLayoutElementSettings::Apply(engine::LayoutElement* element) const {
    if (!element) return;
    element->SetMinWidth(Value().minWidth);
    element->SetPreferredWidth(Value().preferredWidth);
    element->SetFlexibleWidth(Value().flexibleWidth);
    element->SetMinHeight(Value().minHeight);
    element->SetPreferredHeight(Value().preferredHeight);
    element->SetFlexibleHeight(Value().flexibleHeight);
    element->SetLayoutPriority(Value().layoutPriority);
}

void DeviceSpecificLayoutGroupSettings::Apply(engine::HorizontalOrVerticalLayoutGroup* group) const {
    if (!group) return;
    group->SetSpacing(Value().spacing);
    group->SetPadding(ToPadding(Value().padding));
    group->SetChildControlWidth(Value().childControlWidth);
    group->SetChildControlHeight(Value().childControlHeight);
    group->SetChildForceExpandWidth(Value().childForceExpandWidth);
    group->SetChildForceExpandHeight(Value().childForceExpandHeight);
}

void DeviceSpecificRectTransform::Apply(engine::RectTransform* rect) const {
    if (!rect) return;
    // Size delta and anchored position are measured against the anchors and pivot, so those are
    // set first.
    rect->SetAnchorMin(Value().anchorMin);
    rect->SetAnchorMax(Value().anchorMax);
    rect->SetPivot(Value().pivot);
    rect->SetSizeDelta(Value().sizeDelta);
    rect->SetAnchoredPosition(Value().anchoredPosition);
}

// ---- components ------------------------------------------------------------------------------

void DeviceSpecificComponent::SetupWindowManager() {
    // Cleared first, so that a setup without a project context leaves no earlier manager behind.
    _manager = nullptr;
    if (!core::ProjectContext::IsProjectContext()) return;
    if (auto manager = core::ProjectContext::GetInstance<ui::WindowsManager>()) _manager = manager.get();
}

void DeviceSpecificComponent::Awake() {
    SetupWindowManager();
    // Without a manager there is no subscription, and the value is applied just once, in OnAwake.
    if (auto* manager = _manager.Get())
        orientation_ =
            manager->OrientationChanged.Connect([this](ui::ZellScreenOrientation o) { OnOrientationChanged(o); });
    OnAwake();
}

// The handler captures a raw this, so it must not be called once the component is gone.
void DeviceSpecificComponent::OnDestroy() { orientation_.Disconnect(); }

void DeviceSpecificLayoutElementComponent::OnAwake() {
    _layoutElement = GetComponent<engine::LayoutElement>();
    // Value has to be set before the component wakes to count here; set later, it first takes
    // effect at the next turn.
    if (Value) Value->Apply(_layoutElement.Get());
}
void DeviceSpecificLayoutElementComponent::OnOrientationChanged(ui::ZellScreenOrientation) {
    // The reported orientation is not used, because Value() asks the screen itself.
    if (Value) Value->Apply(_layoutElement.Get());
}

void DeviceSpecificLayoutGroupComponent::OnAwake() {
    // Looked up by the common base type, so one component serves horizontal and vertical groups.
    _group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    if (Value) Value->Apply(_group.Get());
}
void DeviceSpecificLayoutGroupComponent::OnOrientationChanged(ui::ZellScreenOrientation) {
    if (Value) Value->Apply(_group.Get());
}

void DeviceSpecificRectTransformComponent::OnAwake() {
    _rect = engine::RectTransform::Of(transform());
    if (Value) Value->Apply(_rect.Get());
}
void DeviceSpecificRectTransformComponent::OnOrientationChanged(ui::ZellScreenOrientation) {
    if (Value) Value->Apply(_rect.Get());
}

}  // namespace uielements
