/*
 * Shows a toast with a title, a description and a close button, fitting its height to the texts
 * and sliding and fading it in and out. OnInit comes first: it stores the settings, builds the
 * easing curve and records the resting position that both animations are measured from. PlayShow
 * applies texts, sizes and colours before it animates, and PlayHide ends by deactivating the
 * object. Both share the two sequence handles and stop whatever is still running, while
 * orientation and language changes repeat only the text and layout steps.
 */
#include "modules/uielements/UI/Toast/ToastController.hpp"

#include <algorithm>

#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

namespace {

// A key missing from the theme yields Color::Clear() instead of an error.
engine::Color Lookup(UiElementsThemeColorKey key) {
    engine::Color color;
    if (!themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) color = engine::Color::Clear();
    return color;
}

}  // namespace

ToastControllerSettings::ToastControllerSettings(std::string titleText, std::string descriptionText,
                                                 std::function<void()> onClickEvent, engine::Color backgroundColor,
                                                 engine::Color backgroundIconColor, engine::Color iconOfflineColor,
                                                 engine::Color titleColor, engine::Color descriptionColor,
                                                 engine::Color closeButtonBackgroundColor,
                                                 engine::Color closeButtonCrossIconColor)
    : TitleText(std::move(titleText)),
      DescriptionText(std::move(descriptionText)),
      BackgroundColor(backgroundColor),
      BackgroundIconColor(backgroundIconColor),
      IconOfflineColor(iconOfflineColor),
      TitleColor(titleColor),
      DescriptionColor(descriptionColor),
      CloseButtonBackgroundColor(closeButtonBackgroundColor),
      CloseButtonCrossIconColor(closeButtonCrossIconColor),
      OnClickEvent(std::move(onClickEvent)),
      OverrideColors(true) {}

// With overrideColors the theme colours are read once, here, so a later theme change does not
// reach these settings. Without it the colour fields keep their defaults and ConfigureColors
// ignores them.
ToastControllerSettings::ToastControllerSettings(std::string titleText, std::string descriptionText,
                                                 std::function<void()> onClickEvent, bool overrideColors)
    : TitleText(std::move(titleText)),
      DescriptionText(std::move(descriptionText)),
      OnClickEvent(std::move(onClickEvent)),
      OverrideColors(overrideColors) {
    if (!overrideColors) return;
    using Key = UiElementsThemeColorKey;
    BackgroundColor = Lookup(Key::toast_background);
    BackgroundIconColor = Lookup(Key::toast_offline_icon_background);
    IconOfflineColor = Lookup(Key::toast_offline_icon);
    CloseButtonBackgroundColor = Lookup(Key::toast_cross_icon_background);
    CloseButtonCrossIconColor = Lookup(Key::toast_cross_icon);
    TitleColor = Lookup(Key::toast_title_text);
    DescriptionColor = Lookup(Key::toast_description_text);
}

void ToastController::OnInit(ToastControllerSettings settings) {
    _settings = std::move(settings);
    _easeCurve = ui::AnimationUtils::CreateCurve(0.64f, 0.04f, 0.35f, 1);
    // Has to run while the toast is at its resting place, since PlayShow ends at this position and
    // PlayHide moves away from it.
    if (_rectTransform) _startAnchoredPosition = _rectTransform->anchoredPosition();
}

void ToastController::OnSubscribe() {
    if (!_closeButton || _closeToken.Connected()) return;
    _closeToken = _closeButton->onClick.Connect([this] { OnCloseClick(); });
}

void ToastController::OnUnsubscribe() {
    if (!_closeButton) return;
    _closeToken.Disconnect();
}

// Only calls the callback; hiding the toast is left to whoever supplied it.
void ToastController::OnCloseClick() {
    if (_settings.OnClickEvent) _settings.OnClickEvent();
}

// Run before a new animation so that an unfinished show and a hide never drive the same position
// and alpha together.
void ToastController::KillSequences() {
    if (_showSequence) _showSequence.Kill(false);
    if (_hideSequence) _hideSequence.Kill(false);
    _showSequence = {};
    _hideSequence = {};
}

