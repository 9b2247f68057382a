/*
 * Runs one frame of the engine as a fixed sequence: time, input, component passes, routines and
 * hooks, then deferred destroys, scene loads and the freeing of memory. The functions work on one
 * shared State reached through TheState, which the hook, time and reset calls also read and write.
 * Exceptions from hooks and guarded callbacks go to LogCurrentException, so one failure does not
 * stop the rest of the frame. Frame and Reset both throw when a frame is already running, since a
 * nested call would change lists that the outer frame is still walking.
 */
#include "engine/core/Engine.hpp"

#include "engine/core/Application.hpp"

#include <cctype>
#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/detail/EngineState.hpp"

namespace engine {
namespace detail {

State::State() { active = &NewScene("", -1); }

State::~State() = default;

// The returned reference stays valid while the list grows, because each SceneData has its own heap
// allocation. Handles only count up, so the handle of a scene that is gone does not match a newer
// one.
SceneData& State::NewScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    SceneData& added = *scene;
    scenes.push_back(std::move(scene));
    return added;
}

// Created on first use and cached as a raw pointer into the scene list, so whoever clears that
// list must null the pointer too, as Reset does.
SceneData& State::Kept() {
    if (!kept) kept = &NewScene("DontDestroyOnLoad", -1);
    return *kept;
}

SceneData* State::FindScene(int handle) const {
    for (const auto& scene : scenes)
        if (scene->handle == handle) return scene.get();
    return nullptr;
}

State& TheState() {
    static State state;
    return state;
}

// Builds a two-line stack trace for the log. With no component, "phase hook" gives
// "engine.Engine.PhaseHook ()" followed by "engine.Engine.Frame ()"; with one, its type name
// replaces "engine.Engine" in the first line.
std::string FrameTrace(std::string_view step, const Component* component) {
    // A frame's method is one word: "phase hook" becomes "PhaseHook".
    std::string method;
    bool upper = true;
    for (char c : step) {
        if (c == ' ' || c == '.' || c == '\t') {
            upper = true;
            continue;
        }
        method += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    std::string trace = component ? Debug::TypeNameOf(typeid(*component)) : std::string("engine.Engine");
    trace += '.';
    trace += method;
    trace += " ()\nengine.Engine.Frame ()";
    return trace;
}

// Rethrows the exception in flight to learn its type, so it may only be called from inside a catch
// block; with nothing in flight the bare throw would end the program.
void LogCurrentException(std::string_view context, const Component* component) {
    try {
        throw;
    } catch (const std::exception& error) { Debug::LogException(error, FrameTrace(context, component)); } catch (...) {
        Debug::LogError(std::string(context) + ": unknown error");
    }
}

void Guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) { LogCurrentException("engine callback"); }
}

namespace {

void RunHooks(Phase phase) {
    State& state = TheState();
    const auto index = static_cast<std::size_t>(phase);
    auto& list = state.hooks[index];
    // A depth above zero makes RemovePhaseHook mark entries instead of erasing them, which keeps
    // the indexes of the loop below valid.
    ++state.hookDepth[index];
    // Hooks added while this runs wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        HookEntry& entry = list[i];
        if (entry.removed) continue;
        try {
            entry.hook();
        } catch (...) { LogCurrentException("phase hook"); }
    }
    // Marked entries are swept out only when the outermost run of this phase ends.
    if (--state.hookDepth[index] == 0) std::erase_if(list, [](const HookEntry& e) { return e.removed; });
}

void AdvanceTime(float unscaledDelta) {
    State& state = TheState();
    // A bad delta must not reach the sums below: one NaN would stay in the total time for good.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    ++state.frameCount;
    state.unscaledDeltaTime = unscaledDelta;
    // A delta of 0.02 at a time scale of 0.5 adds 0.01 to the scaled time and 0.02 to the unscaled
    // time.
    state.deltaTime = unscaledDelta * state.timeScale;
    state.unscaledTime += static_cast<double>(unscaledDelta);
    state.time += static_cast<double>(state.deltaTime);
}

}  // namespace
}  // namespace detail

void Engine::Frame(float unscaledDelta) {
    using namespace detail;
    State& state = TheState();
    if (state.inFrame) throw base::InvalidOperationException("a frame is already running");
    state.inFrame = true;
    // Clears both flags however Frame is left; if an exception skipped this, each later Frame and
    // Reset would be refused.
    struct FrameGuard {
        State& state;
        ~FrameGuard() {
            state.inFrame = false;
            state.inEndOfFrame = false;
        }
    } guard{state};

    AdvanceTime(unscaledDelta);
    Debug::RaiseThreadedMessages();

    ApplyQueuedInput();
    RunHooks(Phase::Input);

    Lifecycle::StartPass();
    Lifecycle::UpdatePass();
    RunHooks(Phase::Update);

    RunRoutines(false);
    RunHooks(Phase::Tweens);

    Lifecycle::LateUpdatePass();
    RunHooks(Phase::LateUpdate);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Draw);

    state.inEndOfFrame = true;
    RunRoutines(true);
    RunHooks(Phase::EndOfFrame);
    // Destroys come before scene loads, so objects already doomed are gone by the time the loads
    // are processed.
    Lifecycle::ProcessPendingDestroys();
    ProcessSceneLoads();
    state.inEndOfFrame = false;

    // Freeing and compacting wait until the passes are over: callbacks may still be on the stack
    // of a destroyed object before this, and compacting shifts the positions the passes index by.
    Lifecycle::ReleaseDead();
    Lifecycle::CompactComponents();
    CompactRoutines();
}

