/*
 * Turns test calls into pointer and key events and runs engine frames so that the scene reacts to
 * them. Finding and clicking go from a path to an object, to its screen centre, to a raycast, then
 * to queued input. Each press, move or release is followed by its own step, so the calls return
 * after the engine has run those frames. The driver keeps only its frame length; the scene,
 * camera, event system and input are the engine's shared state.
 */
#include "engine/testing/UiTestDriver.hpp"

#include <cmath>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Zero, negative and NaN lengths fall back to a sixtieth of a second, so StepSeconds can divide by
// it.
UiTestDriver::UiTestDriver(float frameDelta) : delta_(frameDelta > 0 ? frameDelta : 1.0f / 60.0f) {}

void UiTestDriver::EnsureEventSystem() {
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

GameObject* UiTestDriver::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return GameObject::Find(path);
    GameObject* root = GameObject::Find(path.substr(0, slash));
    return root ? root->FindChild(path.substr(slash + 1)) : nullptr;
}

std::optional<Vector2> UiTestDriver::ScreenPointOf(const GameObject* object) {
    if (!object || !object->IsAlive()) return std::nullopt;
    if (const auto* rt = dynamic_cast<const RectTransform*>(object->transform())) {
        const Rect r = rt->rect();
        // The rectangle is local to the object, so its centre is taken first and then transformed:
        // x -50 with width 100 gives a local centre of 0.
        const Vector2 centre = rt->localToWorldMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2});
        const Canvas* canvas = object->GetComponentInParent<Canvas>();
        const Matrix2D toScreen = canvas ? canvas->worldToScreen() : Matrix2D{};
        return toScreen.Apply(centre);
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
    return Vector2{p.x, p.y};
}

RaycastResult UiTestDriver::TopAt(Vector2 screenPoint) {
    EventSystem* system = EventSystem::current();
    return system ? system->RaycastTop(screenPoint) : RaycastResult{};
}

bool UiTestDriver::Click(std::string_view path) { return Click(Find(path)); }

bool UiTestDriver::Click(const GameObject* object) {
    // Must come before the raycast: without an event system TopAt returns an empty hit and the
    // click would be refused.
    EnsureEventSystem();
    const auto point = ScreenPointOf(object);
    if (!point) return false;
    const RaycastResult top = TopAt(*point);
    // A hit on a descendant counts, such as a label lying over its button.
    if (!top.gameObject || !top.gameObject->IsChildOf(object)) return false;
    ClickAt(*point);
    return true;
}

void UiTestDriver::ClickAt(Vector2 p) {
    EnsureEventSystem();
    InputFeed::PointerMove(p);
    InputFeed::PointerDown(p);
    Step();
    InputFeed::PointerUp(p);
    Step();
}

bool UiTestDriver::Drag(const GameObject* from, const GameObject* to, int steps) {
    const auto a = ScreenPointOf(from), b = ScreenPointOf(to);
    if (!a || !b) return false;
    // Unlike Click, no raycast checks that the start object is on top.
    DragScreen(*a, *b, steps);
    return true;
}

bool UiTestDriver::DragBy(const GameObject* from, Vector2 delta, int steps) {
    const auto a = ScreenPointOf(from);
    if (!a) return false;
    DragScreen(*a, *a + delta, steps);
    return true;
}

void UiTestDriver::DragScreen(Vector2 from, Vector2 to, int steps) {
    EnsureEventSystem();
    // A count of 0 or less becomes one move, which also keeps the division below from dividing by
    // zero.
    steps = std::max(1, steps);
    InputFeed::PointerMove(from);
    InputFeed::PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Starts at i = 1 because the press already sits on the start: 4 steps from x 0 to 100
        // visit 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        InputFeed::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    InputFeed::PointerUp(to);
    Step();
}

void UiTestDriver::Back() {
    InputFeed::KeyDown(Key::Escape);
    Step();
}

void UiTestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Frame(delta_);
}

void UiTestDriver::StepSeconds(float seconds) {
    if (!(seconds > 0)) return;
    // Rounds up to whole frames, but the small allowance stops float error from adding one: a
    // quotient of 30.00001 runs 30 frames, 30.5 runs 31.
    Step(static_cast<int>(std::ceil(seconds / delta_ - 1e-4f)));
}

}  // namespace engine
