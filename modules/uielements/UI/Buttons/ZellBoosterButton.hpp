/*
 * Declares a press button with an amount badge, along with the data it shows and the colour set it
 * is tinted with. The data object is shared, and the button writes new amounts back into it.
 * Colours start as theme keys listed per press state, are resolved on demand and are cached until
 * the theme changes. The press behaviour comes from the base class, which calls back through
 * EnsureInitialized, UpdateLayout and UpdateColors.
 */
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
#include "modules/uielements/UI/Buttons/ZellPressButton.hpp"
#include "modules/uielements/UI/Utils/AmountFormatter.hpp"

namespace uielements {

// One resolved colour set; a default one is fully transparent, which is what a state without a
// description receives.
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
    // UpdateAmount overwrites this, so anyone sharing the object sees the new value.
    std::int32_t Amount = 0;
    // Read in the Normal layout only; AdBackground has its own handling of zero.
    bool ShowAdOnZero = false;
    // The amount shown on the badge in the AdBackground layout while Amount is 0.
    std::int32_t AdIncreaseAmount = 0;
    // May be null, in which case the button uses a plain AmountFormatter.
    std::shared_ptr<IAmountFormatter> Formatter;

    ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                          std::int32_t adIncreaseAmount);
    ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                          std::int32_t adIncreaseAmount, std::shared_ptr<IAmountFormatter> formatter);
};

// A booster (power-up) button whose badge shows an amount; at zero the badge can read "Ad", or
// the button can switch to an ad background showing what an ad would add.
class ZellBoosterButton : public ZellPressButton {
public:
    using ButtonLayout = ZellBoosterButtonData::ButtonLayoutKind;
    using ButtonState = PressState;

    // One per press state, authored in the template.
    struct ZellBoosterButtonColorsDescription {
        ButtonState _buttonState = ButtonState::Normal;
        UiElementsThemeColorKey AccentColor = UiElementsThemeColorKey::booster_button_accent_color;
        UiElementsThemeColorKey BackgroundColor = UiElementsThemeColorKey::booster_button_background_color;
        UiElementsThemeColorKey Text = UiElementsThemeColorKey::booster_button_text;
        UiElementsThemeColorKey TextBadge = UiElementsThemeColorKey::booster_button_text_badge;
    };

    engine::Ref<engine::RectTransform> BadgeRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> BackgroundAd;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> IconAd;
    engine::Ref<engine::Image> BadgeBackground;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Label> BadgeText;
    // The label that slides in with a new amount; it is hidden again when the change ends.
    engine::Ref<engine::Label> BadgeTextAnimation;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedText;
    engine::Ref<localization::LocalizedLabelFont> LocalizedBadgeText;
    engine::Ref<localization::LocalizedLabelFont> LocalizedBadgeTextAnimation;
    // Applied on both sides of the badge text, so 3.5 adds 7 to the width.
    float BadgePadding = 3.5f;
    std::vector<ZellBoosterButtonColorsDescription> ColorsDescriptions;

    bool IsInternalSubscribed = false;
    // The running amount change, or empty; it must be killed before another one starts.
    engine::Sequence SequenceUpdateBadge;
    // Theme colours already resolved per state; cleared on a theme change.
    std::map<ButtonState, std::shared_ptr<ZellBoosterButtonColors>> Colors;

    virtual ButtonState State() const { return pressState_; }
    // Records the state without recolouring anything; UpdateStyle makes it visible.
    virtual void SetState(ButtonState state) { pressState_ = state; }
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
    void UpdateLayout() override;
    virtual engine::Sequence UpdateButtonBackground(float duration, bool instant);
    virtual std::shared_ptr<ZellBoosterButtonColors> GetButtonColors(ButtonState buttonState);
    engine::Sequence UpdateColors(ButtonState buttonState, float duration, bool instant) override;
    // Returns an empty sequence when there is no data or a badge part is missing, even though the
    // new amount is stored in the latter case.
    virtual engine::Sequence UpdateAmount(std::int32_t newAmount, bool moveUp);
    virtual void KillUpdateBadgeAnimations();

protected:
    void OnDestroy() override;
    // Lets the base class trigger initialization from pointer and selection events, with whatever
    // data is set by then.
    void EnsureInitialized() override { Initialize(data_); }

private:
    std::shared_ptr<ZellBoosterButtonData> data_;
    base::ScopedConnection themeToken_;
};

}  // namespace uielements
