#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The points of a frame where other engine parts plug in.
enum class Phase {
    Input,       // after this frame's input events are applied, before Start and Update
    Update,      // after the components' Update, before routines resume
    Tweens,      // after routines
    LateUpdate,  // after the components' LateUpdate
    Layout,      // after the late-update hooks
    Draw,        // after layout
    EndOfFrame,  // after end-of-frame routines, before deferred destroys and scene loads
};

struct HookToken {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    friend bool operator==(HookToken, HookToken) = default;
};

// The frame loop. One `Frame(delta)` runs, in order:
//   time advance; input (events queued by the backend), Input hooks; Start of newly enabled
//   components; Update; Update hooks; routines whose wait is over; Tweens hooks; LateUpdate;
//   LateUpdate hooks; Layout hooks; Draw hooks; end of frame: end-of-frame routines, EndOfFrame
//   hooks, deferred destroys, pending scene loads (and the first-scene callbacks), release of the
//   destroyed objects' memory.
// Errors raised by components, hooks and routines are logged and the frame goes on. Like all of
// the scene API, main-thread only.
class Engine {
public:
    // Negative or non-number deltas count as 0. Calling it from inside a frame is an invalid
    // operation.
    static void Frame(float unscaledDelta);
    static bool IsInFrame();

    // Hooks run in the order added; a hook added during its own phase first runs next frame.
    static HookToken AddPhaseHook(Phase phase, std::function<void()> hook);
    // False when the token names no hook (any more).
    static bool RemovePhaseHook(HookToken token);

    // Whether a frame loop is running: a backend sets it for as long as it drives frames (the
    // headless backend for its whole lifetime, so tests see a running loop between steps).
    static bool IsRunning();
    static void SetRunning(bool running);

    // Runs once right after the first scene load; registered after that load, runs at once.
    static void AfterFirstSceneLoad(std::function<void()> callback);
    static bool IsFirstSceneLoaded();

    // For tests: destroys every object (kept ones too, with their OnDisable and OnDestroy), stops
    // all routines, and forgets registered scenes, templates, hooks, sceneLoaded handlers,
    // first-scene callbacks, time, time scale and input, so each test starts from a fresh engine.
    // The running flag stays as the backend set it. An invalid operation inside a frame.
    static void Reset();
};

}  // namespace engine