void ToastController::OnUnload() { KillSequences(); }

// The object is activated and given its width and texts before the height is measured, because the
// height depends on how the texts wrap. The Arabic step follows, when the labels have their final
// size.
void ToastController::PlayShow(std::function<void()> onComplete, bool needAnimation) {
    gameObject()->SetActive(true);
    ConfigureLayoutWidth();
    ConfigureText();
    ConfigureLayoutHeight();
    ConfigureTextArabic();
    ConfigureColors();
    KillSequences();
    engine::RectTransform* rect = _rectTransform.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!needAnimation) {
        if (rect) rect->SetAnchoredPosition(_startAnchoredPosition);
        if (group) group->SetAlpha(1);
        if (onComplete) onComplete();
        return;
    }
    const engine::Vector2 from{_startAnchoredPosition.x, _startAnchoredPosition.y + AnimationOffset};
    _showSequence = engine::Tweens::Sequence();
    _showSequence.SetLink(gameObject());
    // Tells whether the sequence already holds a tween. The first one is appended and the fade
    // joins it to run in parallel; with no rect the fade is appended itself, and with neither an
    // interval keeps completion at Duration.
    bool placed = false;
    if (rect) {
        rect->SetAnchoredPosition(from);
        _showSequence.Append(engine::DOAnchorPos(rect, _startAnchoredPosition, Duration).SetEase(_easeCurve));
        placed = true;
    }
    if (group) {
        group->SetAlpha(0);
        auto fade = engine::DOFade(group, 1.0f, Duration).SetEase(_easeCurve);
        if (placed) _showSequence.Join(fade);
        else _showSequence.Append(fade);
        placed = true;
    }
    if (!placed) _showSequence.AppendInterval(Duration);
    _showSequence.OnComplete([this, onComplete = std::move(onComplete)] {
        // The handle is cleared before the callback, so a PlayHide started from there finds no
        // show sequence to kill.
        _showSequence = {};
        if (onComplete) onComplete();
    });
}

// In both branches onComplete runs before the object is deactivated, so showing the toast again
// from inside it would be undone by SetActive(false).
void ToastController::PlayHide(std::function<void()> onComplete, bool needAnimation) {
    KillSequences();
    engine::RectTransform* rect = _rectTransform.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!needAnimation) {
        if (rect) rect->SetAnchoredPosition(_startAnchoredPosition);
        if (group) group->SetAlpha(0);
        if (onComplete) onComplete();
        gameObject()->SetActive(false);
        return;
    }
    const engine::Vector2 to{_startAnchoredPosition.x, _startAnchoredPosition.y + AnimationOffset};
    _hideSequence = engine::Tweens::Sequence();
    _hideSequence.SetLink(gameObject());
    bool placed = false;
    if (rect) {
        _hideSequence.Append(engine::DOAnchorPos(rect, to, Duration).SetEase(_easeCurve));
        placed = true;
    }
    if (group) {
        // The fade starts from full alpha even if a show was cut short, while the slide starts
        // from wherever the toast is.
        group->SetAlpha(1);
        auto fade = engine::DOFade(group, 0.0f, Duration).SetEase(_easeCurve);
        if (placed) _hideSequence.Join(fade);
        else _hideSequence.Append(fade);
        placed = true;
    }
    if (!placed) _hideSequence.AppendInterval(Duration);
    _hideSequence.OnComplete([this, onComplete = std::move(onComplete)] {
        _hideSequence = {};
        if (onComplete) onComplete();
        gameObject()->SetActive(false);
    });
}

// Sets the plain strings from _settings again first, so the Arabic step does not work on its own
// earlier result.
void ToastController::OnOrientationChanged() {
    ConfigureText();
    ConfigureLayoutWidth();
    ConfigureLayoutHeight();
    ConfigureTextArabic();
}

