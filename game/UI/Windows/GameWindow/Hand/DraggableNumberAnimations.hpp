#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class DraggableNumber;

// Every tween of one hand tile: its alpha, its flight and fade back to the hand, its glide into
// a cell and its scale. All are linked to the tile's object, so they die with it. A new alpha or
// scale change kills the running one of its kind; the movement tweens run on.
class DraggableNumberAnimations {
public:
    static constexpr float SlotPlacementDuration = 0.3f;
    static constexpr float FadeDuration = 0.3f;
    static constexpr float AppearDuration = 0.45f;
    static constexpr float FlyToHandDuration = 0.57f;
    static constexpr float FlyToHandHorizontalDelay = 0.07f;
    static constexpr float ScaleDuration = 0.2f;
    static constexpr float InactiveAlpha = 0.5f;

    DraggableNumberAnimations(DraggableNumber& draggableLetter, engine::RectTransform* rectTransform,
                              engine::CanvasGroup* canvasGroup, engine::GameObject* sceneObject);
    virtual ~DraggableNumberAnimations() = default;
    DraggableNumberAnimations(const DraggableNumberAnimations&) = delete;
    DraggableNumberAnimations& operator=(const DraggableNumberAnimations&) = delete;

    virtual void Appear(float targetAlpha);
    virtual void Hide() {}
    virtual void UpdateInteractableVisualState(bool isInteractable, bool immediately);

    void MoveToHandWithFade(std::function<void()> onFadeComplete);
    void MoveToHandWithFly(float alpha, std::function<void()> onFlyComplete);
    void AnimatePlacementIntoSlot(engine::RectTransform* slotTransform, std::function<void()> onSlotPlacementComplete);
    void SetScaleForPlacementIntoSlot(engine::RectTransform* slotTransform, bool animated);
    void SetScale(float scale, bool animated);

    // The running tweens of each kind, or empty handles.
    const engine::Tween& ScaleTween() const { return _scaleTween; }
    const engine::Tween& AlphaTween() const { return _alphaTween; }

    DraggableNumber& DraggableLetter() const { return *_draggableLetter; }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    engine::GameObject* SceneObject() const { return _sceneObject.Get(); }
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }

private:
    void KillAlpha();
    void KillScale();

    DraggableNumber* _draggableLetter;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Tween _scaleTween;
    engine::Tween _alphaTween;
    // The fade home finishes the tile's return when it ends; a later alpha change completes it
    // rather than dropping it, or the tile would stay locked away from the pointer.
    bool _alphaTweenFinishesReturn = false;
};

// Makes the tile's animations; a tile owns one from its Init on.
class DraggableNumberAnimationsProvider {
public:
    DraggableNumberAnimationsProvider(DraggableNumber& draggableLetter, engine::RectTransform* rectTransform,
                                      engine::CanvasGroup* canvasGroup, engine::GameObject* sceneObject);
    virtual ~DraggableNumberAnimationsProvider() = default;

    DraggableNumberAnimations& Animations() const { return *_animations; }

private:
    std::unique_ptr<DraggableNumberAnimations> CreateDraggableLetterAnimations();

    DraggableNumber* _draggableLetter;
    engine::RectTransform* _rectTransform;
    engine::CanvasGroup* _canvasGroup;
    engine::GameObject* _sceneObject;
    std::unique_ptr<DraggableNumberAnimations> _animations;
};

}  // namespace game
