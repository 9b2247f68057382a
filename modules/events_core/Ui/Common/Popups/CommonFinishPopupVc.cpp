/*
 * Fills, measures and closes the finish popup, and sizes two avatar popups in the same way. Open
 * stores the settings, reports the screen and fixes the width; ShowLogic then sets the texts,
 * creates the optional content and timer line, and passes the measured heights to the scaler. Open
 * has to come before the show, because ShowLogic fills nothing without settings. The button and
 * the escape handler share one path that reports the action, calls back and asks the manager to go
 * back. ClosingWork tells the owner and the content about the real close.
 */
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_core {

namespace {

bool IsArabic() {
    auto* localization = localization::LocalizationControllerBase::Instance();
    return localization && localization->IsArabic();
}

void FixLines(const CommonLabelTextFontPair& pair) {
    if (auto* label = pair.Text.Get()) localization::LabelTextExt::FixArabicLines(*label, true, label->text());
}

// Falls back to the component's own rectangle when there is no parent or the parent has no
// RectTransform.
const engine::RectTransform* ParentRect(const engine::Component& component) {
    auto* parent = component.transform()->parent();
    if (const auto* rect = parent ? engine::RectTransform::Of(parent) : nullptr) return rect;
    return engine::RectTransform::Of(component.transform());
}

}  // namespace

float CommonFinishPopupTimer::SetText(const std::string& text) {
    _title.Set(text);
    // The line never reports less than the minimum height, so a short or empty text still reserves
    // its row.
    const float height = std::max(_title.PreferredHeight(), _minHeight);
    const float w = _title.PreferredWidth();
    auto* icon = _icon.Get();
    const float a = icon ? icon->rect().width : 0;
    const float s = _space;
    // Icon, gap and text are centred as one group. With text 100, icon 20 and gap 10 the group is
    // 130 wide: the icon's x is 10 - 65 = -55 and the label's is -65 + 50 + 20 + 10 = 15. With
    // centred pivots the icon spans -65 to -45 and the text -35 to 65, which leaves the gap of 10.
    const float group = w + a + s;
    if (icon) icon->SetAnchoredPosition({a / 2 - group / 2, icon->anchoredPosition().y});
    if (auto* label = _title.Text.Get()) {
        auto* rect = engine::RectTransform::Of(label->transform());
        rect->SetAnchoredPosition({-group / 2 + w / 2 + a + s, rect->anchoredPosition().y});
        rect->SetSizeDelta({w, rect->sizeDelta().y});
    }
    return height;
}

std::string CommonFinishPopupVc::ScreenId() const {
    // An id that is absent or empty, or a call before Open, gives the default.
    if (_settings && _settings->ScreenId && !_settings->ScreenId->empty()) return *_settings->ScreenId;
    return DefaultScreenId;
}

std::string CommonFinishPopupVc::AnalyticsScreen() const {
    if (_settings && _settings->ScreenId && !_settings->ScreenId->empty()) return *_settings->ScreenId;
    // Without an explicit id, the timer flag alone decides between the time-over and the win
    // screen name.
    const bool timeOver = _settings && _settings->AddTimerElapsed;
    return std::string(EventsCoreAnalytics::Name(timeOver ? EventsCoreAnalytics::EventScreenType::g_event_time_over
                                                          : EventsCoreAnalytics::EventScreenType::g_event_win));
}

void CommonFinishPopupVc::Open(CommonFinishPopupSettings settings) {
    // Stored first, because AnalyticsScreen below reads the member and not the argument.
    _settings = std::move(settings);
    ApplySorting(_settings->IsOverrideSorting, _settings->SortingIndex);
    if (_settings->AnalyticsEventMeta)
        EventsCoreAnalytics::Screen(*_settings->AnalyticsEventMeta, AnalyticsScreen(), _settings->OpenPlacement,
                                    _settings->Segment, _settings->Additions ? &*_settings->Additions : nullptr);
    // The width is set here, ahead of ShowLogic, because the preferred heights of wrapped text
    // depend on it.
    if (auto* scaler = _scaler.Get()) scaler->ConfigureWidth(ParentRect(*this));
    if (_settings->OnOpen) _settings->OnOpen();
}

void CommonFinishPopupVc::OnSubscribe() {
    if (auto* button = _button.Get()) buttonClick_ = button->onClick.Connect([this] { OnButtonClick(); });
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnButtonClick(); });
}

