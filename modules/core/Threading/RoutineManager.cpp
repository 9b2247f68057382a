/*
 * Keeps one engine component alive on its own scene object and passes routine calls to it.
 */
#include "modules/core/Threading/RoutineManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace core {

RoutineManager* RoutineManager::Instance() {
    if (!Instance_) {
        if (!engine::Engine::IsRunning()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create("RoutineManager");
        Instance_ = object->AddComponent<RoutineManager>();
        // Without this, a scene change would destroy the object and end the routines running on
        // it.
        engine::DontDestroyOnLoad(object);
    }
    return Instance_.Get();
}

engine::RoutineHandle RoutineManager::StartCor(engine::Routine routine) { return StartRoutine(std::move(routine)); }

void RoutineManager::StopCor(const engine::RoutineHandle& handle) { StopRoutine(handle); }

}  // namespace core
