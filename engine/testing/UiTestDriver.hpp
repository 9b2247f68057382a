#pragma once

#include <optional>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace engine {

// Drives whole screens from tests: finds objects, clicks and drags them with the real pointer
// input (so raycasts, canvas groups and the drag threshold all apply), presses the back key and
// steps frames. Creates an event system when the scene has none.
class UiTestDriver {
public:
    explicit UiTestDriver(float frameDelta = 1.0f / 60.0f);

    // A path of names from a root object ("Canvas/Panel/Ok"), or a bare name found anywhere.
    static GameObject* Find(std::string_view pathOrName);
    // The screen point at the centre of an object's rectangle (or its world position under the
    // main camera); none when it has no place on screen.
    static std::optional<Vector2> ScreenPointOf(const GameObject* object);
    // The topmost UI hit at a screen point.
    static RaycastResult TopAt(Vector2 screenPoint);

    // Presses and releases on the object's centre (two frames). False, with no input sent, when
    // the object is missing or another object would take the press there.
    [[nodiscard]] bool Click(std::string_view pathOrName);
    [[nodiscard]] bool Click(const GameObject* object);
    void ClickAt(Vector2 screenPoint);
    // Presses on `from`, moves in `steps` frames to `to` (an object's centre or a point), releases.
    [[nodiscard]] bool Drag(const GameObject* from, const GameObject* to, int steps = 10);
    [[nodiscard]] bool DragBy(const GameObject* from, Vector2 delta, int steps = 10);
    void DragScreen(Vector2 from, Vector2 to, int steps = 10);
    void Back();
    void Step(int frames = 1);
    void StepSeconds(float seconds);

private:
    void EnsureEventSystem();
    float delta_;
};

}  // namespace engine
