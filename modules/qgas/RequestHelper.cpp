/*
 * Creates the scene object that hosts the routines and keeps it alive across scene loads.
 */
#include "modules/qgas/RequestHelper.hpp"

#include "engine/core/GameObject.hpp"

namespace qgas {

engine::Ref<RequestHelper> RequestHelper::Create() {
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<RequestHelper>();
}

}  // namespace qgas
