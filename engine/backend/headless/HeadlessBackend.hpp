#pragma once

#include "engine/core/Input.hpp"

namespace engine {

// Drives the frame loop without a window, for tests and headless runs; draws nothing. The loop
// counts as running (Engine::IsRunning) while a backend exists.
class HeadlessBackend {
public:
    static constexpr float kDefaultDelta = 1.0f / 60.0f;

    HeadlessBackend();
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // One Engine::Frame with this unscaled delta.
    void Step(float delta = kDefaultDelta);
    // Up to `frames` frames, stopping early when Application::Quit was requested; returns how
    // many ran.
    int Run(int frames, float delta = kDefaultDelta);

    // Input for the next step, in screen pixels from the bottom-left corner.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // Pressed in the next step, released in the one after.
    void Click(float x, float y);
    void KeyDown(Key key);

private:
    bool releasePending_ = false;  // a click's release, queued after the step that pressed
    Vector2 releaseAt_{};
};

}  // namespace engine
