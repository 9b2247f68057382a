#pragma once

#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

class Camera;

// What a pointer is doing, handed to every pointer handler. Objects are weak handles: a handler
// may destroy what it was sent to.
class PointerEventData {
public:
    static constexpr int kMousePointerId = -1;
    // Which button the event is about; touches are the primary (left) one.
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = kMousePointerId;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    // The camera that sees the canvas pressed (empty for overlay canvases, whose world is the
    // screen): what turns this pointer's screen points into a rectangle's local ones.
    Ref<const Camera> pressEventCamera;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object receiving the drag; a begin-drag handler may hand the drag on by changing it.
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IPointerEnterHandler : public virtual base::Object {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual base::Object {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual base::Object {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual base::Object {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual base::Object {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual base::Object {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual base::Object {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual base::Object {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual base::Object {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual base::Object {
public:
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual base::Object {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual base::Object {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual base::Object {
public:
    virtual void OnDeselect() = 0;
};
// The back key, sent to the selected object.
class ICancelHandler : public virtual base::Object {
public:
    virtual void OnCancel() = 0;
};

// Sending events to the components of scene objects.
class ExecuteEvents {
public:
    // The object itself or its nearest ancestor with an enabled handler of this kind.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    // Calls every enabled handler of this kind on the object; true when there was one.
    template <class H, class Fn>
    static bool Execute(GameObject* target, Fn&& call);
    // Execute on GetEventHandler<H>(start); returns the object that handled it, or null.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& call);
};

// Turns pointer input into UI events. Each frame (in the input phase) it raycasts every pointer
// against the canvases with an enabled raycaster, topmost first in drawing order, and sends:
// enter and exit as the pointer crosses objects; down, and initialize-potential-drag to the drag
// handler, on press; begin-drag once the pointer has moved `pixelDragThreshold` pixels from where
// it was pressed (which rules out the click), then drag each frame; on release up, click (when the
// release is over the pressed object and no drag began), drop and end-drag. The mouse is pointer
// -1; touches injected by a backend or a test have their own ids, all of them processed when
// multi-touch is on, only the first otherwise. Escape (the back key) sends cancel to the selected
// object and raises `backKeyPressed`.
class EventSystem : public UIBehaviour {
public:
    enum class TouchPhase { Began, Moved, Ended };

    static EventSystem* current();

    int pixelDragThreshold() const noexcept { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    bool multiTouchEnabled() const noexcept { return multiTouch_; }
    void SetMultiTouchEnabled(bool value) { multiTouch_ = value; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* object);

    // Whether the pointer (the mouse by default) is over a raycast target of the UI.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // All hits under a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    RaycastResult RaycastTop(Vector2 screenPoint) const;

    // Input for the next processing step.
    void InjectTouch(int id, TouchPhase phase, Vector2 position);
    void InjectScroll(Vector2 delta);
    // Scroll units one wheel notch of the window's mouse (Input::mouseScrollDelta) is worth.
    float wheelStep() const noexcept { return wheelStep_; }
    void SetWheelStep(float units) { wheelStep_ = units; }

    // The pointer's state, or null when it is not known.
    const PointerEventData* pointer(int pointerId) const;

    // Runs one step of event processing (the UI's input hook does, once a frame).
    void Process();

    base::Event<> backKeyPressed;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PendingTouch {
        int id;
        TouchPhase phase;
        Vector2 position;
    };
    PointerEventData& Pointer(int id);
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool held, bool hovers);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool hovers);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    int dragThreshold_ = 10;
    bool multiTouch_ = true;
    Ref<GameObject> selected_;
    std::vector<std::pair<int, PointerEventData>> pointers_;
    std::vector<PendingTouch> touches_;
    std::vector<int> heldTouches_;
    Vector2 pendingScroll_{};
    float wheelStep_ = 100;
    bool mouseWasHeld_ = false;
};

// ---- templates ---------------------------------------------------------------------------------

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* start) {
    for (GameObject* node = start; node; node = node->parent())
        for (const auto& component : node->components())
            if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled()) return node;
    return nullptr;
}

template <class H, class Fn>
bool ExecuteEvents::Execute(GameObject* target, Fn&& call) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components())
        if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled())
            handlers.emplace_back(component.get());
    for (const auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) {
            // One faulty handler must not stop the others or the rest of the frame's events.
            try {
                call(*dynamic_cast<H*>(c));
            } catch (const std::exception& error) { Debug::LogException(error); }
        }
    return !handlers.empty();
}

template <class H, class Fn>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, Fn&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, call);
    return handler;
}

}  // namespace engine
