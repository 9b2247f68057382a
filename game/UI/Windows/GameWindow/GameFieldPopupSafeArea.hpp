#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// Fits a rectangle between the screen elements above and below the game field, for the popups
// that stand over the field.
class GameFieldPopupSafeArea : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectParent;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _topMainLayoutElement;
    engine::Ref<engine::RectTransform> _bottomMainLayoutElement;
    // In the parent's local units.
    float _topOffset = 0;

    void Apply();

private:
    // The camera that sees the window's canvas (none for an overlay canvas), found on first use.
    const engine::Camera* Camera();

    engine::Ref<engine::Camera> _camera;
    bool cameraLookedUp_ = false;
};

}  // namespace game
