#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"

namespace uielements {

// A template of a component: the name of a registered builder whose root carries T.
template <class T>
struct ElementTemplate {
    std::string Name;

    explicit operator bool() const noexcept { return !Name.empty(); }

    // A new copy under `parent`, or null when the template is missing or lacks T (the copy is
    // then destroyed again).
    T* Instantiate(engine::GameObject* parent) const {
        if (Name.empty() || !engine::Resources::HasTemplate(Name)) return nullptr;
        engine::GameObject* object = engine::Resources::Instantiate(Name, parent);
        if (!object) return nullptr;
        if (T* component = object->GetComponent<T>()) return component;
        engine::DestroyImmediate(object);
        return nullptr;
    }
};

}  // namespace uielements
