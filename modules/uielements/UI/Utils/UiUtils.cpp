/*
 * Helpers that fit UI to the camera and the canvas scale. Both resolution components take their
 * factor from ExpandScaleAbove and divide heights by it in Start, while SetupMainCameraToCanvas
 * reapplies the camera on every scene load.
 */
#include "modules/uielements/UI/Utils/UiUtils.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace uielements {

void SetupMainCameraToCanvas::Awake() {
    if (!_canvas) _canvas = GetComponent<engine::Canvas>();
    Apply();
    // A loaded scene can bring another main camera, so the one set in Awake may be outdated.
    sceneLoaded_ = engine::SceneManager::sceneLoaded.Connect([this](engine::Scene, engine::LoadSceneMode) { Apply(); });
}

void SetupMainCameraToCanvas::OnDestroy() { sceneLoaded_.Disconnect(); }

void SetupMainCameraToCanvas::Apply() {
    if (auto* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::main());
}

float ExpandScaleAbove(const engine::Component& component) {
    auto* scaler = component.GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return 1;
    const float scale = core::ScreenUtils::GetScaleForExpandMode(scaler->referenceResolution());
    // Callers divide by the result, so a zero or negative scale is replaced by 1.
    return scale > 0 ? scale : 1;
}

void UiElementsResolutionDependedLayoutElement::Start() {
    if (!_layoutElement) _layoutElement = GetComponent<engine::LayoutElement>();
    engine::LayoutElement* element = _layoutElement.Get();
    if (!element) return;
    const float scale = ExpandScaleAbove(*this);
    // The fields keep the undivided heights; the element gets the divided ones. A height of 90 at
    // scale 1.5 becomes 60.
    _minHeight = element->minHeight();
    _preferredHeight = element->preferredHeight();
    element->SetMinHeight(_minHeight / scale);
    element->SetPreferredHeight(_preferredHeight / scale);
}

void UiElementsResolutionDependedObject::Start() {
    if (!_verticalScale) _verticalScale = rectTransform();
    engine::RectTransform* rect = _verticalScale.Get();
    if (!rect) return;
    const float scale = ExpandScaleAbove(*this);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rect->rect().height / scale);
}

// Takes a copy of the handle, so the caller's own variable is not reset.
void UiTweenUtils::SafeKill(engine::Tween tween, bool complete) {
    if (tween && tween.IsActive()) tween.Kill(complete);
}

}  // namespace uielements
