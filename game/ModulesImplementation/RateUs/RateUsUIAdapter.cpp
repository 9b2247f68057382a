/*
 * Finds the windows manager afresh on each call through the global context, and gives null when
 * the context, the binding or the cast to ui::IWindowsManager is missing.
 */
#include "game/ModulesImplementation/RateUs/RateUsUIAdapter.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

std::shared_ptr<ui::IWindowsManager> RateUsUIAdapter::WindowsManager() const {
    const std::shared_ptr<core::IContext> context = core::ProjectContext::GetGlobalContext();
    if (!context) return nullptr;
    base::ObjectPtr found;
    if (!context->TryGetInstanceOfType(base::TypeKey::Of<ui::IWindowsManager>(), found)) return nullptr;
    return std::dynamic_pointer_cast<ui::IWindowsManager>(found);
}

}  // namespace game
