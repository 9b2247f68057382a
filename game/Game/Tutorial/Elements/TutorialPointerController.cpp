/*
 * Switches the pointer on or off and turns its picture, reducing a turn about the vertical axis to
 * the sign of the mirror's x scale.
 */
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void TutorialPointerController::SetActive(bool active) { gameObject()->SetActive(active); }

void TutorialPointerController::SetVisualRotation(float aboutVertical, float inPlane) {
    // A half turn about the vertical axis shows the picture's mirror image.
    const bool mirrored = std::cos(aboutVertical * 3.14159265f / 180.0f) < 0;
    if (engine::RectTransform* mirror = _mirrorRectTransform.Get()) {
        const engine::Vector3 scale = mirror->localScale();
        // Taking the absolute value first makes repeated calls harmless: 0.8 turned by 180 degrees
        // twice is -0.8 both times, not 0.8 again.
        mirror->SetLocalScale({mirrored ? -std::fabs(scale.x) : std::fabs(scale.x), scale.y, scale.z});
    }
    if (engine::RectTransform* visual = _visualRectTransform.Get()) visual->SetLocalRotationZ(inPlane);
}

bool TutorialPointerController::IsMirrored() const {
    const engine::RectTransform* mirror = _mirrorRectTransform.Get();
    return mirror && mirror->localScale().x < 0;
}

}  // namespace game
