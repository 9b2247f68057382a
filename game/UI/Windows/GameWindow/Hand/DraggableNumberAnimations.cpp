/*
 * Runs the alpha, scale and movement tweens of a hand tile through the engine's tween shortcuts.
 * Alpha and scale each have a stored handle, and a new change first clears the old one through
 * KillAlpha or KillScale, so two tweens don't write the same value. Movement tweens are not
 * stored; they only carry the caller's completion callback. Where a needed transform or canvas
 * group is gone, the methods that take a callback call it at once, so a caller waiting for the end
 * of the animation still gets its answer. The provider at the end builds the animations object and
 * owns it.
 */
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberAnimations.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

namespace game {

namespace {
const engine::AnimationCurve& StandardEase() { return DesignConstants::MainCurve_25_01_25_1(); }
// Used only for the scale in Appear; the fade there keeps the standard curve.
const engine::AnimationCurve& OvershootEase() { return DesignConstants::MainCurve_034_156_064_1(); }
}  // namespace

DraggableNumberAnimations::DraggableNumberAnimations(DraggableNumber& draggableLetter,
                                                     engine::RectTransform* rectTransform,
                                                     engine::CanvasGroup* canvasGroup, engine::GameObject* sceneObject)
    : _draggableLetter(&draggableLetter),
      _rectTransform(rectTransform),
      _canvasGroup(canvasGroup),
      _sceneObject(sceneObject) {}

// Both members are emptied before Kill runs. Completing a fade home calls its callback, and that
// callback may start another alpha change on this object; it then finds an empty handle and a
// cleared flag, and the tween it stores is not overwritten here.
void DraggableNumberAnimations::KillAlpha() {
    engine::Tween running = std::exchange(_alphaTween, nullptr);
    const bool finishesReturn = std::exchange(_alphaTweenFinishesReturn, false);
    // True completes the tween and so runs its callback; false just drops it.
    if (running.IsActive()) running.Kill(finishesReturn);
}

void DraggableNumberAnimations::KillScale() {
    if (_scaleTween.IsActive()) _scaleTween.Kill();
    _scaleTween = nullptr;
}

// Fades in from 0 to `targetAlpha` while the tile grows from a tenth of its size to full size. The
// two parts are independent: without a canvas group the tile still grows, and without a transform
// it still fades.
void DraggableNumberAnimations::Appear(float targetAlpha) {
    KillAlpha();
    engine::CanvasGroup* group = _canvasGroup.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    if (group != nullptr)
        _alphaTween = engine::DOFade(group, targetAlpha, AppearDuration)
                          .From(0.0f)
                          .SetEase(StandardEase())
                          .SetLink(_sceneObject.Get());
    if (rect != nullptr) {
        KillScale();
        _scaleTween = engine::DOScale(rect, engine::Vector3{1, 1, 1}, AppearDuration)
                          .From(engine::Vector3{0.1f, 0.1f, 0.1f})
                          .SetEase(OvershootEase())
                          .SetLink(_sceneObject.Get());
    }
}

void DraggableNumberAnimations::UpdateInteractableVisualState(bool isInteractable, bool immediately) {
    // This comes before the slot is read below, because completing a fade home runs its callback,
    // which may change the tile's state.
    KillAlpha();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) return;
    // Only a tile that is both locked and still off the board is dimmed: locked in the hand gives
    // 0.5, locked on a cell gives 1.
    const float alpha = isInteractable || _draggableLetter->IsPlacedInSlot() ? 1.0f : InactiveAlpha;
    // The immediate case is a tween of zero length, so it goes through the same handle as the
    // animated one.
    _alphaTween = engine::DOFade(group, alpha, immediately ? 0.0f : FadeDuration).SetLink(_sceneObject.Get());
}

