#pragma once

#include "modules/core/Contexts/ComponentContextBase.hpp"

namespace core {

// The context of one scene: registered with the global context and started when its scene object
// is created (creating the project context first if needed), unloaded and unregistered when it is
// destroyed.
class SceneContext : public ComponentContextBase {
protected:
    SceneContext();

    void Awake() override;
    // Subclasses that extend it chain to it.
    void OnDestroy() override;
};

}  // namespace core
