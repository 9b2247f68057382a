/*
 * Binds the canvas to the main camera in `Awake` and again on each scene load, when the main
 * camera may have changed.
 */
#include "game/UI/Utils/SetupCameraToCanvas.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void SetupCameraToCanvas::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    Apply();
    sceneLoaded_ = engine::SceneManager::sceneLoaded.Connect([this](engine::Scene, engine::LoadSceneMode) { Apply(); });
}

// The handler captures `this`, so it must not outlive the component.
void SetupCameraToCanvas::OnDestroy() { sceneLoaded_.Disconnect(); }

void SetupCameraToCanvas::Apply() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::main());
}

}  // namespace game
