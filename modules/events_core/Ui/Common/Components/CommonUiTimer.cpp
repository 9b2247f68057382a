/*
 * Counts down to a finish time and writes what remains on a label about once a second. StartTimer
 * stores the absolute finish time and starts the Tick routine or, on a hidden object, leaves a
 * request for OnEnable; Tick sends each remaining time through the formatter to the label.
 * Initialize comes first, since nothing is written without a formatter. EndTimer clears the
 * routine handle and the language listener, whether the countdown runs out or is stopped.
 */
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_core {

void CommonUiTimer::Initialize(std::uint32_t eventType, std::uint32_t eventId, std::string keyDays,
                               std::string keyHours, std::string keyMinutes, std::string keySeconds,
                               std::shared_ptr<ITimerFormatter> formatter) {
    _eventType = eventType;
    _eventId = eventId;
    _name = gameObject()->name();
    _formatter = formatter ? std::move(formatter) : std::make_shared<TimerFormatter>();
    _formatter->Initialize(eventType, eventId, std::move(keyDays), std::move(keyHours), std::move(keyMinutes),
                           std::move(keySeconds));
}

void CommonUiTimer::ReportNoRoot(const char* message) const {
    EventsCoreAnalytics::GameHandledException(EventsCoreAnalytics::ModuleName, EventsCoreAnalytics::ModuleVersion,
                                              "UiTimer_" + std::to_string(_eventType) + "_" + std::to_string(_eventId),
                                              EventsCoreAnalytics::ExceptionReason::no_data, _name,
                                              std::string(message));
}

void CommonUiTimer::StartTimer(core::QTime::LocalTime finishDate, bool zerosOnFinish) {
    // The old countdown and any pending one go first, even if a missing root then keeps the new
    // one from starting.
    StopTimer(false);
    auto* root = _root.Get();
    if (!root) {
        ReportNoRoot("Try start (show) timer without root object");
        return;
    }
    // Shown before the hierarchy test below, as the timer's own object may lie under this root.
    root->gameObject()->SetActive(true);
    if (_formatter) _formatter->Reset();
    _finishTime = finishDate;
    // A routine cannot run on a hidden object: a banner or a card whose state changes while it
    // is not shown counts down from when it shows.
    if (!gameObject()->activeInHierarchy()) {
        pendingStart_ = true;
        pendingZerosOnFinish_ = zerosOnFinish;
        return;
    }
    _timer = StartRoutine(Tick(zerosOnFinish));
    if (_timer) SubscribeLanguage();
}

void CommonUiTimer::SubscribeLanguage() {
    if (auto* localization = localization::LocalizationControllerBase::Instance())
        language_ = localization->OnLanguageChange.Connect([this] { OnLanguageChanged(); });
}

void CommonUiTimer::StopTimer(bool andHide) {
    // Cleared even when no routine runs, or a stopped timer would start itself on the next enable.
    pendingStart_ = false;
    if (andHide)
        if (auto* root = _root.Get()) root->gameObject()->SetActive(false);
    if (_timer) {
        StopRoutine(_timer);
        EndTimer();
    }
}

void CommonUiTimer::EndTimer() {
    _timer = {};
    language_.Disconnect();
}

engine::Routine CommonUiTimer::Tick(bool zerosOnFinish) {
    if (auto* label = _text.Text.Get()) label->gameObject()->SetActive(true);
    _text.ApplyFont();
    for (;;) {
        if (!_root) {
            ReportNoRoot("Try timer iteration without root object");
            break;
        }
        // Taken afresh from the clock on each pass, so late wake-ups don't add up. With 1.5 s
        // left, the passes see about 1.5, 0.5 and -0.5; the last is shown as zero with
        // zerosOnFinish, or else goes to the formatter as -0.5, and ends the loop.
        const TimerDuration dt = _finishTime - core::QTime::Now();
        if (zerosOnFinish && dt < TimerDuration::zero()) {
            ShowDuration(TimerDuration::zero());
            break;
        }
        ShowDuration(dt);
        if (dt <= TimerDuration::zero()) break;
        co_await engine::WaitSecondsRealtime(1.0f);
    }
    EndTimer();
}

// Redraws at once instead of leaving the old language up until the next tick.
void CommonUiTimer::OnLanguageChanged() {
    if (_formatter) _formatter->Reset();
    ShowDuration(_finishTime - core::QTime::Now());
}

void CommonUiTimer::ShowDuration(TimerDuration dt) {
    if (!_formatter) return;
    std::string text;
    if (_formatter->Format(dt, text)) return;
    if (auto* label = _text.Text.Get()) label->SetText(text);
    if (!_isNeedChangeSize) return;
    // While disabled, measuring is put off until OnEnable.
    if (_isEnabled) ApplySize();
    else _needFixSize = true;
}

void CommonUiTimer::ApplySize() {
    _needFixSize = false;
    auto* label = _text.Text.Get();
    if (!label) return;
    // A preferred width of 80 makes the text 80 wide and, with the default extra 24, the root 104;
    // heights stay.
    const float w = label->GetPreferredValues().x;
    if (auto* textRt = _textRt.Get()) textRt->SetSizeDelta({w, textRt->sizeDelta().y});
    if (auto* root = _root.Get()) root->SetSizeDelta({w + _additionalWidth, root->sizeDelta().y});
}

void CommonUiTimer::OnEnable() {
    _isEnabled = true;
    if (_needFixSize) ApplySize();
    // The exchange drops the request as it is read, so one request starts one countdown.
    if (std::exchange(pendingStart_, false) && gameObject()->activeInHierarchy()) {
        _timer = StartRoutine(Tick(pendingZerosOnFinish_));
        if (_timer) SubscribeLanguage();
    }
}

void CommonUiTimer::OnDisable() { _isEnabled = false; }

void CommonUiTimer::OnDestroy() { StopTimer(false); }

}  // namespace events_core
