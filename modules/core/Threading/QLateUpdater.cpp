/*
 * Runs late updates over a copy of the list, while removals, including those made by a dying
 * object's destructor, act on the live list at once.
 */
#include "modules/core/Threading/QLateUpdater.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace core {

IQLateUpdate::~IQLateUpdate() {
    // Reads the reference directly, since Instance() could create an updater during destruction.
    if (QLateUpdater* updater = QLateUpdater::Instance_.Get()) updater->Remove(this);
}

QLateUpdater* QLateUpdater::Instance() {
    if (!Instance_) {
        if (!engine::Engine::IsRunning()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create("QLateUpdater");
        Instance_ = object->AddComponent<QLateUpdater>();
        engine::DontDestroyOnLoad(object);
    }
    return Instance_.Get();
}

void QLateUpdater::Remove(IQLateUpdate* obj) { std::erase(_lateUpdates, obj); }

void QLateUpdater::LateUpdate() {
    // Over the entries present when the pass starts; a removed one is skipped.
    const std::vector<IQLateUpdate*> pass = _lateUpdates;
    // The copy may hold pointers to objects destroyed earlier in the pass; the lookup compares
    // addresses only, so those are never dereferenced.
    for (IQLateUpdate* obj : pass)
        if (std::find(_lateUpdates.begin(), _lateUpdates.end(), obj) != _lateUpdates.end()) obj->QLateUpdate();
}

}  // namespace core
