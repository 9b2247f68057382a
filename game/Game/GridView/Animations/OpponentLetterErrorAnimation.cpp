/*
 * Shows a number on a cell, holds it and fades it out as one tween sequence. Init sizes the sprite
 * and label and sets the text; PlayAnimation then resets scale and alpha and builds the sequence,
 * so the flash can be replayed. The sequence handle is kept so that a new run, or the end of the
 * component, can stop the old one.
 */
#include "game/Game/GridView/Animations/OpponentLetterErrorAnimation.hpp"

#include <string>

#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

void OpponentLetterErrorAnimation::Init(engine::Vector2 size, std::uint8_t number) {
    if (auto* back = _back.Get()) back->SetSize(size);
    if (auto* label = _letterText.Get()) {
        label->SetText(std::to_string(number));
        label->SetSize(size);
        // The font follows the cell height: a cell 1.0 high gives size 0.62.
        label->SetFontSize(size.y * 0.62f);
    }
}

void OpponentLetterErrorAnimation::PlayAnimation(std::function<void()> onComplete) {
    // The old run is stopped without completing, so its onComplete is not called.
    if (_animationSequence.IsActive()) _animationSequence.Kill(false);
    engine::WorldLabel* label = _letterText.Get();
    engine::SpriteRenderer* back = _back.Get();
    const auto& soft = DesignConstants::MainCurve_25_01_25_1();

    label->transform()->SetLocalScale({MinNumberScale_, MinNumberScale_, 1});
    label->SetColor(label->color().WithAlpha(0));
    back->SetColor(back->color().WithAlpha(0));

    // Hiding starts at 0.5 + 0.5 = 1.0 s; the scale-out ends last, at 1.5 s.
    const float hideAt = NumberScaleDuration_ + ShowDuration_;
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Insert(0, engine::DOScale(label->transform(), 1.0f, NumberScaleDuration_)
                           .SetEase(DesignConstants::MainCurve_034_2_064_1()));
    sequence.Insert(0, engine::DOFade(label, 1.0f, NumberFadeDuration_).SetEase(soft));
    sequence.Insert(0, engine::DOFade(back, 1.0f, NumberFadeDuration_).SetEase(soft));
    sequence.Insert(hideAt, engine::DOScale(label->transform(), 0.0f, LetterHideDuration_)
                                .SetEase(DesignConstants::MainCurve_07_n08_064_1()));
    sequence.Insert(hideAt, engine::DOFade(label, 0.0f, LetterFadeDuration_).SetDelay(LetterFadeDelay_).SetEase(soft));
    sequence.Insert(hideAt,
                    engine::DOFade(back, 0.0f, BackgroundFadeDuration_).SetDelay(BackgroundFadeDelay_).SetEase(soft));
    sequence.SetLink(gameObject()).OnComplete([this, onComplete = std::move(onComplete)] {
        // Cleared before the callback, so a run started from inside it keeps its handle.
        _animationSequence = {};
        if (onComplete) onComplete();
    });
    _animationSequence = sequence;
}

void OpponentLetterErrorAnimation::OnDestroy() {
    if (_animationSequence.IsActive()) _animationSequence.Kill(false);
}

}  // namespace game
