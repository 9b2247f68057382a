#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// What the tutorials talk to: holes asked for in layout space become screen-pixel shapes of the
// overlay.
class TutorialBlackoutController final : public engine::Component {
public:
    static constexpr float BlackoutAppearTime = 0.3f;
    static constexpr float BlackoutDisappearTime = 0.3f;

    engine::Ref<BlackoutMaterialWrapper> _materialWrapper;

    // The safe area the layout rectangles are in, and the camera that sees its canvas (null for
    // an overlay canvas).
    void Init(engine::RectTransform* safeAreaRectTransform, const engine::Camera* camera);

    // The slot index, or -1 when the overlay cannot take the hole.
    int AddShape(const TutorialShapeSetup& setup);
    // The hole in that slot takes the setup's place and size, its fade going on.
    void MoveShape(int index, const TutorialShapeSetup& setup);
    void RemoveShape(int index);
    void ShowBlackout();
    // The fade belongs to the overlay: no tween is handed back.
    engine::Tween HideBlackout();

private:
    ShapeInfo OnScreen(const TutorialShapeSetup& setup) const;

    engine::Ref<engine::RectTransform> _safeAreaRectTransform;
    const engine::Camera* _camera = nullptr;
};

}  // namespace game
