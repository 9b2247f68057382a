#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/ZellUI/Animation/TransitionTypes.hpp"

namespace ui {

// The window side of a slide: its content and the dark layer laid over it.
class TransitionWindowBehaviour : public engine::Component, public IAnimatedTransitionWindow {
public:
    engine::Ref<engine::RectTransform> _contentRect;
    engine::Ref<engine::Image> _contentBlackout;

    engine::RectTransform* GetContent() override { return _contentRect.Get(); }
    // Forward darkens from clear to the authored alpha, Back clears; the authored alpha is kept.
    void PlayContentBlackoutFade(ZellTransitionType type, float duration, const engine::AnimationCurve& curve) override;
    void DisableBlackout() override;
};

// The window side of a modal panel: the panel, its dark layers, its dimming backdrop and its mask.
class ModalWindowBehaviour : public engine::Component, public IAnimatedModalWindow {
public:
    engine::Ref<engine::RectTransform> _contentRect;
    engine::Ref<engine::CanvasGroup> _modalContentBlackoutCanvasGroup;
    engine::Ref<engine::CanvasGroup> _modalFullBlackoutCanvasGroup;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Component> _mask;  // a mask or a rect mask
    engine::Ref<engine::Graphic> _maskGraphic;

    engine::RectTransform* GetContent() override { return _contentRect.Get(); }
    void PlayBackgroundFade(ZellTransitionType type, float duration, const engine::AnimationCurve& curve) override;
    void DisableBackground() override;
    void EnableBackground() override;
    void PlayModalFullBlackout(ZellTransitionType type, float duration, const engine::AnimationCurve& curve) override;
    void PlayModalContentBlackout(ZellTransitionType type, float duration,
                                  const engine::AnimationCurve& curve) override;
    void SetMask(bool isOn) override;

protected:
    void OnDisable() override;
};

}  // namespace ui
