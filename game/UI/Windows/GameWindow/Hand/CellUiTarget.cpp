/*
 * Builds a tile's landing rect under a parent, with a "Center" child of the same size that is
 * handed to the target component, and keeps the target's own rect once Awake has run.
 */
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

CellUiTarget* CellUiTarget::Create(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    engine::GameObject* centerObject = engine::GameObject::Create("Center", object);
    auto* center = centerObject->AddComponent<engine::RectTransform>();
    center->SetSizeDelta(size);
    auto* target = object->AddComponent<CellUiTarget>();
    target->_centerTransform = center;
    return target;
}

void CellUiTarget::Awake() { _rectTransform = engine::RectTransform::Of(transform()); }

engine::RectTransform* CellUiTarget::RectTransform() const {
    // The rect stored by Awake is preferred; while that is empty, it is looked up from the
    // transform.
    if (auto* rect = _rectTransform.Get()) return rect;
    return engine::RectTransform::Of(transform());
}

}  // namespace game
