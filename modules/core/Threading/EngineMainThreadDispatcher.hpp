#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace core {

// Hands actions from any thread to the main thread. The one dispatcher lives on a kept scene
// object created right after the first scene has loaded; each frame its update runs the queued
// actions in the order they were queued.
//
// The actions run outside the queue's lock, so a worker that queues during a drain never waits
// for the main thread: its action is held back and runs in the next frame's drain, as if it had
// waited for the drain to finish. An action queued by a running action (on the main thread)
// joins the running drain and runs in the same frame, after everything queued before it. An
// action that raises ends that frame's drain (the engine logs the error); the actions still
// queued run in the next frame.
class EngineMainThreadDispatcher : public engine::Component {
public:
    using Action = std::function<void()>;

    // Any thread. An empty action is ignored.
    static void EnqueueStatic(Action action);

    // Registers the creation of the dispatcher with the engine's after-first-scene-load hook (at
    // once when the first scene has already loaded). Call it once at start-up, before the first
    // scene loads, and again after each Engine::Reset in tests (the reset forgets the hook).
    static void InstallStartupHook();

    // A dispatcher placed on any other object than the one created for it destroys its object.
    EngineMainThreadDispatcher();

protected:
    void Update() override;

private:
    static void CreateInstance();
};

}  // namespace core
