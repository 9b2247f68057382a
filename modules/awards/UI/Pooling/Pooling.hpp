#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "modules/awards/UI/Pooling/IPooling.hpp"

namespace awards {

// A pool of scene components made from one template. The engine's templates are named builders,
// so the reference object is a template name and an instance is the built root's T. The pool is
// the list of every object it made, in creation order; the first free one is handed out next.
// Objects destroyed elsewhere are skipped. Main thread only.
template <class T>
    requires std::derived_from<T, engine::Component> && std::derived_from<T, IPooling>
class Pooling {
public:
    // Create another object when none is free.
    bool CreateMoreIfNeeded = true;
    // Raised for each object the pool creates.
    base::Event<T*> OnObjectCreationCallBack;

    Pooling& Initialize(std::string refObject, engine::Transform* parent) {
        return Initialize(0, std::move(refObject), parent, false);
    }
    Pooling& Initialize(int amount, std::string refObject, engine::Transform* parent, bool startState) {
        return Initialize(amount, std::move(refObject), parent, engine::Vector3{}, startState);
    }
    // An unknown template is an argument error, raised before anything is forgotten.
    Pooling& Initialize(int amount, std::string refObject, engine::Transform* parent, engine::Vector3 worldPos,
                        bool startState) {
        if (refObject.empty()) throw base::ArgumentNullException("refObject");
        if (!engine::Resources::HasTemplate(refObject))
            throw base::ArgumentException("template not found: " + refObject, "refObject");
        _mParent = parent;
        _referenceObject = std::move(refObject);
        _mStartPos = worldPos;
        objects_.clear();
        for (int i = 0; i < amount; ++i) {
            T* created = Create(nullptr, std::nullopt);
            objects_.emplace_back(created);
            if (startState) created->OnCollect();
            else created->OnRelease();
        }
        return *this;
    }

    // The first free object, or a new one when none is free and more may be made; null otherwise.
    // It goes under `parent` (or the pool's parent) at `position` (or the start position), local
    // or in the world.
    T* Collect(engine::Transform* parent = nullptr, std::optional<engine::Vector3> position = std::nullopt,
               bool localPosition = false) {
        T* found = nullptr;
        for (const engine::Ref<T>& object : objects_)
            if (T* live = object.Get(); live && !live->isUsing()) {
                found = live;
                break;
            }
        if (!found && CreateMoreIfNeeded && !_referenceObject.empty()) {
            found = Create(parent, position);
            objects_.emplace_back(found);
        }
        if (!found) return nullptr;
        engine::Transform* target = parent ? parent : _mParent.Get();
        found->gameObject()->SetParent(target ? target->gameObject() : nullptr);
        const engine::Vector3 at = position.value_or(_mStartPos);
        if (localPosition) found->transform()->SetLocalPosition(at);
        else found->transform()->SetPosition(at);
        found->OnCollect();
        return found;
    }

    void Release(T* obj) {
        if (obj) obj->OnRelease();
    }

    std::vector<T*> GetAllWithState(bool active) const {
        std::vector<T*> result;
        for (const engine::Ref<T>& object : objects_)
            if (T* live = object.Get(); live && live->isUsing() == active) result.push_back(live);
        return result;
    }

    // Every object made, in creation order (destroyed ones read empty).
    const std::vector<engine::Ref<T>>& Objects() const noexcept { return objects_; }
    const std::string& ReferenceObject() const noexcept { return _referenceObject; }

private:
    T* Create(engine::Transform* parent, std::optional<engine::Vector3> position) {
        engine::Transform* target = parent ? parent : _mParent.Get();
        engine::GameObject* root =
            engine::Resources::Instantiate(_referenceObject, target ? target->gameObject() : nullptr);
        T* instance = root->GetComponent<T>();
        if (!instance) {
            engine::DestroyImmediate(root);
            throw base::InvalidOperationException("template " + _referenceObject +
                                                  " has no component of the pooled type");
        }
        const engine::Vector3 at = position.value_or(_mStartPos);
        instance->transform()->SetPosition(at);
        instance->transform()->SetLocalPosition(at);
        OnObjectCreationCallBack(instance);
        return instance;
    }

    engine::Ref<engine::Transform> _mParent;
    engine::Vector3 _mStartPos{};
    std::string _referenceObject;
    std::vector<engine::Ref<T>> objects_;
};

}  // namespace awards