bool Engine::IsInFrame() { return detail::TheState().inFrame; }

HookToken Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    auto& state = detail::TheState();
    const auto index = static_cast<std::size_t>(phase);
    // An empty function or an out-of-range phase yields a token with id 0, which tests as false.
    if (!hook || index >= detail::kPhaseCount) return {};
    const HookToken token{state.nextHookId++};
    state.hooks[index].push_back({token.id, std::move(hook), false});
    return token;
}

bool Engine::RemovePhaseHook(HookToken token) {
    auto& state = detail::TheState();
    if (!token) return false;
    // The token holds only an id, so the lists of all phases are searched. An entry already marked
    // as removed counts as gone, and a second call returns false.
    for (std::size_t index = 0; index < detail::kPhaseCount; ++index) {
        auto& list = state.hooks[index];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != token.id || it->removed) continue;
            // A running hook may be removing itself: only drop it once its phase is over.
            if (state.hookDepth[index] > 0) it->removed = true;
            else list.erase(it);
            return true;
        }
    }
    return false;
}

bool Engine::IsRunning() { return detail::TheState().running > 0; }

// Counts rather than stores a flag: true, true, false leaves 1, which is still running. A false
// without a matching true is ignored.
void Engine::SetRunning(bool running) {
    auto& state = detail::TheState();
    if (running) ++state.running;
    else if (state.running > 0) --state.running;
}

void Engine::AfterFirstSceneLoad(std::function<void()> callback) {
    if (!callback) return;
    auto& state = detail::TheState();
    if (state.firstSceneLoaded) detail::Guarded(callback);
    else state.firstSceneCallbacks.push_back(std::move(callback));
}

bool Engine::IsFirstSceneLoaded() { return detail::TheState().firstSceneLoaded; }

void Engine::Reset() {
    using namespace detail;
    State& state = TheState();
    if (state.inFrame) throw base::InvalidOperationException("the engine cannot be reset during a frame");

    // Releasing the dead runs destructors, and what they free can make objects of its own; those
    // must go the same way, or freeing their scene later would leave their components listed.
    for (int round = 0; round < 16; ++round) {
        Lifecycle::DestroyEverything();
        ClearRoutines();
        state.pendingObjectDestroys.clear();
        state.pendingComponentDestroys.clear();
        // These are raw component pointers, so they are dropped before ReleaseDead frees what they
        // point to.
        state.pendingStart.clear();
        Lifecycle::ReleaseDead();
        bool left = !state.staging.empty();
        for (const auto& scene : state.scenes) left = left || !scene->roots.empty();
        if (!left) break;
    }
    Lifecycle::CompactComponents();

    state.registrations.clear();
    state.loads.clear();
    state.scenes.clear();
    state.kept = nullptr;
    // The active pointer must refer to a live scene, since Create places new roots there, so a
    // fresh unnamed scene replaces the one just cleared.
    state.active = &state.NewScene("", -1);
    SceneManager::sceneLoaded.Clear();
    state.templates.clear();

    for (auto& list : state.hooks) list.clear();
    state.hookDepth.fill(0);

    state.time = state.unscaledTime = 0;
    state.deltaTime = state.unscaledDeltaTime = 0;
    state.timeScale = 1;
    state.frameCount = 0;
    state.startedAt = std::chrono::steady_clock::now();

    state.firstSceneLoaded = false;
    state.firstSceneCallbacks.clear();
    ResetInput();
    Application::SetTargetFrameRate(-1);
}

// ---- Time --------------------------------------------------------------------------------------

float Time::deltaTime() { return detail::TheState().deltaTime; }
float Time::unscaledDeltaTime() { return detail::TheState().unscaledDeltaTime; }
// The total is kept as a double and narrowed here; near 100000 a float moves in steps of about
// 0.008, so long runs need timeAsDouble.
float Time::time() { return static_cast<float>(detail::TheState().time); }
float Time::unscaledTime() { return static_cast<float>(detail::TheState().unscaledTime); }
double Time::timeAsDouble() { return detail::TheState().time; }
double Time::unscaledTimeAsDouble() { return detail::TheState().unscaledTime; }
float Time::timeScale() { return detail::TheState().timeScale; }

// NaN needs its own test because std::clamp would pass it through. The new scale applies from the
// next AdvanceTime; at 0 the scaled time stands still while the unscaled time goes on.
void Time::SetTimeScale(float scale) {
    if (std::isnan(scale)) scale = 0;
    detail::TheState().timeScale = std::clamp(scale, 0.0f, 100.0f);
}

int Time::frameCount() { return detail::TheState().frameCount; }

// Reads the clock on each call, so unlike time() it advances within a frame. Reset restarts it
// from zero.
float Time::realtimeSinceStartup() {
    const auto elapsed = std::chrono::steady_clock::now() - detail::TheState().startedAt;
    return std::chrono::duration<float>(elapsed).count();
}

}  // namespace engine
