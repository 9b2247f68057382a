/*
 * Runs the feedback window: the user types a message, and sending it passes the text to the
 * support desk. The controller localizes the view, connects the buttons and reports what the user
 * does. The view fits its root to the canvas and checks the keyboard in LateUpdate, using the
 * scaler to size the popup for the space that is left. The input field keeps its own copy of the
 * text, grows its content with the lines and scrolls after the caret. Initialize has to come
 * first, because the later layout uses the width and the areas it records.
 */
#include "modules/rateus/UI/FeedbackWindow.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rateus/UI/RateUsWindowCommon.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace rateus {

namespace {

using Edge = engine::RectTransform::Edge;

// The tolerance is a millionth of the larger value, about 0.00064 at 640, so 640 and 640.01 count
// as different. The tiny floor is there for two zeros, which would otherwise fail the strict
// comparison.
bool NearlyEqual(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * FLT_MIN);
}

// Changes the height only and keeps x. A null rectangle is accepted, so callers can pass the
// result of Get() directly.
void AnchorY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

// ---- scaler ----------------------------------------------------------------------------------

void FeedbackWindowScaler::ConfigureWidth(const engine::RectTransform* parent) {
    // Without a parent only the width is recorded and the popup keeps its size.
    if (!parent) {
        Width = _maxWidth;
        return;
    }
    // The popup is as wide as allowed but keeps its padding on both sides: with a maximum of 327
    // and a padding of 16, a parent of 320 would give 288. TitleHeight wraps the title to this
    // width, so it has to be set before any height is worked out.
    Width = std::min(_maxWidth, parent->rect().width - 2 * _minWidthPadding);
    if (auto* popup = _popupRt.Get()) popup->SetSizeDelta({Width, popup->sizeDelta().y});
}

void FeedbackWindowScaler::ConfigureHeight(float parentHeight, float titleHeight) {
    Height = std::min(_maxHeight, parentHeight - 2 * _minHeightPadding);
    if (auto* popup = _popupRt.Get()) popup->SetSizeDelta({popup->sizeDelta().x, Height});
    // A parent too low for the default minimum height plus both paddings gets the tighter spacing.
    const bool small = parentHeight < _minHeightDefault + 2 * _minHeightPadding;
    const float before = small ? _heightBeforeTitleSmall : _heightBeforeTitle;
    if (auto* title = _titleRt.Get()) {
        title->SetSizeDelta({title->sizeDelta().x, titleHeight});
        AnchorY(title, -before);
    }
    const float bottom = small ? _bottomOffsetSmall : _bottomOffset;
    const float buttonsHeight = _buttonsRt ? _buttonsRt->rect().height : 0;
    if (auto* input = _inputFieldRt.Get()) {
        // The input takes what the title and the buttons leave. The bottom gap counts twice, once
        // under the buttons and once above them: a gap of 24 and buttons of 48 give 96.
        input->SetOffsetMin({0, 2 * bottom + buttonsHeight});
        input->SetOffsetMax({0, -(before + titleHeight + _heightAfterTitle)});
    }
    if (auto* buttons = _buttonsRt.Get()) buttons->SetInsetAndSizeFromParentEdge(Edge::Bottom, bottom, buttonsHeight);
}

// ---- input field -----------------------------------------------------------------------------

bool FeedbackWindowInputField::IsRefused(char32_t c) {
    // These are the Unicode blocks for Arabic, with its supplements and presentation forms, and
    // for Thai (0E00 to 0E7F). U+0E01 is refused, while Latin letters pass.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Tries the choices in falling order of preference, each over the whole list, so the order of the
// names decides only within one step. The search is case-sensitive, and an empty list gives an
// empty name, which Init takes as a sign to keep the label's font.
std::string FeedbackWindowInputField::ChooseFont(const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (name.find("Roboto") != std::string::npos) return name;
    // The Noto family is one font per script: its first name is often one without Latin letters.
    for (const auto& name : names)
        if (name == "NotoSans-Regular") return name;
    for (const auto& name : names)
        if (name.find("Noto") != std::string::npos) return name;
    return names.empty() ? std::string() : names.front();
}

void FeedbackWindowInputField::Init() {
    // Takes the scale of the nearest scaler on this object or above it. The lower limit matters
    // because ResizeInput divides by the value.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* scaler = t->gameObject()->GetComponent<engine::CanvasScaler>()) {
            _canvasScaleFactor = std::max(scaler->scaleFactor(), 1e-3f);
            break;
        }
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    // The field keeps its caret colour when the theme has no such entry.
    if (engine::Color color; themes::ThemeManager::GetColorStatic("RateFeedbackInputFieldCaretColor", color)) {
        field->SetCaretColor(color);
        field->SetCustomCaretColor(true);
    }
    // The message is typed in the system's own font, not the module's label fonts.
    const std::string name = ChooseFont(engine::Font::GetOSInstalledFontNames());
    if (!name.empty())
        if (auto font = engine::Font::CreateDynamicFontFromOSFont(name, 16); font && font->font) {
            if (auto* text = field->textComponent()) text->SetFont(font->font);
            if (auto* placeholder = _placeholder.Get()) placeholder->SetFont(font->font);
        }
    // The field starts out selected. _selectedObject has to record this as well, as HandleScroll
    // follows the caret only while it names the field.
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(field->gameObject());
    _selectedObject = engine::Ref<engine::GameObject>(field->gameObject());
}

