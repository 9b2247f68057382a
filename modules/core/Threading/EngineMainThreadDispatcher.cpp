/*
 * Queues actions under a lock and runs them one by one, unlocked, from the dispatcher's update.
 * During a drain, actions from other threads go to a second queue, which is appended to the first
 * when the drain ends. The state is a function-local static, so queueing works before the
 * dispatcher object exists.
 */
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace core {
namespace {

struct DispatcherState {
    std::mutex Lock_;
    std::deque<EngineMainThreadDispatcher::Action> ActionsQueue_;
    // Queued by other threads while a drain runs: they go behind whatever the drain still adds.
    std::deque<EngineMainThreadDispatcher::Action> arrivedDuringDrain;
    bool draining = false;
    std::thread::id drainingThread;
    engine::Ref<engine::GameObject> Instance_;
};

DispatcherState& TheState() {
    static DispatcherState state;
    return state;
}

}  // namespace

void EngineMainThreadDispatcher::EnqueueStatic(Action action) {
    if (!action) return;
    DispatcherState& state = TheState();
    std::lock_guard lock(state.Lock_);
    // Without this split, a worker that keeps queueing could prolong the current drain without
    // end.
    if (state.draining && std::this_thread::get_id() != state.drainingThread)
        state.arrivedDuringDrain.push_back(std::move(action));
    else state.ActionsQueue_.push_back(std::move(action));
}

void EngineMainThreadDispatcher::InstallStartupHook() { engine::Engine::AfterFirstSceneLoad(&CreateInstance); }

void EngineMainThreadDispatcher::CreateInstance() {
    DispatcherState& state = TheState();
    if (state.Instance_) return;
    engine::GameObject* object = engine::GameObject::Create("EngineMainThreadDispatcher");
    // Must be set before AddComponent: the constructor compares its object with this reference and
    // destroys the object when they differ.
    state.Instance_ = object;
    object->AddComponent<EngineMainThreadDispatcher>();
    engine::DontDestroyOnLoad(object);
}

EngineMainThreadDispatcher::EngineMainThreadDispatcher() {
    if (gameObject() != TheState().Instance_.Get()) engine::Destroy(gameObject());
}

void EngineMainThreadDispatcher::Update() {
    DispatcherState& state = TheState();
    // A stray dispatcher waiting for its object's destruction must not drain the queue.
    if (gameObject() != state.Instance_.Get()) return;
    {
        std::lock_guard lock(state.Lock_);
        state.draining = true;
        state.drainingThread = std::this_thread::get_id();
    }
    // A destructor does this so that it also happens when an action raises. Actions left over then
    // stay ahead of those that arrived during the drain.
    struct EndDrain {
        DispatcherState& state;
        ~EndDrain() {
            std::lock_guard lock(state.Lock_);
            for (auto& action : state.arrivedDuringDrain) state.ActionsQueue_.push_back(std::move(action));
            state.arrivedDuringDrain.clear();
            state.draining = false;
        }
    } endDrain{state};

    for (;;) {
        Action action;
        {
            std::lock_guard lock(state.Lock_);
            if (state.ActionsQueue_.empty()) break;
            // Taken out before it runs, so an action that raises is not repeated. The lock ends
            // with this block because the action may call EnqueueStatic, which takes the same
            // non-recursive mutex.
            action = std::move(state.ActionsQueue_.front());
            state.ActionsQueue_.pop_front();
        }
        action();
    }
}

}  // namespace core
