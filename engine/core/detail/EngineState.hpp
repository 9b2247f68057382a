#pragma once

// Internal to engine_core: the shared state of the frame loop, scenes, objects and routines.

#include <array>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

// Gives the engine's internals access to the value types' private parts.
struct SceneAccess {
    static Scene Make(int handle) { return Scene(handle); }
    static void Complete(AsyncOperation& operation) { operation.done_ = true; }
};

namespace detail {

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
};

struct RoutineTask {
    Component* host = nullptr;
    Routine::Handle top;              // owned; nested routines are owned by their callers' frames
    std::coroutine_handle<> current;  // the innermost routine, the one to resume
    Wait wait;
    int waitFrame = 0;
    bool waitDuringEndOfFrame = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    ~RoutineTask() {
        if (top) top.destroy();
    }
};

struct HookEntry {
    std::uint64_t id = 0;
    std::function<void()> hook;
    bool removed = false;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
    int requestFrame = 0;
};

struct SceneRegistration {
    std::string name;
    SceneManager::Builder builder;
};

inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::EndOfFrame) + 1;

struct State {
    State();
    ~State();

    // Scenes.
    std::vector<SceneRegistration> registrations;
    std::vector<std::unique_ptr<SceneData>> scenes;  // the active scene, then the kept one if any
    SceneData* active = nullptr;
    SceneData* kept = nullptr;
    int nextSceneHandle = 1;
    std::vector<PendingLoad> loads;

    // Roots made while a scene or template builder runs wait here, asleep, until the build ends.
    std::vector<std::unique_ptr<GameObject>> staging;
    std::vector<std::vector<GameObject*>> stagedRoots;  // one list per nested build

    // Components in creation order (null slots for destroyed ones until compaction).
    std::vector<Component*> components;
    std::size_t componentHoles = 0;
    std::vector<Component*> pendingStart;
    std::vector<Ref<GameObject>> pendingObjectDestroys;
    std::vector<Ref<Component>> pendingComponentDestroys;
    // Destroyed objects wait here until the end of the frame, so code still running on them is safe.
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;

    // Routines.
    std::vector<std::shared_ptr<RoutineTask>> tasks;
    int routinePassDepth = 0;

    // Phase hooks; deques keep entries in place while hooks add others.
    std::array<std::deque<HookEntry>, kPhaseCount> hooks;
    std::array<int, kPhaseCount> hookDepth{};
    std::uint64_t nextHookId = 1;

    // Time.
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();

    bool inFrame = false;
    bool inEndOfFrame = false;
    int running = 0;

    bool firstSceneLoaded = false;
    std::vector<std::function<void()>> firstSceneCallbacks;

    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;

    SceneData& NewScene(std::string name, int buildIndex);
    SceneData& Kept();
    SceneData* FindScene(int handle) const;
};

State& TheState();

// Runs a callback, logging what it raises so the frame goes on.
void Guarded(const std::function<void()>& fn);
// Logs the error being handled with a trace of the frame step that raised it: the component's
// type and the step ("game.ScorePanel.Update ()"), then the frame ("engine.Engine.Frame ()").
void LogCurrentException(std::string_view context, const Component* component = nullptr);
std::string FrameTrace(std::string_view step, const Component* component);

// Object lifecycle, in GameObject.cpp.
struct Lifecycle {
    static void Refresh(Component* component);
    static void UpdateActive(GameObject* object);
    static void StartPass();
    static void UpdatePass();
    static void LateUpdatePass();
    static void DestroyObjectNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    static void ProcessPendingDestroys();
    static void PlaceAsRoot(GameObject* object, SceneData& scene);
    static void BeginStaging();
    // The roots staged by the build that ends (all remaining ones when it is the outermost).
    static std::vector<GameObject*> EndStaging();
    static void Stage(std::unique_ptr<GameObject> root);
    // Moves a staged root under `parent`, or into the active (or kept) scene, waking it.
    static void Unstage(GameObject* root, GameObject* parent);
    static void NotifyParentChanged(GameObject* object);
    static void NotifyChildrenChanged(GameObject* object);
    static bool IsStaged(const GameObject* object);
    static std::unique_ptr<GameObject> Detach(GameObject* object);
    static void RetireComponent(Component* component);
    static void Register(Component* component);
    static void Unregister(Component* component);
    static void RemovePendingStart(Component* component);
    static void RequestDestroy(GameObject* object);
    static void RequestDestroy(Component* component);
    static void Keep(GameObject* object);
    static SceneData* RootScene(const GameObject* object);
    static void ReleaseDead();
    static void CompactComponents();
    static void DestroyEverything();
    // Destroys the scene's objects; anything OnDestroy handlers keep making is staged instead, so
    // it lands in the next scene.
    static void UnloadScene(SceneData& scene);
};

// Routines, in Routine.cpp.
struct RoutineAccess {
    static int& Count(Component& host) { return host.routines_; }
    static RoutineHandle MakeHandle(const std::shared_ptr<RoutineTask>& task) { return RoutineHandle(task); }
    static std::shared_ptr<RoutineTask> Task(const RoutineHandle& handle) { return handle.task_.lock(); }
};
RoutineHandle StartRoutineOn(Component& host, Routine routine);
void StopRoutineOn(Component& host, const RoutineHandle& handle);
void RunRoutines(bool endOfFrame);
void StopRoutinesOf(Component* host);
void CompactRoutines();
void ClearRoutines();

// Scene loads, in SceneManager.cpp.
void ProcessSceneLoads();

// Input, in Input.cpp.
void ApplyQueuedInput();
void ResetInput();

}  // namespace detail
}  // namespace engine