void FeedbackWindowInputField::SetLocalization(localization::LocalizationControllerBase* localization) {
    engine::Label* placeholder = _placeholder.Get();
    if (!placeholder || !localization) return;
    std::string text = localization->GetValueByKey("rate_us_feedback_placeholder");
    // Thai shows no placeholder at all; an unknown language keeps the text.
    if (localization->GetActual().value_or("") == "th") text.clear();
    if (localization->IsArabic()) {
        // The Arabic text has to go through the fixer before it reaches the label.
        text = localization::ArabicFixer::Fix(text, false, localization->UseHindu());
        placeholder->SetAlignment(engine::TextAlignment::TopRight);
        transform()->SetLocalScale({-1, 1, 1});
    }
    placeholder->SetText(text);
}

void FeedbackWindowInputField::Subscribe(std::function<void(const std::string&)> onValueChanged) {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    _isSubscribed = true;
    // The connections are kept so that Unsubscribe can cut them: this handler and the pause
    // handler hold a plain pointer to the component.
    own_ = field->onValueChanged.Connect([this](const std::string& text) { OnValueChanged(text); });
    if (onValueChanged) given_ = field->onValueChanged.Connect(std::move(onValueChanged));
    // Returning 0 drops the character before it enters the text.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return IsRefused(c) ? 0 : c; };
    pause_ = engine::Application::PauseChanged().Connect([this](bool paused) { OnPause(paused); });
}

// Called from both the view's and the controller's OnUnsubscribe. Clearing the flag also stops the
// work in LateUpdate.
void FeedbackWindowInputField::Unsubscribe() {
    _isSubscribed = false;
    own_.Disconnect();
    given_.Disconnect();
    pause_.Disconnect();
    if (auto* field = _inputField.Get()) field->onValidateInput = nullptr;
}

void FeedbackWindowInputField::OnValueChanged(const std::string& text) {
    // Hidden keyboards may still send text on some devices; only typed text counts.
    if (engine::TouchScreenKeyboard::visible()) _savedText = text;
    else if (auto* field = _inputField.Get()) field->SetTextWithoutNotify(_savedText);
    ResizeInput();
}

void FeedbackWindowInputField::OnPause(bool paused) {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    if (paused) {
        // The text is saved before the selection is dropped and written back on return, so
        // whatever happens to the field in between does not lose the message.
        _savedText = field->text();
        if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    } else {
        field->SetTextWithoutNotify(_savedText);
    }
}

void FeedbackWindowInputField::ResizeInput() {
    engine::InputField* field = _inputField.Get();
    engine::RectTransform* textRect = _textRectTransform.Get();
    engine::RectTransform* content = _rectTransform.Get();
    engine::RectTransform* viewport = _scrollRectRectTransform.Get();
    engine::Label* text = field ? field->textComponent() : nullptr;
    if (!text || !textRect || !content || !viewport) return;
    const int lines = text->textInfo().lineCount;
    const float scale = std::max(_canvasScaleFactor, 1e-3f);
    const float pref = text->GetPreferredValues(textRect->rect().width, 0).y * scale;
    const float offset = textRect->sizeDelta().y;
    // An inset text has a negative sizeDelta, so subtracting it adds the margins back: 200 points
    // of text with a sizeDelta of -24 need a content height of 224.
    const float h = pref / scale - offset;
    const float view = viewport->rect().height;
    // No lines: nothing to divide by.
    if (h >= view && lines > 0) {
        const float lineHeight = (pref / scale) / static_cast<float>(lines);
        // One line fewer than fits. With a box of 200, an offset of -24 and lines of 20, floor(176
        // / 20) - 1 gives 7. HandleScroll uses the count to work out how many scroll steps there
        // are.
        const int visible = static_cast<int>(std::floor((view + offset) / lineHeight)) - 1;
        _maxVisibleLinesCount = visible > 0 ? visible : 0;
    }
    // The content is never made lower than the box, so a short text still fills it.
    if (std::abs(content->rect().height - h) > FLT_MIN)
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::max(h, view));
}

