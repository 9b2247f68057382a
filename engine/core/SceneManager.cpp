/*
 * Queues scene loads by registered name and carries them out when ProcessSceneLoads runs.
 * LoadScene and LoadSceneAsync check the name and append to one shared queue; PerformLoad then
 * swaps the active scene, runs the builder and raises the events. Registrations, queue and scenes
 * sit in the shared State, while a Scene holds just a handle that is looked up again on each
 * query, which is why an old Scene value can be kept.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/core/detail/EngineState.hpp"

namespace engine {
namespace detail {
namespace {

const SceneRegistration* FindRegistration(std::string_view name) {
    // The returned pointer points into the registrations vector, so it must not be kept across a
    // Register call.
    for (const auto& registration : TheState().registrations)
        if (registration.name == name) return &registration;
    return nullptr;
}

int BuildIndexOf(std::string_view name) {
    const auto& list = TheState().registrations;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Throws before anything is queued, so a bad name leaves the queue as it was. The frame number
// stamped here decides when an asynchronous load may run.
void Enqueue(std::string_view name, std::shared_ptr<AsyncOperation> operation) {
    if (!FindRegistration(name)) throw base::ArgumentException("scene not found: " + std::string(name), "name");
    State& state = TheState();
    state.loads.push_back({std::string(name), std::move(operation), state.frameCount});
}

void PerformLoad(const PendingLoad& load) {
    State& state = TheState();
    const SceneRegistration* registration = FindRegistration(load.name);
    if (!registration) return;  // forgotten by a reset since the request
    // Copied because handlers and the builder itself may register scenes, and a growing vector
    // would leave the registration pointer dangling.
    SceneManager::Builder builder = registration->builder;

    SceneData* previous = state.active;
    Lifecycle::UnloadScene(*previous);
    SceneData& scene = state.NewScene(load.name, BuildIndexOf(load.name));
    state.active = &scene;
    // The old scene is freed only after active points at the new one, so active never refers to a
    // freed scene.
    std::erase_if(state.scenes, [&](const auto& s) { return s.get() == previous; });

    Lifecycle::BeginStaging();
    Guarded([&] {
        if (builder) builder();
    });
    // Runs even if the builder threw, so the roots it had staged by then still land in the scene.
    // With no parent given they go to the active scene, which must therefore be set already.
    for (GameObject* root : Lifecycle::EndStaging()) Lifecycle::Unstage(root, nullptr);

    const Scene loaded = SceneAccess::Make(scene.handle);
    Guarded([&] { SceneManager::sceneLoaded.Raise(loaded, LoadSceneMode::Single); });
    if (load.operation) {
        SceneAccess::Complete(*load.operation);
        Guarded([&] { load.operation->completed.Raise(*load.operation); });
    }
    if (!state.firstSceneLoaded) {
        state.firstSceneLoaded = true;
        // Moved out before running, so a callback that adds to the list does not disturb this
        // loop.
        auto callbacks = std::move(state.firstSceneCallbacks);
        state.firstSceneCallbacks.clear();
        for (auto& callback : callbacks) Guarded(callback);
    }
}

}  // namespace

void ProcessSceneLoads() {
    State& state = TheState();
    if (state.loads.empty()) return;
    // Loads asked for while these run wait for the next frame; so does everything behind an
    // asynchronous load that has not yet seen a whole frame, to keep the order of the requests.
    std::vector<PendingLoad> batch = std::move(state.loads);
    state.loads.clear();
    std::size_t i = 0;
    for (; i < batch.size(); ++i) {
        // A load requested in frame 5 stays queued at the end of frame 5 and runs at the end of
        // frame 6. Plain loads carry no operation and wait only when they stand behind such a
        // load.
        if (batch[i].operation && state.frameCount <= batch[i].requestFrame) break;
        PerformLoad(batch[i]);
    }
    std::vector<PendingLoad> rest(std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i)),
                                  std::make_move_iterator(batch.end()));
    // Requests made while the batch ran go behind the postponed ones, which are older.
    for (auto& later : state.loads) rest.push_back(std::move(later));
    state.loads = std::move(rest);
}

}  // namespace detail

// ---- Scene -------------------------------------------------------------------------------------

const std::string& Scene::name() const {
    // The name is returned by reference, so the fallback has to outlive the call.
    static const std::string none;
    const detail::SceneData* scene = detail::TheState().FindScene(handle_);
    return scene ? scene->name : none;
}

int Scene::buildIndex() const {
    const detail::SceneData* scene = detail::TheState().FindScene(handle_);
    return scene ? scene->buildIndex : -1;
}

bool Scene::isLoaded() const { return handle_ != 0 && detail::TheState().FindScene(handle_) != nullptr; }

// The pointers are borrowed: the scene owns its roots, and unloading it destroys them.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (const detail::SceneData* scene = detail::TheState().FindScene(handle_))
        for (const auto& root : scene->roots) roots.push_back(root.get());
    return roots;
}

std::size_t Scene::rootCount() const {
    const detail::SceneData* scene = detail::TheState().FindScene(handle_);
    return scene ? scene->roots.size() : 0;
}

// ---- SceneManager ------------------------------------------------------------------------------

void SceneManager::Register(std::string name, Builder builder) {
    if (detail::FindRegistration(name)) throw base::ArgumentException("scene already registered: " + name, "name");
    detail::TheState().registrations.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return detail::FindRegistration(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(detail::TheState().registrations.size()); }

// The null operation marks a plain load, which has no whole frame to wait for.
void SceneManager::LoadScene(std::string_view name) { detail::Enqueue(name, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    detail::Enqueue(name, operation);
    return operation;
}

Scene SceneManager::GetActiveScene() { return SceneAccess::Make(detail::TheState().active->handle); }

int SceneManager::sceneCount() { return static_cast<int>(detail::TheState().scenes.size()); }

}  // namespace engine
