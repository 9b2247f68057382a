/*
 * Turns mouse, touch, scroll and Escape input into calls on the handler components of scene
 * objects. One Process step drains the injected touches, then steps the mouse, then sends scroll
 * to whatever the mouse is over. For each pointer it raycasts first and runs press, drag or hover,
 * and release on that result, so each later stage relies on the fields an earlier one left in the
 * pointer's PointerEventData. That record outlives the step, which is how double clicks, drags and
 * exit events find what happened before.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// Longest gap, in unscaled time, between two presses on one object that still raises the click
// count.
constexpr float kDoubleClickSeconds = 0.3f;

// Higher draws later (on top): overlays above camera and world canvases.
std::tuple<int, float, int, int> CanvasRank(Canvas* canvas) {
    // Tuples compare left to right: any overlay beats any camera canvas, then camera depth,
    // sorting layer and sorting order decide. Overlay status comes from the root, and a camera
    // canvas that has no camera ranks as an overlay. Layer and order come from the root too,
    // unless the canvas draws on its own.
    Canvas* root = canvas->rootCanvas();
    const Canvas* sorting = canvas->drawsOnItsOwn() ? canvas : root;
    const Camera* camera = canvas->eventCamera();
    const bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay || !camera;
    return {overlay ? 1 : 0, camera ? camera->depth() : 0,
            SortingLayer::GetLayerValueFromName(sorting->sortingLayerName()), sorting->sortingOrder()};
}

// Climbs from a and stops at the first node that b is under, so the result is the nearest shared
// ancestor. Null means the two share none, or one of them is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        if (b && b->IsChildOf(x)) return x;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return FindObjectOfType<EventSystem>(); }

void EventSystem::OnEnable() { UiSystem::EnsureInstalled(); }

void EventSystem::OnDisable() {
    // Presses, drags and hovers in progress are dropped without up, end-drag or exit events. The
    // selection and any pending scroll stay.
    pointers_.clear();
    touches_.clear();
    heldTouches_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* old = selected_.Get();
    // Stored before either event goes out, so a handler that asks for the current selection sees
    // the new one.
    selected_ = object;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const auto& [id, data] : pointers_)
        if (id == pointerId) return &data;
    return nullptr;
}

// Creates the record on first use and keeps it until the system is disabled, so a reused touch id
// still knows its last press. The reference points into a vector: do not hold it across a call
// that may add another pointer.
PointerEventData& EventSystem::Pointer(int id) {
    for (auto& [key, data] : pointers_)
        if (key == id) return data;
    pointers_.emplace_back(id, PointerEventData{});
    pointers_.back().second.pointerId = id;
    return pointers_.back().second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Reads the hit from the pointer's last step instead of raycasting again; the object may have
    // died since, hence the IsAlive test.
    const PointerEventData* data = pointer(pointerId);
    return data && data->pointerCurrentRaycast.gameObject && data->pointerCurrentRaycast.gameObject->IsAlive();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    struct Ranked {
        std::tuple<int, float, int, int> rank;
        std::size_t sequence;
        std::vector<RaycastResult> hits;
    };
    std::vector<Ranked> perCanvas;
    std::size_t sequence = 0;
    for (GraphicRaycaster* raycaster : FindObjectsOfType<GraphicRaycaster>()) {
        auto* canvas = raycaster->GetComponent<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        Ranked ranked{CanvasRank(canvas), sequence++, {}};
        // Hits are gathered per canvas so that sorting moves whole canvases and keeps the
        // raycaster's own order inside each.
        raycaster->Raycast(screenPoint, ranked.hits);
        if (!ranked.hits.empty()) perCanvas.push_back(std::move(ranked));
    }
    // The canvas drawn last is on top; among equals, the one created later draws later.
    std::stable_sort(perCanvas.begin(), perCanvas.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank > b.rank || (a.rank == b.rank && a.sequence > b.sequence);
    });
    for (auto& ranked : perCanvas)
        for (auto& hit : ranked.hits) results.push_back(hit);
    // Renumbers the hits across all canvases, so index 0 is the topmost overall.
    for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult{} : results.front();
}

// Only queues the touch; its events go out in the next Process, in the order injected.
void EventSystem::InjectTouch(int id, TouchPhase phase, Vector2 position) { touches_.push_back({id, phase, position}); }
void EventSystem::InjectScroll(Vector2 delta) { pendingScroll_ = pendingScroll_ + delta; }

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    if (Input::GetKeyDown(Key::Escape)) {
        if (GameObject* selected = selected_.Get())
            ExecuteEvents::Execute<ICancelHandler>(selected, [](ICancelHandler& h) { h.OnCancel(); });
        backKeyPressed();
    }

    // Touches first: a phone has no mouse, and tests that inject touches mean them.
    std::vector<PendingTouch> touches;
    // Emptying the queue first means a touch injected by a handler waits for the next step and
    // cannot disturb this loop.
    touches.swap(touches_);
    for (const PendingTouch& touch : touches) {
        const bool known = std::find(heldTouches_.begin(), heldTouches_.end(), touch.id) != heldTouches_.end();
        if (!multiTouch_ && !heldTouches_.empty() && !known) continue;  // one finger at a time
        // A second Began for a held id counts as a move, not as a new press.
        const bool pressed = touch.phase == TouchPhase::Began && !known;
        const bool released = touch.phase == TouchPhase::Ended && known;
        // Drops moves and ends of a finger whose press was never accepted. With multi-touch off, a
        // second finger therefore stays ignored after the first lifts, until it begins again.
        if (!pressed && !released && !known) continue;
        if (pressed) heldTouches_.push_back(touch.id);
        if (released) std::erase(heldTouches_, touch.id);
        ProcessPointer(Pointer(touch.id), touch.position, pressed, released, !released, false);
    }

    const bool held = Input::GetMouseButton(0);
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    ProcessPointer(Pointer(PointerEventData::kMousePointerId), Input::mousePosition(), pressed, released,
                   held || pressed, true);
    mouseWasHeld_ = held;

    // Wheel notches are converted to scroll units, injected scroll is already in them: one notch
    // at the default step of 100 plus an injected 20 gives 120.
    pendingScroll_ = pendingScroll_ + Input::mouseScrollDelta() * wheelStep_;
    if (pendingScroll_.x != 0 || pendingScroll_.y != 0) {
        PointerEventData& mouse = Pointer(PointerEventData::kMousePointerId);
        mouse.scrollDelta = pendingScroll_;
        // Cleared before dispatch so that scroll injected by a handler counts for the next step.
        pendingScroll_ = {};
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(mouse.pointerCurrentRaycast.gameObject,
                                                        [&](IScrollHandler& h) { h.OnScroll(mouse); });
        mouse.scrollDelta = {};
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool held,
                                 bool hovers) {
    // Must come before position is overwritten: going from x 100 to x 130 gives a delta of 30.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = RaycastTop(position);
    if (data.pointerCurrentRaycast.gameObject && !data.pointerCurrentRaycast.gameObject->IsAlive())
        data.pointerCurrentRaycast = {};
    // Press runs before release, so a press and release in one step still produce down, up and
    // possibly a click. Neither a press step nor a release step runs ProcessDrag, so a jump that
    // arrives with the release cannot start a drag.
    if (pressed) ProcessPress(data);
    if (!pressed && !released && held) {
        // A touch that pressed nothing and drags nothing sends no enter or exit while it moves;
        // the mouse does.
        if (hovers || data.pointerPress || data.pointerDrag)
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
        ProcessDrag(data);
    } else if (!held && !released && hovers) {
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
    }
    if (released) ProcessRelease(data, hovers);
}

void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject;
    data.eligibleForClick = true;
    // The jump from where the pointer was last seen to the press is not movement.
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.button = PointerEventData::InputButton::Left;
    const Canvas* pressedCanvas = data.pointerPressRaycast.canvas;
    data.pressEventCamera = pressedCanvas ? pressedCanvas->eventCamera() : nullptr;
    // Pressing elsewhere drops the selection unless the press lands on it.
    if (GameObject* selected = selected_.Get();
        selected && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected)
        SetSelectedGameObject(nullptr);
    HandlePointerExitAndEnter(data, over);

    // Runs before the click count and pointerPress are updated, so OnPointerDown still sees the
    // values from before this press.
    GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles only clicks must still become the pressed one, or the release would
    // have nothing to click.
    if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Gaps run from press to press: presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2
    // and 1.
    if (pressedObject && pressedObject == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = over;
    data.lastPress = pressedObject;
    // Looked up apart from the pressed object, so a press can land on a child while an ancestor
    // takes the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        const Vector2 moved = data.pressPosition - data.position;
        const float threshold = static_cast<float>(dragThreshold_);
        // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 7) gives
        // 85 against 100 and waits; (6, 8) gives 100 and begins. A handler that cleared
        // useDragThreshold starts dragging on the next held step, even without movement.
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        data.dragging = true;
        // A drag is not a click, whichever object it started on.
        data.eligibleForClick = false;
        GameObject* target = data.pointerDrag.Get();
        ExecuteEvents::Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press ends for a pressed object that is not the one being dragged.
        if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // Read again because OnBeginDrag may have handed the drag on: the new object gets OnDrag in
    // this same step, but no begin-drag of its own.
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, bool hovers) {
    GameObject* over = data.pointerCurrentRaycast.gameObject;
    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The click handler found from the release point must be the pressed object itself, so
        // releasing on another child of it still clicks.
        if (data.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == press)
            ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Drop is sent before end-drag, while pointerDrag still names the dragged object for the
    // receiver.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // The dragging flag is cleared only afterwards, so OnEndDrag still reads it as true.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
    // A lifted finger is nowhere; the mouse still hovers where it is.
    HandlePointerExitAndEnter(data, hovers ? over : nullptr);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // Leaving the UI, or having no live previous target, ends every recorded hover, in the reverse
    // of the order they were entered.
    if (!newEnter || !data.pointerEnter) {
        for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(),
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter && !data.hovered.empty()) return;
    // Nodes from the shared ancestor upward stay hovered and get no events. Moving from C to D,
    // both children of B, exits C and enters D only.
    GameObject* root = CommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (GameObject* node = old; node && node != root; node = node->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(node, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            // Also prunes entries whose object no longer exists.
            std::erase_if(data.hovered, [&](const Ref<GameObject>& r) { return r.Get() == node || !r; });
        }
    }
    data.pointerEnter = newEnter;
    // The chain is collected before any handler runs, so reparenting inside OnPointerEnter does
    // not change who is entered. Enter goes from the deepest object up.
    std::vector<GameObject*> entering;
    for (GameObject* node = newEnter; node && node != root; node = node->parent()) entering.push_back(node);
    for (GameObject* node : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(node, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(node);
    }
}

}  // namespace engine