void FeedbackWindowInputField::LateUpdate() {
    if (!_isSubscribed) return;
    auto* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    engine::InputField* field = _inputField.Get();
    // The selection is compared only on a tap or click, so a selection cleared by code goes
    // unnoticed until the next touch.
    if ((engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) &&
        selected != _selectedObject.Get()) {
        // Coming back to the field from elsewhere keeps the caret where it was.
        if (!field || selected != field->gameObject()) _needApplyCaretPosition = true;
        _selectedObject = engine::Ref<engine::GameObject>(selected);
    }
    HandleScroll();
}

void FeedbackWindowInputField::HandleScroll() {
    engine::InputField* field = _inputField.Get();
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::Label* text = field ? field->textComponent() : nullptr;
    if (!field || !scroll || !text) return;
    // Scrolls to the caret's line while the field is selected, and otherwise only reads where the
    // user has scrolled to.
    const int n = text->textInfo().lineCount;
    float y = scroll->verticalNormalizedPosition();
    int m = n;
    if (_selectedObject.Get() == field->gameObject()) {
        if (_needApplyCaretPosition) {
            // The saved caret is applied once. In later frames the field's own caret is read
            // again, or the user could not move it.
            field->SetCaretPosition(_caretPosition);
            _needApplyCaretPosition = false;
        } else {
            _caretPosition = field->caretPosition();
        }
        const int c = field->CaretLine() + 1;
        if (_maxVisibleLinesCount < n) m = n - _maxVisibleLinesCount;
        y = m < 2 ? 1.0f : c > m ? 0.0f : 1.0f - static_cast<float>(c - 1) / static_cast<float>(m);
        scroll->SetVerticalNormalizedPosition(y);
    }
    // The fades only matter while the text is taller than its box; with no lines there is no
    // step to divide.
    const engine::RectTransform* content = _rectTransform.Get();
    const engine::RectTransform* viewport = _scrollRectRectTransform.Get();
    const bool scrolls = content && viewport && content->rect().height > viewport->rect().height + 0.5f;
    // A third of a scroll step serves as tolerance at both ends. With m = 3 that is 0.11, so the
    // top fade shows up to 0.89 and the bottom fade from 0.11.
    const float d = m > 0 ? (1.0f / static_cast<float>(m)) / 3.0f : 0.0f;
    if (auto* top = _topFade.Get()) top->SetActive(scrolls && m > 0 && y <= 1 - d);
    if (auto* bottom = _bottomFade.Get()) bottom->SetActive(scrolls && m > 0 && y >= d);
}

// ---- view ------------------------------------------------------------------------------------

void FeedbackWindowView::FitRoot() {
    engine::RectTransform* root = _rectTransform.Get();
    if (!root) return;
    if (auto* parent = engine::RectTransform::Of(root->transform()->parent())) {
        const auto size = parent->rect();
        const float scale = std::max(UnitScale, 1e-3f);
        // Sets the root to the parent's size in points, then scales it back up. For a parent 1080
        // wide and a scale of 3 the delta is 360 - 1080 = -720; the stretched root becomes 360
        // wide and covers 1080 again.
        root->SetSizeDelta({size.width / scale - size.width, size.height / scale - size.height});
        root->SetLocalScale({scale, scale, 1});
    }
}

engine::Rect FeedbackWindowView::CurrentArea() const {
    engine::RectTransform* root = _rectTransform.Get();
    // Without a root the area is empty.
    return root ? core::ScreenUtils::ScaledSafeAreaWithoutKeyboard(*root) : engine::Rect{};
}

void FeedbackWindowView::Initialize() {
    // The root has to be fitted first, since the popup's width and the recorded areas are both
    // read from it.
    FitRoot();
    if (auto* input = _inputField.Get()) input->Init();
    _scaler.ConfigureWidth(_rectTransform.Get());
    // One copy stays as the area at rest and the other follows the current state; FollowKeyboard
    // compares against both.
    _safeAreaWithoutKeyboardOnInit = _safeAreaWithoutKeyboard = CurrentArea();
    _isKeyboardVisible = engine::TouchScreenKeyboard::visible();
    // The message is still empty, so sending starts out blocked.
    if (auto* send = _sendButton.Get()) send->SetInteractable(false);
    if (auto* blocker = _sendButtonSelectionBlocker.Get()) blocker->SetActive(true);
    // Lets LateUpdate begin, now that there are areas to compare with.
    initialized_ = true;
}

