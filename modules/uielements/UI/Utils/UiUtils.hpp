#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace uielements {

// Reports the start and the end of a drag that begins on its object; the moves are taken and ignored.
class DragListener : public engine::UIBehaviour,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDragHandler {
public:
    base::Event<> DragStarted;
    base::Event<> DragEnded;

    void OnBeginDrag(engine::PointerEventData&) override { DragStarted.Raise(); }
    void OnEndDrag(engine::PointerEventData&) override { DragEnded.Raise(); }
    void OnDrag(engine::PointerEventData&) override {}
};

// Keeps a camera-space canvas on the scene's main camera, also after each scene load.
class SetupMainCameraToCanvas : public engine::Component {
public:
    engine::Ref<engine::Canvas> _canvas;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
    base::ScopedConnection sceneLoaded_;
};

// Keeps a layout element's heights constant in screen pixels whatever the canvas scale.
class UiElementsResolutionDependedLayoutElement : public engine::UIBehaviour {
public:
    engine::Ref<engine::LayoutElement> _layoutElement;
    float _minHeight = 0;
    float _preferredHeight = 0;

protected:
    void Start() override;
};

// Keeps a rect's height constant in screen pixels whatever the canvas scale.
class UiElementsResolutionDependedObject : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _verticalScale;

protected:
    void Start() override;
};

struct UiTweenUtils {
    // Kills a tween that exists and is still active (completing it first when asked); else nothing.
    static void SafeKill(engine::Tween tween, bool complete);
};

// The expand-mode scale of the canvas scaler above `component`; 1 when there is none.
float ExpandScaleAbove(const engine::Component& component);

}  // namespace uielements
