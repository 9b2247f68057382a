#pragma once

#include <functional>

#include "base/Event.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "game/Scenes/ProjectScenes.hpp"

namespace game {

// Loads the app's scenes by name through the engine's scene manager. Before a load it unloads the
// window manager of the scene that is about to go, and it keeps one completion action: a second
// request before the first has loaded replaces it, so only the latest runs. Main thread only.
class SceneHelper {
public:
    SceneHelper() = delete;

    static void LoadScene(ProjectScenes scene, std::function<void()> completed = {});
    static void LoadSceneAsync(ProjectScenes scene, std::function<void()> completed = {});

    static ProjectScenes CurrentScene() { return _CurrentScene; }
    static ProjectScenes PreviousScene() { return _PreviousScene; }
    static bool IsSceneLoading() { return _IsSceneLoading; }

    // Raised after the pending action ran, with the scene now loaded.
    static inline base::Event<ProjectScenes> OnSceneLoadedEvent;

    // For tests and a second start in one process: forgets the state and the engine subscription
    // (the engine's own reset drops its handlers). Reset the engine first.
    static void ResetForTests();

private:
    static void Init();
    static void PrepareSwitch(std::function<void()> completed);
    static void OnEngineSceneLoaded(std::string_view name);

    static inline ProjectScenes _CurrentScene = ProjectScenes::Bootstrap;
    static inline ProjectScenes _PreviousScene = ProjectScenes::Bootstrap;
    static inline std::function<void()> _OnSceneLoadComplete;
    static inline bool _IsSceneLoading = false;
    static inline bool _IsInitialized = false;
};

// The game modes' and windows' way to the scene loader.
class SceneHelperLoader final : public ISceneLoader {
public:
    void LoadScene(ProjectScenes scene) override { SceneHelper::LoadScene(scene); }
    void LoadSceneAsync(ProjectScenes scene) override { SceneHelper::LoadSceneAsync(scene); }
};

}  // namespace game
