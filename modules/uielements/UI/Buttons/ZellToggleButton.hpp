/*
 * Declares the toggle button, its set of resolved colours and the theme keys they come from. Press
 * state and on/off state are kept apart: the press state picks the colour set, and the on/off
 * state picks between colours within it and poses the badge. Initialize must run before the button
 * reacts to clicks or theme changes, because it makes the subscriptions. SetState and SetLayout
 * only record a value, while UpdateState and the UpdateStyle overloads change what is seen.
 */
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
#include "modules/uielements/UI/Buttons/ZellPressButton.hpp"

namespace uielements {

// Colours already resolved from the theme for one press state. The zero defaults are fully
// transparent and serve a press state that has no description.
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
class ZellToggleButton : public ZellPressButton {
public:
    // The recorded press state.
    using ButtonLayout = PressState;

    // Holds theme keys, not colours, so the same description can be resolved again after a theme
    // change.
    struct ZellToggleButtonColorsDescription {
        ButtonLayout _buttonLayout = ButtonLayout::Normal;
        UiElementsThemeColorKey AccentColor = UiElementsThemeColorKey::booster_button_accent_color;
        UiElementsThemeColorKey BackgroundColor = UiElementsThemeColorKey::booster_button_background_color;
        UiElementsThemeColorKey Text = UiElementsThemeColorKey::booster_button_text;
        UiElementsThemeColorKey TextBadge = UiElementsThemeColorKey::booster_button_text_badge;
        UiElementsThemeColorKey DisabledColor = UiElementsThemeColorKey::booster_button_disabled_accent_color;
    };

    // UpdateState moves the badge only when this rect and both badge labels are set; the remaining
    // graphics are optional one by one.
    engine::Ref<engine::RectTransform> BadgeRect;
    engine::Ref<engine::Image> Background;
    // Its alpha is 1 for on and 0 for off; recolouring changes only the other channels.
    engine::Ref<engine::Image> BackgroundOutline;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> BadgeBackground;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Label> BadgeTextOn;
    engine::Ref<engine::Label> BadgeTextOff;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedText;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedBadgeTextOn;
    engine::Ref<localization::LocalizedLabelTextField> LocalizedBadgeTextOff;
    // Added on both sides of the badge text: a text 20 wide asks for a badge 27 wide.
    float BadgePadding = 3.5f;
    std::vector<ZellToggleButtonColorsDescription> ColorsDescriptions;

    bool IsInternalSubscribed = false;
    engine::Sequence SequenceUpdateState;
    // Filled on demand by GetButtonColors and cleared on a theme change. Ownership is shared
    // because running colour tweens hold on to their set.
    std::map<ButtonLayout, std::shared_ptr<ZellToggleButtonColors>> Colors;

    // Raised by a click of the engine button.
    base::Event<>& onClick() noexcept { return OnClickEvent; }

    virtual ButtonLayout Layout() const { return pressState_; }
    virtual void SetLayout(ButtonLayout layout) { pressState_ = layout; }
    virtual bool State() const { return state_; }
    // Changes neither colours nor badge. Called before initialization, it sets the state that
    // EnsureInitialized starts with.
    virtual void SetState(bool isOn) { state_ = isOn; }
    virtual void Initialize(bool isOn);
    virtual void InternalSubscribe();
    virtual void InternalUnsubscribe();
    virtual void OnClick();
    virtual void OnThemeChanged();
    virtual void UpdateStyle();
    virtual void UpdateStyle(ButtonLayout buttonLayout);
    virtual void UpdateStyle(const ZellToggleButtonColors& buttonColors, bool isOn);
    void UpdateLayout() override;
    virtual std::shared_ptr<ZellToggleButtonColors> GetButtonColors(ButtonLayout buttonLayout);
    engine::Sequence UpdateColors(ButtonLayout buttonLayout, float duration, bool instant) override;
    // Returns the running sequence, or an empty one when the change was instant or the badge is
    // incomplete.
    virtual engine::Sequence UpdateState(bool isOn, bool instant);
    // `posOn` is where the on text rests while the button is off, and `posOff` where the off text
    // rests while it is on; the visible text sits at 0.
    virtual void UpdateStateInstant(bool isOn, float posOn, float posOff, engine::Vector2 textSizeResult,
                                    engine::Vector2 badgeSize);
    virtual void KillUpdateBadgeAnimations();

protected:
    void OnDestroy() override;
    void EnsureInitialized() override { Initialize(state_); }

private:
    base::Event<> OnClickEvent;
    bool state_ = false;
    base::ScopedConnection themeToken_;
    base::ScopedConnection clickToken_;
};

}  // namespace uielements
