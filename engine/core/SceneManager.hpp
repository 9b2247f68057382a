#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// A scene load requested with LoadSceneAsync.
class AsyncOperation {
public:
    bool isDone() const noexcept { return done_; }
    // 0 until the load runs, 1 after.
    float progress() const noexcept { return done_ ? 1.0f : 0.0f; }

    // Raised once, right after the scene has loaded (after `SceneManager::sceneLoaded`).
    base::Event<AsyncOperation&> completed;

private:
    friend struct SceneAccess;
    bool done_ = false;
};

// Scenes are built by registered builder functions. Loading one (always whole-scene, replacing
// the current one) happens at the end of a frame: at the end of the current frame when asked
// during a frame, else at the end of the next frame to run. The load destroys the previous scene's
// objects (OnDisable, OnDestroy) except the kept ones, runs the builder (the new objects wake
// once the builder returns), raises `sceneLoaded`, and, after the first load, runs the engine's
// first-scene callbacks. Start runs for the new objects in the next frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Names are unique (an argument error otherwise); the build index is the registration order.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static int sceneCountInBuildSettings();

    // An unregistered name is an argument error ("scene not found: {name}"), raised at the call.
    static void LoadScene(std::string_view name);
    // Like LoadScene, but completes after at least one whole frame has run.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene GetActiveScene();
    // The loaded scene plus the kept-objects scene once something was kept.
    static int sceneCount();

    // (scene, mode) right after a scene has been built. Cleared by Engine::Reset.
    static inline base::Event<Scene, LoadSceneMode> sceneLoaded;
};

}  // namespace engine
