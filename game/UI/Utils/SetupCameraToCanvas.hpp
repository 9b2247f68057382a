#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

// Keeps its canvas drawn through the main camera, also after every scene load.
class SetupCameraToCanvas : public engine::Component {
public:
    engine::Ref<engine::Canvas> _canvas;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
    base::ScopedConnection sceneLoaded_;
};

}  // namespace game
