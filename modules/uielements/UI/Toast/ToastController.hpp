/*
 * Declares the data a toast card is opened with and the component that shows it. A host fills a
 * ToastControllerSettings and hands it to OnInit, and the component keeps it as private state that
 * outsiders read through const accessors. Showing and hiding have one sequence each, and both
 * report their end through a callback. The steps are virtual, so a subclass can replace colours,
 * text or layout separately.
 */
#pragma once

#include <functional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace uielements {

class ToastControllerSettings {
public:
    std::string TitleText;
    std::string DescriptionText;
    // The seven colours hold Clear until a constructor or the caller sets them, so settings built
    // with only texts carry no usable colours of their own.
    engine::Color BackgroundColor = engine::Color::Clear();
    engine::Color BackgroundIconColor = engine::Color::Clear();
    engine::Color IconOfflineColor = engine::Color::Clear();
    engine::Color TitleColor = engine::Color::Clear();
    engine::Color DescriptionColor = engine::Color::Clear();
    engine::Color CloseButtonBackgroundColor = engine::Color::Clear();
    engine::Color CloseButtonCrossIconColor = engine::Color::Clear();
    // May be empty, as it is after default construction. Calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<void()> OnClickEvent;
    // Starts false, so default-built settings do not ask for the theme's colours.
    bool OverrideColors = false;

    ToastControllerSettings() = default;
    // Every colour given: they are applied.
    ToastControllerSettings(std::string titleText, std::string descriptionText, std::function<void()> onClickEvent,
                            engine::Color backgroundColor, engine::Color backgroundIconColor,
                            engine::Color iconOfflineColor, engine::Color titleColor, engine::Color descriptionColor,
                            engine::Color closeButtonBackgroundColor, engine::Color closeButtonCrossIconColor);
    // With `overrideColors` the colours come from the theme's toast keys.
    ToastControllerSettings(std::string titleText, std::string descriptionText, std::function<void()> onClickEvent,
                            bool overrideColors);
};

// A notice card that slides down into place from above while fading in. The host places it,
// decides when it shows and hides, and what its close button does.
class ToastController : public engine::UIBehaviour {
public:
    static constexpr float AnimationOffset = 142;
    static constexpr float Duration = 0.3f;

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _iconOfflineBackground;
    engine::Ref<engine::Image> _buttonCloseBackground;
    engine::Ref<engine::Image> _iconOffline;
    engine::Ref<engine::Image> _iconClose;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _description;
    engine::Ref<localization::LocalizedLabelFont> _titleLocalizedLabelFont;
    engine::Ref<localization::LocalizedLabelFont> _descriptionLocalizedLabelFont;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    // Plain members rather than constants, so each card can carry its own measures. The three text
    // spaces default to 12 + 4 + 12 = 28, against a minimal height of 90.
    float _tabletContentWidth = 355;
    float _titleMinHeight = 22;
    float _minimalHeight = 90;
    float _spaceBeforeTexts = 12;
    float _spaceBetweenTexts = 4;
    float _spaceAfterTexts = 12;

    // Hands out a plain pointer that is null while the reference is unset, so test the result
    // before using it.
    engine::RectTransform* Rect() const { return _rectTransform.Get(); }
    const ToastControllerSettings& Settings() const noexcept { return _settings; }
    const engine::Sequence& ShowSequence() const noexcept { return _showSequence; }
    const engine::Sequence& HideSequence() const noexcept { return _hideSequence; }
    engine::Vector2 StartAnchoredPosition() const noexcept { return _startAnchoredPosition; }

    virtual void OnInit(ToastControllerSettings settings);
    virtual void OnSubscribe();
    virtual void OnUnsubscribe();
    virtual void PlayShow(std::function<void()> onComplete, bool needAnimation);
    virtual void PlayHide(std::function<void()> onComplete, bool needAnimation);
    virtual void OnUnload();
    virtual void OnOrientationChanged();
    virtual void OnLanguageChange(std::string title, std::string description);
    virtual void ConfigureColors();
    virtual void ConfigureText();
    virtual void ConfigureTextArabic();
    virtual void ConfigureLayoutWidth();
    virtual void ConfigureLayoutHeight();
    virtual void OnCloseClick();

private:
    // Private and not virtual: a subclass that overrides PlayShow or PlayHide cannot call it, and
    // sees the sequences only through the const accessors.
    void KillSequences();

    ToastControllerSettings _settings;
    engine::Sequence _showSequence;
    engine::Sequence _hideSequence;
    engine::AnimationCurve _easeCurve;
    engine::Vector2 _startAnchoredPosition{};
    // Declared last and therefore destroyed first, before the sequences and the settings.
    base::ScopedConnection _closeToken;
};

}  // namespace uielements
