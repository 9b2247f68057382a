#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

// The pointing hand. The tutorials place its rectangle, fade its group and scale and turn the
// picture inside.
class TutorialPointerController final : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _visualRectTransform;
    // Inside the visual: mirrored for a turn about the vertical axis, so the visual's own scale
    // stays free for the pulse.
    engine::Ref<engine::RectTransform> _mirrorRectTransform;

    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    engine::RectTransform* VisualRectTransform() const { return _visualRectTransform.Get(); }

    void SetActive(bool active);

    // The visual's turn: about the vertical axis (0 or 180 degrees, a mirror image) and in the
    // screen's plane.
    void SetVisualRotation(float aboutVertical, float inPlane);
    bool IsMirrored() const;
};

}  // namespace game