void CommonFinishPopupVc::OnUnsubscribe() {
    buttonClick_.Disconnect();
    // The handler captures this, so it is removed together with the button connection.
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void CommonFinishPopupVc::OnButtonClick() {
    // The action is reported and the owner called while the popup is still open; OnClosed comes
    // later, from ClosingWork. Before Open a press only goes back.
    if (_settings) {
        if (_settings->AnalyticsEventMeta)
            EventsCoreAnalytics::ScreenAction(*_settings->AnalyticsEventMeta, AnalyticsScreen(), std::string("ok"),
                                              _settings->Segment,
                                              _settings->Additions ? &*_settings->Additions : nullptr);
        if (_settings->OnButtonPressed) _settings->OnButtonPressed();
    }
    if (auto* manager = Manager()) manager->Back(nullptr);
}

void CommonFinishPopupVc::ShowLogic(ui::Action onComplete) {
    CommonEventCorePopupVcBase::ShowLogic(std::move(onComplete));
    if (!_settings) return;
    _title.Set(_settings->LocalizedTitle);
    const float title = _title.PreferredHeight();
    _text.Set(_settings->LocalizedText);
    const float text = _text.PreferredHeight();

    float content = 0;
    // Created once: a repeated show finds the instance and only refreshes it.
    if (!_content) {
        auto* holder = _contentHolder.Get();
        auto* instance = holder ? _settings->PopupContentTemplate.Instantiate(holder->gameObject()) : nullptr;
        auto* created = instance ? instance->GetComponent<CommonFinishPopupContent>() : nullptr;
        // A template without the expected component is thrown away. The content height then stays
        // 0, and the next show tries again.
        if (instance && !created) engine::Destroy(instance);
        _content = created;
    }
    if (auto* created = _content.Get()) {
        // The id is handed over before the content shows and measures itself; 0 means there is no
        // event meta.
        created->SetEventId(_settings->AnalyticsEventMeta ? _settings->AnalyticsEventMeta->EventId : 0);
        content = created->ShowAndGetHeight();
    }

    float timer = 0;
    if (_settings->AddTimerElapsed) {
        if (!_timer) {
            auto* holder = _timerHolder.Get();
            auto* instance = holder ? _timerTemplate.Instantiate(holder->gameObject()) : nullptr;
            auto* created = instance ? instance->GetComponent<CommonFinishPopupTimer>() : nullptr;
            if (instance && !created) engine::Destroy(instance);
            _timer = created;
        }
        if (auto* line = _timer.Get()) timer = line->SetText(_settings->LocalizedTimer);
    }
    // Switched on every show, so the holder is inactive when these settings ask for no timer line;
    // its height is then 0.
    if (auto* holder = _timerHolder.Get()) holder->gameObject()->SetActive(_settings->AddTimerElapsed);
    if (auto* label = _buttonText.Get()) label->SetText(_settings->LocalizedButton);

    if (auto* scaler = _scaler.Get()) scaler->ConfigureHeight(title, content, text, _settings->AddTimerElapsed, timer);
    // Runs last, once the texts are set and the scaler has its width and heights.
    if (IsArabic()) {
        FixLines(_title);
        FixLines(_text);
    }
}

void CommonFinishPopupVc::ClosingWork() {
    // The owner hears of the close before the content does its own clean-up; the base class lets
    // this run only once per popup.
    if (_settings && _settings->OnClosed) _settings->OnClosed();
    if (auto* content = _content.Get()) content->AfterHide();
}

void CommonAvatarPromotionPopupVc::ShowLogic(ui::Action onComplete) {
    CommonEventCorePopupVcBase::ShowLogic(std::move(onComplete));
    // The order matters: width first, then fonts, then heights, since preferred heights depend on
    // both. The texts themselves are not set here, only measured.
    if (auto* scaler = _scaler.Get()) {
        scaler->ConfigureWidth(ParentRect(*this));
        _title.ApplyFont();
        _text.ApplyFont();
        scaler->ConfigureHeight(_title.PreferredHeight(), _text.PreferredHeight());
    }
}

void CommonAvatarRewardPopupVc::ShowLogic(ui::Action onComplete) {
    CommonEventCorePopupVcBase::ShowLogic(std::move(onComplete));
    // Same sequence as in the promotion popup; without a scaler neither the fonts nor the sizes
    // are touched.
    if (auto* scaler = _scaler.Get()) {
        scaler->ConfigureWidth(ParentRect(*this));
        _title.ApplyFont();
        _text.ApplyFont();
        scaler->ConfigureHeight(_title.PreferredHeight(), _text.PreferredHeight());
    }
}

}  // namespace events_core
