/*
 * Switches scenes and tracks which one is current, which came before and whether a load is under
 * way. A request for a registered scene first goes through `PrepareSwitch`, which stores the
 * completion action and unloads the old windows, and then reaches the engine. The engine's loaded
 * event ends the switch in `OnEngineSceneLoaded`, for direct and asynchronous loads alike. All
 * state is static, so there is one switch at a time for the whole process.
 */
#include "game/Scenes/SceneHelper.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/SceneManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace game {

void SceneHelper::LoadScene(ProjectScenes scene, std::function<void()> completed) {
    // An unknown scene is the engine's argument error, raised before anything is let go.
    if (engine::SceneManager::IsRegistered(ToString(scene))) PrepareSwitch(std::move(completed));
    engine::SceneManager::LoadScene(ToString(scene));
}

void SceneHelper::LoadSceneAsync(ProjectScenes scene, std::function<void()> completed) {
    if (engine::SceneManager::IsRegistered(ToString(scene))) PrepareSwitch(std::move(completed));
    (void)engine::SceneManager::LoadSceneAsync(ToString(scene));
}

// Subscribes once, however many loads follow; a second handler would run the completion step twice
// per load. The current scene is taken from the engine so that the first switch records the right
// previous one: started in Menu, a load of Game gives Menu as previous, not Bootstrap.
void SceneHelper::Init() {
    if (_IsInitialized) return;
    engine::SceneManager::sceneLoaded.Add(
        [](engine::Scene scene, engine::LoadSceneMode) { OnEngineSceneLoaded(scene.name()); });
    _CurrentScene = ProjectScenesFromName(engine::SceneManager::GetActiveScene().name());
    _IsInitialized = true;
}

void SceneHelper::PrepareSwitch(std::function<void()> completed) {
    // Must come before the engine's load, or the loaded event could fire with no handler
    // connected.
    Init();
    _OnSceneLoadComplete = std::move(completed);
    // The going scene's windows let go of their controllers while their objects still live.
    std::shared_ptr<ui::WindowsManager> windows;
    if (core::ProjectContext::IsProjectContext() && core::ProjectContext::TryGetInstance(windows) && windows)
        windows->Unload();
    _IsSceneLoading = true;
}

void SceneHelper::OnEngineSceneLoaded(std::string_view name) {
    _IsSceneLoading = false;
    _PreviousScene = _CurrentScene;
    _CurrentScene = ProjectScenesFromName(name);
    // The stored action is emptied before it runs, so an action that requests another load can
    // store a new completion without losing it.
    if (auto completed = std::exchange(_OnSceneLoadComplete, {})) completed();
    OnSceneLoadedEvent.Raise(_CurrentScene);
}

void SceneHelper::ResetForTests() {
    _CurrentScene = ProjectScenes::Bootstrap;
    _PreviousScene = ProjectScenes::Bootstrap;
    _OnSceneLoadComplete = nullptr;
    _IsSceneLoading = false;
    _IsInitialized = false;
    OnSceneLoadedEvent.Clear();
}

}  // namespace game
