/*
 * Draws a ring of progress and runs a count of whole seconds on it. Progress comes in as a
 * fraction where 1 is a full turn, and one method drives the fill, the turning cap and, if wanted,
 * the text. The count uses two tweens: a looping sequence that moves the seconds and the text, and
 * a float tween that moves only the ring. Both depend on one playing flag, which survives a
 * disable so that the count can resume, and which `Stop` clears.
 */
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBar.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace uielements {

namespace {
void SetSquare(engine::RectTransform* rect, float size) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size);
}
}  // namespace

void RoundedProgressBar::Awake() {
    Init();
    SetProgress(0);
}

// Looks the rectangle up again on each call, so `SetProgress` and `UpdateSize` also work before
// `Awake` has run.
void RoundedProgressBar::Init() { _rectTransform = gameObject()->GetComponent<engine::RectTransform>(); }

void RoundedProgressBar::SetProgress(float progress, bool isOnlyProgress, bool isCustomTextValue,
                                     const std::string& value) {
    Init();
    // The minus sign turns the cap clockwise: 0.25 gives -90 degrees beside a quarter of the fill.
    // The fraction is not clamped here.
    if (_dynamic) _dynamic->SetLocalRotationZ(-360.0f * progress);
    if (_progressImage) _progressImage->SetFillAmount(progress);
    if (isOnlyProgress) return;
    // The percentage is cut, not rounded: 0.999 shows as 99%.
    if (isCustomTextValue) SetTextValue(value);
    else SetTextValue(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

void RoundedProgressBar::SetTextValue(const std::string& text) {
    if (_value) _value->SetText(text);
}

void RoundedProgressBar::UpdateSize() {
    Init();
    auto* element = gameObject()->GetComponent<engine::LayoutElement>();
    if (!element) return;
    // The minimum width is the only input: 240 gives a 240 square, caps of about 21.2 and, at the
    // default scale, a font size of 72.
    const float size = element->minWidth();
    element->SetMinHeight(size);
    SetSquare(_rectTransform, size);
    SetSquare(_back.Get(), size);
    SetSquare(_progress.Get(), size);
    // The authored divisor, slightly below 34 / 3.
    SetSquare(_dynamic.Get(), size / 11.33333f);
    SetSquare(_static.Get(), size / 11.33333f);
    if (_isFontSizeAdjusting && _value) _value->SetFontSize(size * _fontSizeScale);
}

// ---- countdown ---------------------------------------------------------------------------------

float ProgressBarAnimation::Fraction(int seconds) const {
    // Both numbers are cast first, since whole-number division would turn 30 of 60 into 0 instead
    // of 0.5. A start beyond the total gives more than 1.
    return _totalSeconds != 0 ? static_cast<float>(seconds) / static_cast<float>(_totalSeconds) : 1.0f;
}

// If a count is already running, its sequence is kept and the next tick goes on from the new
// numbers. An inactive bar takes the numbers but starts no tween.
void ProgressBarAnimation::Play(int totalSeconds, int startSeconds) {
    _currentSeconds = startSeconds;
    _totalSeconds = totalSeconds;
    if (_target) {
        _target->SetProgressValue(Fraction(startSeconds));
        _target->SetTextValue(std::to_string(startSeconds));
    }
    if (!_isAnimationPlaying && _target && _target->gameObject()->activeInHierarchy()) {
        Stop();
        StartAnimation();
    }
}

void ProgressBarAnimation::StartAnimation() {
    _animationSequence = engine::Tweens::Sequence();
    _animationSequence.AppendInterval(1).AppendCallback([this] { Tick(); });
    _animationSequence.SetLoops(-1, engine::LoopType::Restart).SetUpdate(true).SetLink(gameObject());
    RestartFill(Fraction(_currentSeconds), static_cast<float>(_totalSeconds));
    _isAnimationPlaying = true;
}

void ProgressBarAnimation::RestartFill(float from, float duration) {
    // The old tween must go first, or two would write to the same ring.
    if (_subAnimationTweener && _subAnimationTweener.IsActive()) _subAnimationTweener.Kill();
    _currentSubAnimationValue = from;
    _subAnimationTweener = engine::Tweens::VirtualFloat(from, 1, duration, [this](float value) {
        _currentSubAnimationValue = value;
        if (_target) _target->SetProgressValue(value);
    });
    _subAnimationTweener.SetEase(engine::Ease::Linear).SetLink(gameObject());
}

void ProgressBarAnimation::Tick() {
    ++_currentSeconds;
    // Listeners run before the text and the end check, so a value they set through
    // `UpdateCurrentValue` is the one shown and compared.
    OnCurrentSeconds(_currentSeconds);
    if (_target) _target->SetTextValue(std::to_string(_currentSeconds));
    // At or past the total: a count that started beyond it would otherwise never end.
    if (_currentSeconds >= _totalSeconds) Stop();
}

void ProgressBarAnimation::KillTweens() {
    if (_animationSequence && _animationSequence.IsActive()) _animationSequence.Kill();
    if (_subAnimationTweener && _subAnimationTweener.IsActive()) _subAnimationTweener.Kill();
    _animationSequence = {};
    _subAnimationTweener = {};
}

void ProgressBarAnimation::Stop() {
    _isAnimationPlaying = false;
    if (_target) KillTweens();
}

void ProgressBarAnimation::UpdateCurrentValue(int currentSeconds) {
    _currentSeconds = currentSeconds;
    RestartFill(Fraction(currentSeconds), static_cast<float>(_totalSeconds));
}

void ProgressBarAnimation::UpdateMaximumValue(int totalSeconds) {
    if (totalSeconds <= _totalSeconds) return;
    const int oldTotal = _totalSeconds;
    _totalSeconds = totalSeconds;
    const float from = _currentSubAnimationValue;
    // The time left is the new total less the seconds the ring already stands for: at 0.5 of 60
    // with a new total of 90, that is 90 - 30 = 60 seconds. Starting from the ring's own value
    // avoids a jump back to 30 / 90.
    RestartFill(from, static_cast<float>(totalSeconds) - from * static_cast<float>(oldTotal));
}

void ProgressBarAnimation::OnDisable() {
    // The count stays "playing" so that enabling again resumes it.
    if (_animationSequence && _animationSequence.IsActive()) _animationSequence.Kill();
    if (_subAnimationTweener && _subAnimationTweener.IsActive()) _subAnimationTweener.Kill();
}

void ProgressBarAnimation::OnEnable() {
    if (!_isAnimationPlaying) return;
    const bool sequenceActive = _animationSequence && _animationSequence.IsActive();
    const bool fillActive = _subAnimationTweener && _subAnimationTweener.IsActive();
    if (sequenceActive || fillActive) return;
    // The flag is dropped here and raised again by `StartAnimation`. The ring picks up at the last
    // whole second, not at the point between two seconds where it was cut off.
    Stop();
    StartAnimation();
}

void ProgressBarAnimation::OnDestroy() { KillTweens(); }

}  // namespace uielements
