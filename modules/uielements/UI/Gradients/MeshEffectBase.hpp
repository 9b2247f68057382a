#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uielements {

// A component on a graphic's object that rewrites the graphic's geometry when it is built.
// Turning it on or off asks the graphic for a rebuild, so the change shows at once.
class MeshEffectBase : public engine::Component, public virtual engine::IMeshModifier {
public:
    engine::Graphic* graphic() const { return gameObject()->GetComponent<engine::Graphic>(); }
    void SetVerticesDirty() const {
        if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
    }

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    // Enabled and on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The graphic's rect in its own space; zero without a rect transform.
    engine::Rect GraphicRect() const {
        const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
        return rect ? rect->rect() : engine::Rect{};
    }
};

}  // namespace uielements
