#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/core/Pool/PoolTemplate.hpp"

namespace core {

// A pool that also tracks the instances it handed out, in hand-out order, so a list view can
// reuse them by index and give back the surplus at once. Main thread only.
template <class T>
class ComponentPoolExtended {
public:
    // With a parent and `cacheInChildren`, the T components under the parent are taken in order:
    // with `dontDisable`, active ones count as handed out and inactive ones as idle, untouched;
    // without it, all become idle and active ones are deactivated.
    ComponentPoolExtended(std::string objectTemplate, engine::Transform* parent = nullptr, bool cacheInChildren = false,
                          bool dontDisable = false)
        : objectTemplate_(std::move(objectTemplate)), parent_(parent) {
        detail::CheckPoolTemplate(objectTemplate_);
        if (!parent || !cacheInChildren) return;
        for (T* found : detail::PooledChildren<T>(parent)) {
            engine::GameObject* object = found->gameObject();
            if (dontDisable) {
                (object->activeSelf() ? active_ : pool_).emplace_back(found);
            } else {
                pool_.emplace_back(found);
                if (object->activeSelf()) object->SetActive(false);
            }
        }
    }

    // The handed-out instance at `index` as it is; past the end, a new one without a name.
    T* GetObject(bool isActive, std::size_t index) {
        if (index < active_.size())
            if (T* existing = active_[index].Get()) return existing;
        return Create({}, isActive);
    }
    // The last idle instance (it keeps its name), else a new one under the pool's parent, named
    // when `name` is not empty.
    T* GetObject(std::string_view name, bool isActivate) { return Create(name, isActivate); }
    T* GetObject(const char* name, bool isActivate) { return Create(name ? name : "", isActivate); }
    T* GetObject(bool isActivate = true) { return Create({}, isActivate); }

    // Deactivates it, makes it idle (once: an instance already idle is ignored, one never
    // handed out is still taken) and drops its first entry from the handed-out list.
    void ReturnToPool(T* obj) {
        engine::Ref<T> ref(obj);
        if (!ref) return;
        if (std::ranges::find(pool_, ref) != pool_.end()) return;
        pool_.push_back(ref);
        obj->gameObject()->SetActive(false);
        if (auto it = std::ranges::find(active_, ref); it != active_.end()) active_.erase(it);
    }
    // Returns the handed-out instances from the last down to `restCount`, keeping the first ones.
    void ReturnToPool(std::size_t restCount) {
        while (active_.size() > restCount) {
            engine::Ref<T> last = active_.back();
            if (last) ReturnToPool(last.Get());
            else active_.pop_back();
        }
    }
    void ReturnToPool(std::span<T* const> objs) {
        for (T* obj : objs) ReturnToPool(obj);
    }

    const std::vector<engine::Ref<T>>& Active() const noexcept { return active_; }
    const std::string& ObjectTemplate() const noexcept { return objectTemplate_; }
    std::size_t IdleCount() const noexcept { return pool_.size(); }

private:
    T* Create(std::string_view name, bool isActivate) {
        T* instance = nullptr;
        while (!pool_.empty() && !instance) {
            instance = pool_.back().Get();
            pool_.pop_back();
        }
        if (!instance) {
            instance = detail::InstantiateFromTemplate<T>(objectTemplate_, parent_.Get());
            if (!name.empty()) instance->gameObject()->SetName(std::string(name));
        }
        if (isActivate) instance->gameObject()->SetActive(true);
        active_.emplace_back(instance);
        return instance;
    }

    std::vector<engine::Ref<T>> pool_;
    std::vector<engine::Ref<T>> active_;
    std::string objectTemplate_;
    engine::Ref<engine::Transform> parent_;
};

}  // namespace core
