/*
 * Plays a looping tap gesture with one tween sequence, whose handle also tells whether the hand is
 * running. StartAnimation attaches the hand to its target, hides it and starts the loop;
 * StopAnimation ends the loop and hides the hand again. The rectangle and the image must be set
 * beforehand, or StartAnimation returns without doing anything.
 */
#include "modules/event_preparation/ui/EventPreparationTutorialHand.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"

namespace event_preparation {

namespace {

void SetHandAlpha(engine::Image* image, float alpha) {
    auto color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void EventPreparationTutorialHand::ConfigureSortingOrder(int sortingOrder) {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    // One above the window, so order 10 gives 11.
    canvas->SetSortingOrder(sortingOrder + 1);
}

void EventPreparationTutorialHand::Reset() {
    if (auto* rect = _rectTransform.Get()) rect->SetLocalPosition({0, 0, 0});
    if (auto* image = _image.Get()) SetHandAlpha(image, 0);
}

void EventPreparationTutorialHand::StartAnimation(engine::RectTransform* parent, float delay) {
    if (_tutorialHandSequence.IsActive()) return;
    auto* rect = _rectTransform.Get();
    auto* image = _image.Get();
    if (!rect || !image || !parent) return;
    // The parent is set first because the positions below are local to it.
    gameObject()->SetParent(parent->gameObject());
    gameObject()->SetActive(true);
    Reset();
    auto sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(delay);
    // Part of the sequence, so every round jumps back to the start position. A round lasts the
    // delay plus 3.2 seconds.
    sequence.AppendCallback([rect] { rect->SetLocalPosition({StartPositionX, StartPositionY, 0}); });
    sequence.Append(engine::DOLocalMove(rect, {0, 0, 0}, ShowDuration));
    sequence.Join(engine::DOFade(image, 1.0f, ShowDuration));
    sequence.Append(engine::DOScale(rect, PressScale, PressDuration));
    sequence.Append(engine::DOScale(rect, 1.0f, PressDuration));
    sequence.Append(engine::DOFade(image, 0.0f, HideDuration));
    sequence.AppendInterval(EndDelay);
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
    _tutorialHandSequence = sequence;
}

void EventPreparationTutorialHand::StopAnimation() {
    if (_tutorialHandSequence.IsActive()) _tutorialHandSequence.Kill(false);
    _tutorialHandSequence = {};
    Reset();
    gameObject()->SetActive(false);
}

void EventPreparationTutorialHand::OnDestroy() {
    // The tweens hold plain pointers to the rectangle and image, so they must end with the
    // component.
    if (_tutorialHandSequence.IsActive()) _tutorialHandSequence.Kill(false);
    _tutorialHandSequence = {};
}

}  // namespace event_preparation