void DraggableNumberAnimations::MoveToHandWithFade(std::function<void()> onFadeComplete) {
    KillAlpha();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        if (onFadeComplete) onFadeComplete();
        return;
    }
    _alphaTween = engine::DOFade(group, 0.0f, FadeDuration)
                      .SetEase(StandardEase())
                      .SetLink(_sceneObject.Get())
                      .OnComplete(std::move(onFadeComplete));
    // Set only after the new fade is stored, since KillAlpha above has just cleared it. From here
    // on the next alpha change completes this fade instead of dropping it.
    _alphaTweenFinishesReturn = true;
}

// Flies the tile to anchored position (0, 0) of its current parent, so the caller has to put it
// under its place in the hand first. The scale goes back to 1 on the way.
void DraggableNumberAnimations::MoveToHandWithFly(float alpha, std::function<void()> onFlyComplete) {
    // The alpha is set at once; a fade still running would overwrite it.
    KillAlpha();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) {
        if (onFlyComplete) onFlyComplete();
        return;
    }
    engine::DOAnchorPosY(rect, 0.0f, FlyToHandDuration).SetEase(StandardEase()).SetLink(_sceneObject.Get());
    // The horizontal move starts 0.07 s after the vertical one, which bends the path. It also ends
    // last, at about 0.64 s against 0.57 s, so the callback sits on this tween.
    engine::DOAnchorPosX(rect, 0.0f, FlyToHandDuration)
        .SetDelay(FlyToHandHorizontalDelay)
        .SetEase(StandardEase())
        .SetLink(_sceneObject.Get())
        .OnComplete(std::move(onFlyComplete));
    SetScale(1, true);
}

void DraggableNumberAnimations::AnimatePlacementIntoSlot(engine::RectTransform* slotTransform,
                                                         std::function<void()> onSlotPlacementComplete) {
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr || slotTransform == nullptr) {
        if (onSlotPlacementComplete) onSlotPlacementComplete();
        return;
    }
    // The target position is read once, here; a slot that moves during the glide is not followed.
    // The glide takes 0.3 s and the scale 0.2 s, so the tile has its final size before the
    // callback runs.
    engine::DOMove(rect, slotTransform->position(), SlotPlacementDuration)
        .SetEase(StandardEase())
        .SetLink(_sceneObject.Get())
        .OnComplete(std::move(onSlotPlacementComplete));
    SetScaleForPlacementIntoSlot(slotTransform, true);
}

void DraggableNumberAnimations::SetScaleForPlacementIntoSlot(engine::RectTransform* slotTransform, bool animated) {
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr || slotTransform == nullptr) return;
    const float tileWidth = rect->rect().width;
    // A tile without a width keeps its scale rather than vanishing or blowing up.
    if (tileWidth <= 0) return;
    // The scale is the ratio of the widths: a tile 168 wide going into a slot 126 wide gets 126 /
    // 168 = 0.75.
    SetScale(slotTransform->rect().width / tileWidth, animated);
}

// The running scale tween is killed even when the change is not animated; otherwise it would go on
// and overwrite the new scale.
void DraggableNumberAnimations::SetScale(float scale, bool animated) {
    KillScale();
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    _scaleTween = engine::DOScale(rect, scale, animated ? ScaleDuration : 0.0f)
                      .SetEase(StandardEase())
                      .SetLink(_sceneObject.Get());
}

DraggableNumberAnimationsProvider::DraggableNumberAnimationsProvider(DraggableNumber& draggableLetter,
                                                                     engine::RectTransform* rectTransform,
                                                                     engine::CanvasGroup* canvasGroup,
                                                                     engine::GameObject* sceneObject)
    : _draggableLetter(&draggableLetter),
      _rectTransform(rectTransform),
      _canvasGroup(canvasGroup),
      _sceneObject(sceneObject),
      _animations(CreateDraggableLetterAnimations()) {}

std::unique_ptr<DraggableNumberAnimations> DraggableNumberAnimationsProvider::CreateDraggableLetterAnimations() {
    return std::make_unique<DraggableNumberAnimations>(*_draggableLetter, _rectTransform, _canvasGroup, _sceneObject);
}

}  // namespace game
