/*
 * The constructor tags the component so that Of can cast without RTTI, and the first roles() call
 * fills the role cache that later calls read.
 */
#include "engine/ui/UIBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

UIBehaviour::UIBehaviour() { MarkKind(Kind::UIBehaviour); }
UIBehaviour::~UIBehaviour() = default;

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(transform()); }

// Must not run from a constructor: there dynamic_cast sees just the part built so far, and the
// nulls would stay cached for good.
const UIBehaviour::Roles& UIBehaviour::LearnRoles() const {
    // The roles hold non-const pointers to this same object.
    auto* self = const_cast<UIBehaviour*>(this);
    roles_.canvas = dynamic_cast<Canvas*>(self);
    roles_.graphic = dynamic_cast<Graphic*>(self);
    roles_.group = dynamic_cast<CanvasGroup*>(self);
    roles_.mask = dynamic_cast<Mask*>(self) != nullptr;
    roles_.rectMask = dynamic_cast<RectMask*>(self) != nullptr;
    roles_.layoutElement = dynamic_cast<ILayoutElement*>(self);
    roles_.layoutController = dynamic_cast<ILayoutController*>(self);
    roles_.layoutGroup = dynamic_cast<ILayoutGroup*>(self) != nullptr;
    roles_.layoutIgnorer = dynamic_cast<ILayoutIgnorer*>(self);
    rolesKnown_ = true;
    return roles_;
}

}  // namespace engine
