/*
 * Declares the component that owns the popup's running tweens and the references they act on. The
 * view drives it through three calls: show, hide and a button update that takes whether a swap is
 * possible. Target colours are plain fields read when a button update starts, so changing them has
 * no effect until the next one. References may be empty, in which case that part of the animation
 * is left out.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Windows/Swap/SwapButtonsResizer.hpp"

namespace game {

// A forward declaration is enough, as this header just holds a reference to the view.
class SwapPopupView;

// The swap popup's tweens: the panel sliding up and down with its fades, and the action buttons
// turning on and off.
class SwapPopupAnimator : public engine::Component {
public:
    // The whole popup's group: PlayShow sets its alpha to 1 directly and PlayHide turns off its
    // input.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::CanvasGroup> _scorePanelEdgeCanvasGroup;
    engine::Ref<engine::CanvasGroup> _fadeoutCanvasGroup;
    engine::Ref<engine::CanvasGroup> _bottomPanelCanvasGroup;
    engine::Ref<engine::RectTransform> _bottomPanelRectTransform;
    engine::Ref<SwapButtonsResizer> _swapButtonsResizer;
    engine::Ref<engine::Button> _swapButton;
    engine::Ref<engine::RectTransform> _swapButtonRectTransform;
    engine::Ref<engine::Image> _swapButtonShadow;
    engine::Color _swapButtonShadowColor = engine::Color::Rgba(0, 0, 0, 40);
    engine::Ref<engine::Image> _swapButtonBackground;
    engine::Ref<engine::Label> _swapButtonText;
    engine::Ref<engine::Label> _swapButtonText2;
    engine::Ref<engine::Graphic> _swapButtonIcon;
    // White is a placeholder until the theme's colours are written in.
    engine::Color _swapButtonActiveBackgroundColor = engine::Color::White();
    engine::Color _swapButtonInactiveBackgroundColor = engine::Color::White();
    engine::Color _swapButtonActiveTextColor = engine::Color::White();
    engine::Color _swapButtonInactiveTextColor = engine::Color::White();
    engine::Ref<engine::Image> _swapAndPassButtonShadowImage;
    engine::Color _swapAndPassButtonShadowColor = engine::Color::Rgba(0, 0, 0, 40);
    engine::Ref<engine::Label> _swapAndPassButtonText;
    engine::Color _swapAndPassButtonActiveTextColor = engine::Color::White();
    engine::Color _swapAndPassButtonInactiveTextColor = engine::Color::White();
    // Its alpha, not a colour, carries the on state: 1 when a swap is possible, 0 when not.
    engine::Ref<engine::CanvasGroup> _swapAndPassActiveBackgroundCanvasGroup;
    float _transitionDuration = 0.3f;
    engine::Ref<SwapPopupView> _swapPopupView;

    // With these values the edge fades over 0 to 0.2 s, the panel slides from 0.05 to 0.45 s, and
    // the dimming fades from 0.1 to 0.5 s because of its doubled delay.
    static constexpr float _ShowDuration = 0.4f;
    static constexpr float _EdgeFadeInDuration = 0.2f;
    static constexpr float _ShowDelay = 0.05f;
    static constexpr float _HideDuration = 0.4f;

    void PlayShow(std::function<void()> onComplete);
    void PlayHide(float delay, std::function<void()> onComplete);
    void AnimateButtons(bool canSwap);
    // Waits `delay`, then fades over `duration`; the fade carries `delay` as its own start delay
    // too, so it begins twice `delay` after the returned sequence starts.
    engine::Sequence FadeIn(engine::CanvasGroup* canvas, float duration, float delay);
    engine::Sequence FadeOut(engine::CanvasGroup* canvas, float duration, float delay);
    engine::Tween ColorTo(engine::Graphic* graphic, engine::Color target, float duration);

    // Covers showing and hiding, not the button colour tweens.
    bool IsPlaying() const { return _animationSequence.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TakeDefaultPosition();
    float PanelHeight() const;
    engine::Routine ResizeAtEndOfFrame();

    // Meaningful once hasDefaultPosition_ is true; zero before that.
    engine::Vector2 _defaultBottomPanelPosition{};
    bool hasDefaultPosition_ = false;
    engine::Sequence _animationSequence;
    std::vector<engine::Tween> buttonTweens_;
};

}  // namespace game