void FeedbackWindowView::SetLocalization(const std::shared_ptr<localization::LocalizationControllerBase>& localization,
                                         const std::shared_ptr<localization::LabelFontsControllerBase>& fonts) {
    for (auto* label : {_titleTextField.Get(), _sendButtonTextField.Get(), _cancelButtonTextField.Get()}) {
        if (!label) continue;
        label->SetLocalization(localization, fonts);
        label->Restart();
    }
    if (auto* input = _inputField.Get()) input->SetLocalization(localization.get());
}

float FeedbackWindowView::TitleHeight() const {
    engine::Label* title = _titleTextField ? _titleTextField->Text() : nullptr;
    if (!title) return 0;
    // The 48 is the title's margin of 24 on each side. The height depends on the language, as a
    // longer title wraps to more lines.
    return title->GetPreferredValues(_scaler.Width - 48, 0).y;
}

void FeedbackWindowView::OnInputFieldValueChanged(const std::string& text) {
    // The button and its cover change in opposite directions. Only an empty text blocks sending; a
    // single space is enough to allow it.
    if (auto* send = _sendButton.Get()) send->SetInteractable(!text.empty());
    if (auto* blocker = _sendButtonSelectionBlocker.Get()) blocker->SetActive(text.empty());
}

void FeedbackWindowView::ResetLayout() {
    engine::RectTransform* root = _rectTransform.Get();
    if (!root) return;
    SetContentHeight(root->rect());
    // Half the height puts the popup's centre in the middle of the root: 320 for a height of 640.
    AnchorY(_contentRectTransform.Get(), root->rect().height / 2);
}

void FeedbackWindowView::SetContentHeight(const engine::Rect& rect) {
    _scaler.ConfigureHeight(rect.height, TitleHeight());
    // Comes after the scaler, because the text box has just changed its height and the line count
    // depends on it.
    if (auto* input = _inputField.Get()) input->ResizeInput();
}

void FeedbackWindowView::SetContentPosition(const engine::Rect& area) {
    engine::RectTransform* popup = _contentRectTransform.Get();
    if (!popup) return;
    // A tablet centres the popup in the free area, while a phone sets its lower edge _bottomOffset
    // above the area's bottom. The phone case reads the popup's height, so SetContentHeight has to
    // run before it.
    if (Tablet) AnchorY(popup, area.y + area.height / 2);
    else AnchorY(popup, area.y + popup->rect().height / 2 + _bottomOffset);
}

void FeedbackWindowView::SetContentPositionForAndroid(const engine::Rect& area) {
    engine::RectTransform* popup = _contentRectTransform.Get();
    // Hangs the popup from the top of the area, as far as possible from a keyboard that the area
    // does not reflect.
    if (popup) AnchorY(popup, area.y + area.height - popup->rect().height / 2 - _topOffset);
}

void FeedbackWindowView::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowView::OnOrientationChanged(orientation);
    // Dropping the selection takes the focus from the field; FollowKeyboard waits for the keyboard
    // to go before it measures the turned screen.
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    _isOrientationChanged = true;
}

void FeedbackWindowView::LateUpdate() {
    if (initialized_) FollowKeyboard();
}

void FeedbackWindowView::FollowKeyboard() {
    if (_isOrientationChanged) {
        // With the keyboard up the new resting area would be measured too small, so the flag stays
        // set and the next frame tries again.
        if (engine::TouchScreenKeyboard::visible()) return;
        _isOrientationChanged = false;
        FitRoot();
        _safeAreaWithoutKeyboardOnInit = CurrentArea();
    }
    const engine::Rect area = CurrentArea();
    // Compared with the last area seen, so the layout runs only in frames where the height has
    // changed.
    if (!NearlyEqual(area.height, _safeAreaWithoutKeyboard.height)) {
        _safeAreaWithoutKeyboard = area;
        // Back at the resting height nothing covers the window, and the popup returns to the
        // middle.
        if (NearlyEqual(area.height, _safeAreaWithoutKeyboardOnInit.height)) {
            ResetLayout();
        } else {
            SetContentHeight(area);
            SetContentPosition(area);
        }
        return;
    }
    // Keyboards that cover the screen without shrinking the safe area.
    const bool visible = engine::TouchScreenKeyboard::visible();
    if (visible == _isKeyboardVisible) return;
    _isKeyboardVisible = visible;
    // The keyboard is up but the area still has its resting height, so the area cannot tell how
    // much is covered and the popup moves to the top.
    if (visible && NearlyEqual(area.height, _safeAreaWithoutKeyboardOnInit.height)) SetContentPositionForAndroid(area);
    else ResetLayout();
}

