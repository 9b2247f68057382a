#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/rateus/UI/RateUsLocalizedLabelTextField.hpp"
#include "modules/rateus/UI/RateUsWindowSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace rateus {

// Fits the popup to the window: at most 327 x 395 points, 16 points clear of the edges, with a
// tighter title and buttons on short screens.
class FeedbackWindowScaler {
public:
    engine::Ref<engine::RectTransform> _popupRt, _titleRt, _inputFieldRt, _buttonsRt;
    float _minWidthPadding = 16, _maxWidth = 327, _minHeightPadding = 16, _maxHeight = 395, _maxHeightSmall = 232,
          _minHeightDefault = 296, _heightBeforeTitle = 44, _heightBeforeTitleSmall = 32, _heightAfterTitle = 16,
          _heightAfterInputField = 98, _bottomOffset = 24, _bottomOffsetSmall = 16;
    float Width = 0, Height = 0;

    void ConfigureWidth(const engine::RectTransform* parent);
    void ConfigureHeight(float parentHeight, float titleHeight);
};

// The typed message: plain text in an operating-system font, no Arabic or Thai letters.
class FeedbackWindowInputField : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform, _textRectTransform, _scrollRectRectTransform;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Label> _placeholder;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _topFade, _bottomFade;
    bool _isSubscribed = false;
    float _canvasScaleFactor = 1;
    engine::Ref<engine::GameObject> _selectedObject;
    int _maxVisibleLinesCount = 0, _caretPosition = 0;
    bool _needApplyCaretPosition = false;
    std::string _savedText;

    // Refused: Arabic script and its presentation forms, and Thai.
    static bool IsRefused(char32_t character);
    // The first installed font with "Roboto" in its name, else "NotoSans-Regular", else the first
    // with "Noto", else the first; none when the list is empty.
    static std::string ChooseFont(const std::vector<std::string>& names);

    void Init();
    void SetLocalization(localization::LocalizationControllerBase* localization);
    void Subscribe(std::function<void(const std::string&)> onValueChanged);
    void Unsubscribe();
    void ResizeInput();
    std::string Text() const { return _inputField ? _inputField->text() : std::string(); }

    // Keeps the caret's line in view and shows the fades where more text is hidden.
    void HandleScroll();

protected:
    void OnDestroy() override { Unsubscribe(); }
    void LateUpdate() override;

private:
    void OnValueChanged(const std::string& text);
    void OnPause(bool paused);

    base::ScopedConnection own_, given_, pause_;
};

class FeedbackWindowView : public ui::AbstractWindowView {
public:
    engine::Ref<engine::Canvas> _canvas;
    FeedbackWindowScaler _scaler;
    engine::Ref<engine::RectTransform> _rectTransform, _contentRectTransform;
    engine::Ref<engine::Button> _sendButton, _cancelButton, _closeButton;
    engine::Ref<engine::GameObject> _sendButtonSelectionBlocker;
    engine::Ref<FeedbackWindowInputField> _inputField;
    engine::Ref<RateUsLocalizedLabelTextField> _titleTextField, _sendButtonTextField, _cancelButtonTextField;
    float _bottomOffset = 16, _topOffset = 16;
    engine::Rect _safeAreaWithoutKeyboardOnInit, _safeAreaWithoutKeyboard;
    bool _isOrientationChanged = false, _isKeyboardVisible = false;
    // Canvas units per point: the window lays out in points.
    float UnitScale = 1;
    // Built from the tablet template: the popup centres in the free area instead of sitting low.
    bool Tablet = false;

    void Initialize();
    void SetLocalization(const std::shared_ptr<localization::LocalizationControllerBase>& localization,
                         const std::shared_ptr<localization::LabelFontsControllerBase>& fonts);
    void OnInputFieldValueChanged(const std::string& text);
    void ResetLayout();
    void SetContentHeight(const engine::Rect& rect);
    void SetContentPosition(const engine::Rect& area);
    void SetContentPositionForAndroid(const engine::Rect& area);
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    // The keyboard follow-up, each frame after the updates.
    void FollowKeyboard();

protected:
    void LateUpdate() override;
    void OnUnsubscribe() override;

private:
    engine::Rect CurrentArea() const;
    void FitRoot();
    float TitleHeight() const;
    bool initialized_ = false;
};

class FeedbackWindowController : public ui::AbstractWindowController<FeedbackWindowView>,
                                 public virtual ui::IOpen<FeedbackWindowSettings> {
public:
    static constexpr std::string_view ScreenIdText = "rate_us_feedback";
    std::string ScreenId() const override { return std::string(ScreenIdText); }
    void Open(FeedbackWindowSettings settings) override;

    void OnSend();
    void OnCancel();
    void OnClose();

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void ApplyLocalization(const std::string& languageCode) override;

private:
    void SendAction(RateUsAnalytics::PopupAction action);
    void Back();

    std::optional<FeedbackWindowSettings> _settings;
    base::ScopedConnection send_, cancel_, close_, changed_;
};

}  // namespace rateus
