#include "engine/ui/UIBehaviour.hpp"

#include <unordered_set>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
// The live UI behaviours, so telling one from another component costs a lookup, not a cast.
std::unordered_set<const Component*>& Live() {
    // Never destroyed: scene objects still alive at exit unregister during static destruction.
    static auto* live = new std::unordered_set<const Component*>();
    return *live;
}
}  // namespace

UIBehaviour::UIBehaviour() { Live().insert(this); }
UIBehaviour::~UIBehaviour() { Live().erase(this); }

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(transform()); }

UIBehaviour* UIBehaviour::Of(Component* component) {
    return component && Live().contains(component) ? static_cast<UIBehaviour*>(component) : nullptr;
}

const UIBehaviour::Roles& UIBehaviour::roles() const {
    if (rolesKnown_) return roles_;
    auto* self = const_cast<UIBehaviour*>(this);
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
