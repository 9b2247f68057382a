#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Game/Tutorial/MoveTutorialSettings.hpp"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The outline drawn round the row, column or sector a guided drop completes.
class TutorialCombinationHighlight final : public engine::Component {
public:
    static constexpr float ShowAnimationDuration = 0.5f;
    static constexpr float _FadeDuration = 0.3f;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Image> _borderImage;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // `rect` is in the game screen's layout space; the highlight's parent spans the safe area.
    void Show(const MoveTutorialSettings& settings, engine::Rect rect);
    // Stands on a new place at its full size (the screen was laid out again).
    void Place(engine::Rect rect);
    // Fades out, then destroys its object.
    void HideAndDestroy();

protected:
    void OnDestroy() override;

private:
    engine::Tween _sizeTween;
    engine::Tween _fadeTween;
};

}  // namespace game
