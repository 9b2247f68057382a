#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
#include "modules/uielements/UI/Utils/AmountFormatter.hpp"

namespace uielements {

class ZellBoosterButtonColors {
public:
    engine::Color AccentColor{0, 0, 0, 0};
    engine::Color BackgroundColor{0, 0, 0, 0};
    engine::Color Text{0, 0, 0, 0};
    engine::Color TextBadge{0, 0, 0, 0};

    ZellBoosterButtonColors() = default;
    ZellBoosterButtonColors(engine::Color accent, engine::Color background, engine::Color text, engine::Color textBadge)
        : AccentColor(accent), BackgroundColor(background), Text(text), TextBadge(textBadge) {}
};

class ZellBoosterButton;

class ZellBoosterButtonData {
public:
    enum class ButtonLayoutKind : std::int32_t { Normal = 0, AdBackground = 1 };

    ButtonLayoutKind ButtonLayout = ButtonLayoutKind::Normal;
    std::int32_t Amount = 0;
    bool ShowAdOnZero = false;
    std::int32_t AdIncreaseAmount = 0;
    std::shared_ptr<IAmountFormatter> Formatter;

    ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                          std::int32_t adIncreaseAmount);
    ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                          std::int32_t adIncreaseAmount, std::shared_ptr<IAmountFormatter> formatter);
};

// A booster (power-up) button whose badge shows an amount; at zero the badge can read "Ad", or
// the button can switch to an ad background showing what an ad would add.
class ZellBoosterButton : public engine::Button {
public:
    using ButtonLayout = ZellBoosterButtonData::ButtonLayoutKind;
    enum class ButtonState : std::int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    struct AnimationParams {
        float PressDownDuration = 0.1f;
        float PressUpDuration = 0.3f;
        float PressedScale = 0.9f;
        float BadgeSizeChangeDuration = 0.05f;
    };

    // One per press state, authored in the template.
    struct ZellBoosterButtonColorsDescription {
        ButtonState _buttonState = ButtonState::Normal;
        UiElementsThemeColorKey AccentColor = UiElementsThemeColorKey::booster_button_accent_color;
        UiElementsThemeColorKey BackgroundColor = UiElementsThemeColorKey::booster_button_background_color;
        UiElementsThemeColorKey Text = UiElementsThemeColorKey::booster_button_text;
        UiElementsThemeColorKey TextBadge = UiElementsThemeColorKey::booster_button_text_badge;
    };

    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::RectTransform> AnimationRect;
    engine::Ref<engine::RectTransform> BadgeRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> BackgroundAd;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> IconAd;
    engine::Ref<engine::Image> BadgeBackground;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Label> BadgeText;
    engine::Ref<engine::Label> BadgeTextAnimation;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedText;
    engine::Ref<localization::LocalizedLabelFont> LocalizedBadgeText;
    engine::Ref<localization::LocalizedLabelFont> LocalizedBadgeTextAnimation;
    bool EnableScaleAnimations = true;
    AnimationParams Animation;
    float BadgePadding = 3.5f;
    std::vector<ZellBoosterButtonColorsDescription> ColorsDescriptions;

    bool IsInitialized = false;
    bool IsInternalSubscribed = false;
    float Width = 0;
    engine::Sequence SequencePress;
    engine::Sequence SequenceUpdateBadge;
    std::map<ButtonState, std::shared_ptr<ZellBoosterButtonColors>> Colors;

    virtual ButtonState State() const { return state_; }
    virtual void SetState(ButtonState state) { state_ = state; }
    virtual const std::shared_ptr<ZellBoosterButtonData>& Data() const { return data_; }
    virtual void SetData(std::shared_ptr<ZellBoosterButtonData> data);
    virtual void Initialize(std::shared_ptr<ZellBoosterButtonData> data);
    virtual void InternalSubscribe();
    virtual void InternalUnsubscribe();
    virtual void OnThemeChanged();
    virtual void UpdateStyle();
    virtual void UpdateStyle(ButtonState buttonState);
    virtual void UpdateStyle(const ZellBoosterButtonColors& buttonColors);
    virtual std::string GetAmountLocalizedValue(std::int32_t amountValue);
    virtual void UpdateLayout();
    virtual engine::Sequence UpdateButtonBackground(float duration, bool instant);
    virtual std::shared_ptr<ZellBoosterButtonColors> GetButtonColors(ButtonState buttonState);
    virtual engine::Sequence TransitionToPressed(bool instant);
    virtual engine::Sequence TransitionToNormal(bool instant);
    virtual engine::Sequence TransitionToDisabled(bool instant);
    virtual engine::Sequence UpdateColors(ButtonState buttonState, float duration, bool instant);
    virtual engine::Sequence UpdateAmount(std::int32_t newAmount, bool moveUp);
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
    engine::Sequence PressTo(ButtonState state, engine::Vector3 scale, float duration, bool instant, bool restoreOnKill);

    ButtonState state_ = ButtonState::Normal;
    std::shared_ptr<ZellBoosterButtonData> data_;
    base::EventToken themeToken_;
};

}  // namespace uielements
