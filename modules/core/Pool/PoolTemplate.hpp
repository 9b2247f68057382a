#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"

namespace core::detail {

// The engine's templates are named builders, so a pool's template is a template name; an
// instance is the built root's T component.
inline void CheckPoolTemplate(const std::string& objectTemplate) {
    if (objectTemplate.empty()) throw base::ArgumentNullException("objectTemplate");
    if (!engine::Resources::HasTemplate(objectTemplate))
        throw base::ArgumentException("template not found: " + objectTemplate, "objectTemplate");
}

template <class T>
T* InstantiateFromTemplate(const std::string& objectTemplate, engine::Transform* parent) {
    engine::GameObject* root = engine::Resources::Instantiate(objectTemplate, parent ? parent->gameObject() : nullptr);
    T* instance = root->GetComponent<T>();
    if (!instance) {
        engine::DestroyImmediate(root);
        throw base::InvalidOperationException("template " + objectTemplate + " has no component of the pooled type");
    }
    return instance;
}

// Every T under the parent, inactive ones included, in hierarchy order, without the parent's own.
template <class T>
std::vector<T*> PooledChildren(engine::Transform* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (T* component : parent->gameObject()->template GetComponentsInChildren<T>(true))
        if (component->gameObject() != parent->gameObject()) found.push_back(component);
    return found;
}

// A returned instance's routines stop with it: they would otherwise resume on an idle object.
inline void StopFirstBehaviourRoutines(engine::GameObject* object) {
    for (const auto& component : object->components()) {
        if (dynamic_cast<engine::Transform*>(component.get())) continue;
        component->StopAllRoutines();
        return;
    }
}

}  // namespace core::detail
