#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/core/Pool/PoolTemplate.hpp"

namespace core {

// Recycles scene objects made from one template: idle instances wait deactivated on a stack
// (the last returned comes out first) and new ones are built only when none is idle. Instances
// destroyed elsewhere while idle are dropped. Main thread only.
template <class T>
class ComponentPool {
public:
    // An empty template name is a null-argument error. With a parent and `cacheInChildren`, the
    // T components already under the parent become idle instances, deactivated, coming out in
    // the order found.
    ComponentPool(std::string objectTemplate, engine::Transform* parent = nullptr, bool cacheInChildren = false)
        : objectTemplate_(std::move(objectTemplate)), parent_(parent) {
        detail::CheckPoolTemplate(objectTemplate_);
        if (!parent || !cacheInChildren) return;
        const std::vector<T*> found = detail::PooledChildren<T>(parent);
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            pool_.emplace_back(*it);
            if ((*it)->gameObject()->activeSelf()) (*it)->gameObject()->SetActive(false);
        }
    }

    // An idle instance moved under `parent` (keeping its local placement), else a new one built
    // there. A non-empty name renames it, reused or new.
    T* GetObject(engine::Transform* parent, std::string_view name, bool isActivateGO) {
        T* instance = PopIdle();
        if (instance) instance->gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
        else instance = detail::InstantiateFromTemplate<T>(objectTemplate_, parent);
        if (!name.empty()) instance->gameObject()->SetName(std::string(name));
        if (isActivateGO) instance->gameObject()->SetActive(true);
        return instance;
    }
    T* GetObject(std::string_view name, bool isActivateGO) { return GetObject(parent_.Get(), name, isActivateGO); }
    T* GetObject(bool isActivate = true) { return GetObject(parent_.Get(), {}, isActivate); }

    // Null, destroyed and already idle instances are ignored. Otherwise the instance's first
    // behaviour stops its routines and the object is deactivated.
    void ReturnToPool(T* obj) {
        engine::Ref<T> ref(obj);
        if (!ref) return;
        for (const auto& idle : pool_)
            if (idle == ref) return;
        pool_.push_back(ref);
        detail::StopFirstBehaviourRoutines(obj->gameObject());
        obj->gameObject()->SetActive(false);
    }
    void ReturnToPool(std::span<T* const> objs) {
        for (T* obj : objs) ReturnToPool(obj);
    }

    std::size_t IdleCount() const {
        std::size_t count = 0;
        for (const auto& idle : pool_) count += idle ? 1 : 0;
        return count;
    }
    const std::string& ObjectTemplate() const noexcept { return objectTemplate_; }

private:
    T* PopIdle() {
        while (!pool_.empty()) {
            engine::Ref<T> top = pool_.back();
            pool_.pop_back();
            if (top) return top.Get();
        }
        return nullptr;
    }

    std::vector<engine::Ref<T>> pool_;
    std::string objectTemplate_;
    engine::Ref<engine::Transform> parent_;
};

}  // namespace core
