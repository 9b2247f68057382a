#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class RectTransform;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class Graphic;
class Canvas;
class CanvasGroup;

// The base of the toolkit's components: told when their element's rectangle changes size.
class UIBehaviour : public Component {
public:
    // The object's rect transform; null when the object has a plain transform.
    RectTransform* rectTransform() const;
    virtual void OnRectTransformDimensionsChange() {}

    // What this component is to the canvas walk and to layout, worked out once (a component's
    // type never changes), so the per-frame passes avoid repeated casts.
    struct Roles {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        bool mask = false;  // clips to its rectangle
        bool rectMask = false;
        bool maskHidesGraphic = false;
        ILayoutElement* layoutElement = nullptr;
        ILayoutController* layoutController = nullptr;
        bool layoutGroup = false;
        ILayoutIgnorer* layoutIgnorer = nullptr;
    };
    const Roles& roles() const { return rolesKnown_ ? roles_ : LearnRoles(); }
    // The UI behaviour a component is, or null.
    static UIBehaviour* Of(Component* component) {
        return component && component->Is(Kind::UIBehaviour) ? static_cast<UIBehaviour*>(component) : nullptr;
    }

protected:
    UIBehaviour();
    ~UIBehaviour() override;

private:
    const Roles& LearnRoles() const;

    mutable Roles roles_;
    mutable bool rolesKnown_ = false;
};

}  // namespace engine
