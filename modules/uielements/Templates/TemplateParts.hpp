#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

// Small pieces shared by the element templates' builder functions.
namespace uielements::template_parts {

// The object's rect transform, added when it has none yet.
inline engine::RectTransform* Rect(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect : object->AddComponent<engine::RectTransform>();
}

// A UI child: a new object with a rect transform under `parent` (a root when null).
inline engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

}  // namespace uielements::template_parts
