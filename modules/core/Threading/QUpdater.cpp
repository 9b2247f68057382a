/*
 * Additions take effect immediately, while removals wait in a queue that the next update empties
 * before it calls the objects.
 */
#include "modules/core/Threading/QUpdater.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace core {

IQUpdate::~IQUpdate() {
    // Uses the existing updater only; Instance() could create one just to forget this object.
    if (QUpdater* updater = QUpdater::Instance_.Get()) updater->Forget(this);
}

QUpdater* QUpdater::Instance() {
    if (!Instance_) {
        if (!engine::Engine::IsRunning()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create("QUpdater");
        Instance_ = object->AddComponent<QUpdater>();
        engine::DontDestroyOnLoad(object);
    }
    return Instance_.Get();
}

void QUpdater::Add(IQUpdate* obj) {
    if (obj) _updates.push_back(obj);
}

void QUpdater::Remove(IQUpdate* obj) {
    if (obj) _toRemove.push_back(obj);
}

void QUpdater::Forget(const IQUpdate* obj) noexcept {
    std::replace(_updates.begin(), _updates.end(), const_cast<IQUpdate*>(obj), static_cast<IQUpdate*>(nullptr));
    // Otherwise a stale removal could hit a new object registered at the same address.
    std::erase(_toRemove, obj);
}

void QUpdater::Update() {
    // Blanked entries are erased here, before the indexed pass begins, so no index can shift under
    // it.
    std::erase(_updates, nullptr);
    while (!_toRemove.empty()) {
        IQUpdate* obj = _toRemove.front();
        _toRemove.pop_front();
        // One request takes out one registration: [A, B, A] with A removed once becomes [B, A]. A
        // request for an unregistered object has no effect.
        if (auto it = std::find(_updates.begin(), _updates.end(), obj); it != _updates.end()) _updates.erase(it);
    }
    // By index, over the current length: objects added during the pass run in this pass too.
    for (std::size_t i = 0; i < _updates.size(); ++i)
        if (IQUpdate* obj = _updates[i]) obj->QUpdate();
}

}  // namespace core