void ToastController::OnLanguageChange(std::string title, std::string description) {
    // Stored as well as displayed, because a later orientation change reads the texts from
    // _settings.
    _settings.TitleText = std::move(title);
    _settings.DescriptionText = std::move(description);
    ConfigureText();
    ConfigureLayoutHeight();
    ConfigureTextArabic();
}

void ToastController::ConfigureLayoutWidth() {
    if (!core::ScreenUtils::IsTablet() || !_rectTransform) return;
    _rectTransform->SetAnchorMin({0.5f, 1});
    _rectTransform->SetAnchorMax({0.5f, 1});
    // The height of 70 is provisional: both callers run ConfigureLayoutHeight afterwards, which
    // replaces it.
    _rectTransform->SetSizeDelta({_tabletContentWidth, 70});
}

void ToastController::ConfigureText() {
    if (_title) _title->SetText(_settings.TitleText);
    if (_titleLocalizedLabelFont) _titleLocalizedLabelFont->Start();
    if (_description) _description->SetText(_settings.DescriptionText);
    if (_descriptionLocalizedLabelFont) _descriptionLocalizedLabelFont->Start();
}

// Stacks the texts from the top and grows the toast to fit. With, say, a title of 24, a
// description of 40 and spaces of 12 before, 4 between and 12 after, the description sits at y -40
// and the toast is 92 high, unless _minimalHeight is larger. A missing title still takes
// _titleMinHeight.
void ToastController::ConfigureLayoutHeight() {
    float titleHeight = _titleMinHeight;
    if (_title) {
        const float width = _title->rectTransform()->rect().width;
        titleHeight = std::max(_title->GetPreferredValues(width, 0).y, _titleMinHeight);
        _title->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, titleHeight);
    }
    float descriptionHeight = 0;
    if (_description) {
        engine::RectTransform* rect = _description->rectTransform();
        rect->SetAnchoredPosition(
            {rect->anchoredPosition().x, -(titleHeight + _spaceBeforeTexts + _spaceBetweenTexts)});
        descriptionHeight = _description->GetPreferredValues(rect->rect().width, 0).y;
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, descriptionHeight);
    }
    if (_rectTransform) {
        const float height = std::max(_minimalHeight, _spaceBeforeTexts + titleHeight + _spaceBetweenTexts +
                                                          descriptionHeight + _spaceAfterTexts);
        _rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

void ToastController::ConfigureTextArabic() {
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (!localization || !localization->IsArabic()) return;
    if (_title && !_title->text().empty()) localization::LabelTextExt::FixArabicLines(*_title, true, {});
    if (_description && !_description->text().empty())
        localization::LabelTextExt::FixArabicLines(*_description, true, {});
}

void ToastController::ConfigureColors() {
    // Without the override the graphics keep the colours they already have.
    if (!_settings.OverrideColors) return;
    if (_background) _background->SetColor(_settings.BackgroundColor);
    if (_iconOfflineBackground) _iconOfflineBackground->SetColor(_settings.BackgroundIconColor);
    if (_buttonCloseBackground) _buttonCloseBackground->SetColor(_settings.CloseButtonBackgroundColor);
    if (_iconOffline) _iconOffline->SetColor(_settings.IconOfflineColor);
    if (_iconClose) _iconClose->SetColor(_settings.CloseButtonCrossIconColor);
    if (_title) _title->SetColor(_settings.TitleColor);
    if (_description) _description->SetColor(_settings.DescriptionColor);
    if (_closeButton) {
        engine::ColorBlock block;
        // Every button state except pressed uses the background colour at zero alpha, so the tint
        // shows only during a press; a fade duration of 0 makes it switch at once.
        const engine::Color hidden = _settings.CloseButtonBackgroundColor.WithAlpha(0);
        block.normalColor = hidden;
        block.highlightedColor = hidden;
        block.selectedColor = hidden;
        block.disabledColor = hidden;
        block.pressedColor = _settings.CloseButtonBackgroundColor;
        block.colorMultiplier = 1;
        block.fadeDuration = 0;
        _closeButton->SetColors(block);
    }
}

}  // namespace uielements
