#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

// The press state machine of the booster and toggle buttons: a press scales the animated rect
// down and recolours the button, a release or a disable scales it back. What the colours are
// and how the button lays itself out is left to the button.
class ZellPressButton : public engine::Button {
public:
    // The recorded press state.
    enum class PressState : std::int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    struct AnimationParams {
        float PressDownDuration = 0.1f;
        float PressUpDuration = 0.3f;
        float PressedScale = 0.9f;
        float BadgeSizeChangeDuration = 0.05f;
    };

    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::RectTransform> AnimationRect;
    bool EnableScaleAnimations = true;
    AnimationParams Animation;

    bool IsInitialized = false;
    float Width = 0;
    engine::Sequence SequencePress;

    virtual void UpdateLayout() = 0;
    virtual engine::Sequence UpdateColors(PressState pressState, float duration, bool instant) = 0;
    virtual engine::Sequence TransitionToPressed(bool instant);
    virtual engine::Sequence TransitionToNormal(bool instant);
    virtual engine::Sequence TransitionToDisabled(bool instant);
    virtual void KillPressAnimations();
    virtual void KillAllAnimations();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnRectTransformDimensionsChange() override;

protected:
    // Initializes the button with what it already holds; nothing once it is initialized.
    virtual void EnsureInitialized() = 0;
    void DoStateTransition(SelectionState state, bool instant) override;

    static engine::Color ThemeColor(UiElementsThemeColorKey key);

    template <class G>
    static void SetKeepingAlpha(G* graphic, engine::Color color) {
        if (graphic) graphic->SetColor(color.WithAlpha(graphic->color().a));
    }

    template <class G>
    static void SetAlpha(G* graphic, float alpha) {
        if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
    }

    PressState pressState_ = PressState::Normal;

private:
    engine::Sequence PressTo(PressState pressState, engine::Vector3 scale, float duration, bool instant,
                             bool restoreOnKill);
};

}  // namespace uielements
