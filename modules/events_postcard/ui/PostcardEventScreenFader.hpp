#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"

namespace events_postcard {

// The full-screen cover the event screen opens and closes behind, faded on game time.
class PostcardEventScreenFader : public engine::Component {
public:
    engine::Ref<engine::GameObject> _fadeObj;
    engine::Ref<engine::Graphic> _fadeGraphic;
    float _hideFadeDuration = 0.2f;
    std::array<float, 4> _hideFadeEase{0.25f, 0.1f, 0.25f, 1};
    float _showFadeDuration = 0.1f;
    std::array<float, 4> _showFadeEase{0.25f, 0.1f, 0.25f, 1};

    // Builds the curves; with `useFader` the cover is shown opaque, else hidden.
    void PrepareToHide(bool useFader);
    // The screen has appeared: the cover fades out, then hides.
    void LaunchHide(std::function<void()> onDone);
    // The screen is about to go: the cover fades in and stays.
    void LaunchShow(std::function<void()> onDone);
    bool IsFading() const { return _tween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);

    engine::AnimationCurve _hideEase;
    engine::AnimationCurve _showEase;
    engine::Tween _tween;
};

}  // namespace events_postcard
