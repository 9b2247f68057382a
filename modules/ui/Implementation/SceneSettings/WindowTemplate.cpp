/*
 * Resolves a template's name against the engine's registered builders on each use, so removing a
 * builder makes its templates absent at once.
 */
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"

namespace ui {

bool WindowTemplate::IsSet() const { return !name.empty() && type && engine::Resources::HasTemplate(name); }

engine::GameObject* WindowTemplate::Instantiate(engine::GameObject* parent) const {
    if (!IsSet()) return nullptr;
    return engine::Resources::Instantiate(name, parent);
}

}  // namespace ui
