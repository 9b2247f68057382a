#include "modules/core/Contexts/SceneContext.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"

namespace core {

SceneContext::SceneContext() = default;

void SceneContext::Awake() {
    // Registered first, so every bind of the set-up reaches the waiters of the global context.
    ProjectContext::RegisterContext(InternalContext);
    Initialize();
}

void SceneContext::OnDestroy() {
    Unload();
    ProjectContext::UnregisterContext(InternalContext);
}

}  // namespace core
