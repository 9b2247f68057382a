/*
 * Runs the looping hand animation of the first tutorial page as one tween sequence. Showing puts
 * hand and cell back to their starting state and builds a new sequence; hiding kills it and drops
 * the handle.
 */
#include "modules/events_postcard/ui/PostcardTutorialStep1.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_postcard {

namespace {

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void PostcardTutorialStep1::ShowAnimation() {
    // A second call would otherwise leave two loops driving the same hand and cell.
    HideAnimation();
    auto* hand = _hand.Get();
    auto* cell = _cell.Get();
    if (!hand || !cell) return;
    float x = 1;
    float pressedX = _handScale.x;
    auto* localization = localization::LocalizationControllerBase::Instance();
    // Both scales must change sign together: 1 and 0.825 become -1 and -0.825. If only one did,
    // the press would turn the hand over through zero width.
    if (_fixHandOnArabic && localization && localization->IsArabic()) {
        x = -x;
        pressedX = -pressedX;
    }
    auto* handRect = engine::RectTransform::Of(hand->transform());
    hand->transform()->SetLocalScale({x, 1, 1});
    hand->SetColor(WithAlpha(engine::Color::White(), 0));
    handRect->SetAnchoredPosition(_handPos0);
    cell->SetColor(WithAlpha(engine::Color::White(), 0));

    const engine::AnimationCurve ease = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::DOFade(hand, 1, _durationFadeOn).SetEase(ease));
    for (const engine::Vector2 stop : {_handPos1, _handPos2, _handPos3})
        sequence.Append(engine::DOAnchorPos(handRect, stop, _durationMove).SetEase(ease));
    sequence.Append(
        engine::DOScale(hand->transform(), engine::Vector3{pressedX, _handScale.y, _handScale.z}, _durationScaleClick)
            .SetEase(ease));
    // Joined to the press, so the cell lights up while the hand shrinks; the joined fade-out below
    // likewise runs with the release.
    sequence.Join(engine::DOFade(cell, 1, _durationCellFadeOn).SetEase(ease));
    sequence.Append(engine::DOScale(hand->transform(), engine::Vector3{x, 1, 1}, _durationScaleClick).SetEase(ease));
    sequence.Join(engine::DOFade(cell, 0, _durationFadeOff).SetEase(ease));
    sequence.Append(engine::DOFade(hand, 0, _durationFadeOff).SetEase(ease));
    // Endless until killed, and linked to this object so that the loop does not outlive it.
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
    _animation = sequence;
}

void PostcardTutorialStep1::HideAnimation() {
    if (_animation.IsActive()) _animation.Kill();
    _animation = {};
}

}  // namespace events_postcard
