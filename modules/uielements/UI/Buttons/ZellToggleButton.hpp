#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

class ZellToggleButtonColors {
public:
    engine::Color AccentColor{0, 0, 0, 0};
    engine::Color BackgroundColor{0, 0, 0, 0};
    engine::Color Text{0, 0, 0, 0};
    engine::Color TextBadge{0, 0, 0, 0};
    engine::Color DisableColor{0, 0, 0, 0};

    ZellToggleButtonColors() = default;
    ZellToggleButtonColors(engine::Color accent, engine::Color background, engine::Color text, engine::Color textBadge,
                           engine::Color disable)
        : AccentColor(accent), BackgroundColor(background), Text(text), TextBadge(textBadge), DisableColor(disable) {}
};

// An on/off button whose badge slides between an "on" and an "off" text and whose outline shows
// the on state. A click only reports; the listener decides and calls UpdateState.
class ZellToggleButton : public engine::Button {
public:
    // The recorded press state.
    enum class ButtonLayout : std::int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    struct AnimationParams {
        float PressDownDuration = 0.1f;
        float PressUpDuration = 0.3f;
        float PressedScale = 0.9f;
        float BadgeSizeChangeDuration = 0.05f;
    };

    struct ZellToggleButtonColorsDescription {
        ButtonLayout _buttonLayout = ButtonLayout::Normal;
        UiElementsThemeColorKey AccentColor = UiElementsThemeColorKey::booster_button_accent_color;
        UiElementsThemeColorKey BackgroundColor = UiElementsThemeColorKey::booster_button_background_color;
        UiElementsThemeColorKey Text = UiElementsThemeColorKey::booster_button_text;
        UiElementsThemeColorKey TextBadge = UiElementsThemeColorKey::booster_button_text_badge;
        UiElementsThemeColorKey DisabledColor = UiElementsThemeColorKey::booster_button_disabled_accent_color;
    };

    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::RectTransform> AnimationRect;
    engine::Ref<engine::RectTransform> BadgeRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> BackgroundOutline;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> BadgeBackground;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Label> BadgeTextOn;
    engine::Ref<engine::Label> BadgeTextOff;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedText;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedBadgeTextOn;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedBadgeTextOff;
    bool EnableScaleAnimations = true;
    AnimationParams Animation;
    float BadgePadding = 3.5f;
    std::vector<ZellToggleButtonColorsDescription> ColorsDescriptions;

    bool IsInitialized = false;
    bool IsInternalSubscribed = false;
    float Width = 0;
    engine::Sequence SequencePress;
    engine::Sequence SequenceUpdateState;
    std::map<ButtonLayout, std::shared_ptr<ZellToggleButtonColors>> Colors;

    // Raised by a click of the engine button.
    base::Event<>& onClick() noexcept { return OnClickEvent; }

    virtual ButtonLayout Layout() const { return layout_; }
    virtual void SetLayout(ButtonLayout layout) { layout_ = layout; }
    virtual bool State() const { return state_; }
    virtual void SetState(bool isOn) { state_ = isOn; }
    virtual void Initialize(bool isOn);
    virtual void InternalSubscribe();
    virtual void InternalUnsubscribe();
    virtual void OnClick();
    virtual void OnThemeChanged();
    virtual void UpdateStyle();
    virtual void UpdateStyle(ButtonLayout buttonLayout);
    virtual void UpdateStyle(const ZellToggleButtonColors& buttonColors, bool isOn);
    virtual void UpdateLayout();
    virtual std::shared_ptr<ZellToggleButtonColors> GetButtonColors(ButtonLayout buttonLayout);
    virtual engine::Sequence TransitionToPressed(bool instant);
    virtual engine::Sequence TransitionToNormal(bool instant);
    virtual engine::Sequence TransitionToDisabled(bool instant);
    virtual engine::Sequence UpdateColors(ButtonLayout buttonLayout, float duration, bool instant);
    virtual engine::Sequence UpdateState(bool isOn, bool instant);
    virtual void UpdateStateInstant(bool isOn, float posOn, float posOff, engine::Vector2 textSizeResult,
                                    engine::Vector2 badgeSize);
    virtual void KillPressAnimations();
    virtual void KillUpdateBadgeAnimations();
    virtual void KillAllAnimations();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnDestroy() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    engine::Sequence PressTo(ButtonLayout layout, engine::Vector3 scale, float duration, bool instant, bool restoreOnKill);

    base::Event<> OnClickEvent;
    ButtonLayout layout_ = ButtonLayout::Normal;
    bool state_ = false;
    base::EventToken themeToken_;
    base::EventToken clickToken_;
};

}  // namespace uielements
