/*
 * Runs one score counter: text and coloured back are set up first, then a single sequence pops the
 * counter up, holds it, flies it to a target and fades it out. Near the end of the flight the
 * sequence may add the score to the panel, and on completion it hands control back through
 * onComplete.
 */
#include "game/Game/GridView/Animations/ScoreCounterAnimation.hpp"

#include <string>

#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {
// These delays count from the start of the flight. Shrink (0.2 + 0.2) and fade (0.3 + 0.1) both
// end at 0.4 s, together with the 0.4 s move, so change them together.
constexpr float kShrinkDelay = 0.2f;
constexpr float kShrinkScale = 0.5f;
constexpr float kShrinkDuration = 0.2f;
constexpr float kFadeDelay = 0.3f;
constexpr float kFadeDuration = 0.1f;
}  // namespace

void ScoreCounterAnimation::PlayAnimation(GameInstance* gameInstance, const ScoreCounterSettings& settings,
                                          engine::Transform* flyTarget, std::function<void()> onComplete) {
    if (_animationSequence.IsActive()) _animationSequence.Kill(false);
    engine::Transform* counter = _counterTransform.Get();
    engine::SpriteRenderer* back = _counterBackSprite.Get();
    engine::WorldLabel* text = _counterText.Get();

    counter->SetPosition({settings.Position.x, settings.Position.y, 0});
    const int score = settings.Score;
    // A negative score brings its own minus sign; 0 shows no sign and takes the negative colour.
    text->SetText((score >= 1 ? "+" : "") + std::to_string(score));
    back->SetColor(score >= 1 ? _positiveScoreColor : _negativeScoreColor);
    // The text must be set before it is measured. The width is divided by the sprite's own scale
    // to cancel it: text 0.32 wide at scale 0.5 gives (0.32 + 0.08) / 0.5 = 0.8. A zero scale
    // counts as 1 to avoid a division by zero.
    const float scaleX = back->transform()->localScale().x;
    const float width =
        (text->textInfo().textSize.x + 2 * CounterBackgroundHorizontalMargin_) / (scaleX != 0 ? scaleX : 1);
    back->SetSize({width, back->size().y});
    counter->SetLocalScale({1, 1, 1});

    const float showAt = settings.AppearDelay;
    // With AppearDelay 0.1 and ShowDuration 0.5 the flight starts at 0.1 + 0.4 + 0.5 = 1.0 s.
    const float flyAt = showAt + CounterShowDuration_ + settings.ShowDuration;
    // Read once, so a target that moves later is not followed; with no target the counter stays in
    // place.
    const engine::Vector3 target = flyTarget ? flyTarget->position() : counter->position();

    engine::Sequence sequence = engine::Tweens::Sequence();
    // The pop-up grows from nothing: it is invisible while it waits to appear.
    counter->SetLocalScale({0, 0, 1});
    // The fade-out of an earlier run leaves the text at alpha 0, so a reused counter needs it
    // restored.
    sequence.InsertCallback(showAt, [text = engine::Ref<engine::WorldLabel>(text)] {
        if (auto* label = text.Get()) label->SetColor(label->color().WithAlpha(1));
    });
    sequence.Insert(
        showAt,
        engine::DOScale(counter, 1.0f, CounterShowDuration_).SetEase(DesignConstants::MainCurve_034_186_064_1()));
    sequence.Insert(
        flyAt,
        engine::DOMoveX(counter, target.x, CounterMoveDuration_).SetEase(DesignConstants::MainCurve_05_n029_064_1()));
    sequence.Insert(
        flyAt,
        engine::DOMoveY(counter, target.y, CounterMoveDuration_).SetEase(DesignConstants::MainCurve_05_n029_064_1()));
    sequence.Insert(
        flyAt + kShrinkDelay,
        engine::DOScale(counter, kShrinkScale, kShrinkDuration).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    if (settings.ShouldAddScore) {
        // The score is added as the fade starts, 0.1 s before the flight ends.
        sequence.InsertCallback(flyAt + kFadeDelay, [gameInstance, score] {
            if (gameInstance == nullptr) return;
            if (const auto& panel = gameInstance->UiDependencies().ScorePanel)
                panel->AddScore(PlayerType::User, score, false);
        });
    }
    sequence.Insert(flyAt + kFadeDelay,
                    engine::DOFade(back, 0.0f, kFadeDuration).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    sequence.Insert(flyAt + kFadeDelay,
                    engine::DOFade(text, 0.0f, kFadeDuration).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    sequence.SetLink(gameObject()).OnComplete([this, onComplete = std::move(onComplete)] {
        _animationSequence = {};
        if (onComplete) onComplete();
    });
    _animationSequence = sequence;
}

void ScoreCounterAnimation::OnDestroy() {
    if (_animationSequence.IsActive()) _animationSequence.Kill(false);
}

}  // namespace game