void FeedbackWindowView::OnUnsubscribe() {
    if (auto* input = _inputField.Get()) input->Unsubscribe();
}

// ---- controller ------------------------------------------------------------------------------

void FeedbackWindowController::OnInit() {
    if (auto* view = View()) view->Initialize();
}

void FeedbackWindowController::Open(FeedbackWindowSettings settings) {
    _settings = settings;
    FeedbackWindowView* view = View();
    RateUsLocalizationFacade* facade = settings.LocalizationFacade;
    if (view && facade) view->SetLocalization(facade->CurrentController(), facade->CurrentFontsController());
    // A sorting order of 0 leaves the canvas as it was built.
    if (view && settings.SortingOrder != 0)
        if (auto* canvas = view->_canvas.Get()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(settings.SortingOrder);
        }
    auto* logic = settings.Controller ? settings.Controller->Controller() : nullptr;
    // Opening is reported even without a controller, with a success count of 0.
    RateUsAnalytics::SendDisplay(logic ? logic->SuccessCounter() : 0, RateUsAnalytics::Type::feedback,
                                 RateUsAnalytics::Placement::filter, RateUsAnalytics::ReasonType);
}

void FeedbackWindowController::ApplyLocalization(const std::string& languageCode) {
    // The input mirrors itself for Arabic; the rest of the window keeps its layout.
    OnLanguageChanged(languageCode);
}

void FeedbackWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<FeedbackWindowView>::OnShow(playAnimation, std::move(onComplete));
    if (auto* view = View()) {
        // The title is refreshed before the layout because its measured height decides where the
        // input begins.
        if (auto* title = view->_titleTextField.Get()) title->Restart();
        view->ResetLayout();
    }
}

void FeedbackWindowController::OnSubscribe() {
    if (auto* view = View()) {
        if (auto* button = view->_sendButton.Get()) send_ = button->onClick.Connect([this] { OnSend(); });
        if (auto* button = view->_cancelButton.Get()) cancel_ = button->onClick.Connect([this] { OnCancel(); });
        if (auto* button = view->_closeButton.Get()) close_ = button->onClick.Connect([this] { OnClose(); });
        if (auto* input = view->_inputField.Get())
            input->Subscribe([ref = engine::Ref<FeedbackWindowView>(view)](const std::string& text) {
                if (auto* target = ref.Get()) target->OnInputFieldValueChanged(text);
            });
    }
    // The handler is deliberately empty: escape neither closes the window nor reports a cancel
    // from here. OnUnsubscribe removes it again.
    if (auto* manager = Manager()) manager->SetOnEscape([] {});
}

void FeedbackWindowController::OnUnsubscribe() {
    send_.Disconnect();
    cancel_.Disconnect();
    close_.Disconnect();
    if (auto* view = View())
        if (auto* input = view->_inputField.Get()) input->Unsubscribe();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void FeedbackWindowController::SendAction(RateUsAnalytics::PopupAction action) {
    auto* logic = _settings && _settings->Controller ? _settings->Controller->Controller() : nullptr;
    RateUsAnalytics::SendAction(logic ? logic->SuccessCounter() : 0, RateUsAnalytics::Type::feedback, action,
                                RateUsAnalytics::Placement::filter, "feedback");
}

void FeedbackWindowController::Back() {
    if (auto* manager = Manager()) manager->Back(nullptr);
}

void FeedbackWindowController::OnSend() {
    SendAction(RateUsAnalytics::PopupAction::send);
    PlayClickSound();
    FeedbackWindowView* view = View();
    std::string message = view && view->_inputField ? view->_inputField->Text() : std::string();
    // Line breaks become spaces, so "a\nb" is sent as "a b".
    std::replace(message.begin(), message.end(), '\n', ' ');
    if (auto* desk = _settings && _settings->Controller ? _settings->Controller->Zendesk() : nullptr)
        CallSupportDesk([desk, message] { desk->SendTicketWithoutUI(0, message); }, "RateUs SendTicketWithoutUI");
    // The window closes whether or not there is a support desk to send to.
    Back();
}

void FeedbackWindowController::OnCancel() {
    SendAction(RateUsAnalytics::PopupAction::cancel);
    PlayClickSound();
    Back();
}

// Closing is reported as a cancel.
void FeedbackWindowController::OnClose() { OnCancel(); }

}  // namespace rateus
