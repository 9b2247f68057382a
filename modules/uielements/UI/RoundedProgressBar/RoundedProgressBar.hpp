#pragma once

#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uielements {

// A square ring that fills with the progress, with a fixed cap at the start, a cap that turns
// with the progress end, and the percentage or a custom text in the middle.
class RoundedProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _back;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::RectTransform> _static;
    engine::Ref<engine::RectTransform> _dynamic;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::Label> _value;
    bool _isFontSizeAdjusting = false;
    float _fontSizeScale = 0.3f;

    void SetProgress(float progress) { SetProgress(progress, false, false, std::string()); }
    void SetProgress(float progress, bool isOnlyProgress, bool isCustomTextValue, const std::string& value);
    void SetProgressValue(float progress) { SetProgress(progress, true, false, std::string()); }
    void SetTextValue(const std::string& text);
    // Square at the layout element's minimum width, with the caps scaled to it.
    void UpdateSize();
    void Init();

protected:
    void Awake() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
};

// Counts whole seconds up on a bar once a second of real time while its ring fills smoothly
// towards full on game time.
class ProgressBarAnimation : public engine::Component {
public:
    engine::Ref<RoundedProgressBar> _target;
    base::Event<int> OnCurrentSeconds;

    void Play(int totalSeconds, int startSeconds);
    void Stop();
    void UpdateCurrentValue(int currentSeconds);
    // Only a larger total is taken; the ring goes on from where it is.
    void UpdateMaximumValue(int totalSeconds);
    bool IsPlay() const noexcept { return _isAnimationPlaying; }
    int CurrentSeconds() const noexcept { return _currentSeconds; }
    int TotalSeconds() const noexcept { return _totalSeconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartAnimation();
    void Tick();
    void RestartFill(float from, float duration);
    void KillTweens();
    // A total of 0 seconds counts as full, so nothing divides by it.
    float Fraction(int seconds) const;

    engine::Sequence _animationSequence;
    engine::Tween _subAnimationTweener;
    int _currentSeconds = 0;
    int _totalSeconds = 0;
    bool _isAnimationPlaying = false;
    float _currentSubAnimationValue = 0;
};

}  // namespace uielements
