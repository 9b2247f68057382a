#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/Utils/Pool/IPoolable.hpp"
#include "modules/core/Pool/PoolTemplate.hpp"

namespace game {

// A first-in-first-out pool of instances of one template, kept deactivated under the pool's own
// object. The template is a registered template name whose root carries a T. Main thread only.
template <class T>
class ObjectPool : public engine::Component {
public:
    // `prefilledObjects` are instances already placed under the pool by its template; they are
    // pooled first, and only the rest of `initialSize` is built when the pool wakes.
    ObjectPool(std::string objectTemplate, int initialSize, std::vector<T*> prefilledObjects = {},
               bool isObjectActivationDisabled = false)
        : _template(std::move(objectTemplate)),
          _initialSize(initialSize),
          _isObjectActivationDisabled(isObjectActivationDisabled) {
        core::detail::CheckPoolTemplate(_template);
        for (T* object : prefilledObjects) _prefilledObjects.emplace_back(object);
    }

    // The oldest idle instance, activated; a new one (as the template makes it) when none is idle.
    T* Get() {
        T* instance = nullptr;
        while (!_pool.empty() && instance == nullptr) {
            instance = _pool.front().Get();
            _pool.pop_front();
        }
        if (instance == nullptr) {
            instance = core::detail::InstantiateFromTemplate<T>(_template, transform());
        } else if (!_isObjectActivationDisabled) {
            instance->gameObject()->SetActive(true);
        }
        if (auto* poolable = dynamic_cast<IPoolable*>(instance)) poolable->OnTakenFromPool();
        return instance;
    }

    // `Get()`, moved under `parent` (keeping its local values) at local position zero.
    T* Get(engine::Transform* parent, bool asFirstSibling = false) {
        T* instance = Get();
        instance->gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
        instance->transform()->SetLocalPosition({0, 0, 0});
        if (asFirstSibling) instance->gameObject()->SetAsFirstSibling();
        return instance;
    }

    // Deactivates the instance and queues it under the pool. Null or destroyed instances are
    // ignored, and so is one that is already idle here (queuing it twice would hand it out twice).
    void Release(T* obj) {
        engine::Ref<T> ref(obj);
        if (!ref) return;
        for (const auto& idle : _pool)
            if (idle == ref) return;
        if (!_isObjectActivationDisabled) obj->gameObject()->SetActive(false);
        if (gameObject()->IsAlive() && !gameObject()->IsChildOf(obj->gameObject()))
            obj->gameObject()->SetParent(gameObject());
        _pool.push_back(ref);
        if (auto* poolable = dynamic_cast<IPoolable*>(obj)) poolable->OnReturnedToPool();
    }

    std::size_t IdleCount() const {
        std::size_t count = 0;
        for (const auto& idle : _pool) count += idle ? 1 : 0;
        return count;
    }
    const std::string& Template() const noexcept { return _template; }

protected:
    void Awake() override {
        int prefilled = 0;
        for (const auto& ref : _prefilledObjects) {
            if (T* object = ref.Get()) {
                if (!_isObjectActivationDisabled) object->gameObject()->SetActive(false);
                _pool.push_back(ref);
            }
            ++prefilled;
        }
        for (int i = prefilled; i < _initialSize; ++i) {
            T* instance = core::detail::InstantiateFromTemplate<T>(_template, transform());
            if (!_isObjectActivationDisabled) instance->gameObject()->SetActive(false);
            _pool.emplace_back(instance);
        }
    }

private:
    std::string _template;
    int _initialSize;
    std::vector<engine::Ref<T>> _prefilledObjects;
    bool _isObjectActivationDisabled;
    std::deque<engine::Ref<T>> _pool;
};

}  // namespace game
