/*
 * Places a highlight over a rectangle, grows it along one axis to full size, and later fades it
 * out and destroys its object. Growth and fade have separate tween handles; a new placement stops
 * the growth but leaves a fade running.
 */
#include "game/Game/Tutorial/Elements/TutorialCombinationHighlight.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

namespace game {

void TutorialCombinationHighlight::Show(const MoveTutorialSettings& settings, engine::Rect rect) {
    if (_backgroundImage) _backgroundImage->SetColor(settings.HighlightBackgroundColor());
    if (_borderImage) _borderImage->SetColor(settings.HighlightBorderColor());
    engine::RectTransform* target = _rectTransform.Get();
    if (!target) return;
    LayoutRectTransformExtensions::SetRect(target, rect);
    const engine::Vector2 size{rect.width, rect.height};
    // An earlier growth would keep writing sizes meant for the old rectangle.
    if (_sizeTween) _sizeTween.Kill();
    switch (settings.HighlightAnimationDirection()) {
        case ComboHighlightAnimationDirection::TopToBottom:
            // With the pivot at the top-left corner, the top edge stays put and the height grows
            // downward from 0.
            target->SetPivot({0, 1});
            target->SetSizeDelta({size.x, 0});
            _sizeTween = engine::DOSizeDelta(target, size, ShowAnimationDuration).SetLink(gameObject());
            break;
        case ComboHighlightAnimationDirection::LeftToRight:
            target->SetPivot({0, 1});
            // Here the width starts at 0 and the left edge stays put.
            target->SetSizeDelta({0, size.y});
            _sizeTween = engine::DOSizeDelta(target, size, ShowAnimationDuration).SetLink(gameObject());
            break;
        // Other directions keep the full size that SetRect gave.
        default: break;
    }
}

void TutorialCombinationHighlight::Place(engine::Rect rect) {
    if (_sizeTween) _sizeTween.Kill();
    LayoutRectTransformExtensions::SetRect(_rectTransform.Get(), rect);
}

void TutorialCombinationHighlight::HideAndDestroy() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // Without a group there is nothing to fade, so the object goes at once.
    if (!group) {
        engine::Destroy(gameObject());
        return;
    }
    // A repeated call restarts the fade, leaving one tween to destroy the object.
    if (_fadeTween) _fadeTween.Kill();
    engine::GameObject* object = gameObject();
    _fadeTween =
        engine::DOFade(group, 0, _FadeDuration).SetLink(object).OnComplete([object] { engine::Destroy(object); });
}

void TutorialCombinationHighlight::OnDestroy() {
    if (_sizeTween) _sizeTween.Kill();
    if (_fadeTween) _fadeTween.Kill();
}

}  // namespace game
