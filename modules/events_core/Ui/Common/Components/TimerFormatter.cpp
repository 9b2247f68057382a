/*
 * Turns the time left into a two-unit text and rebuilds it only when the shown numbers or their
 * units change. Initialize stores the event and the unit keys, Reset turns the keys into cached
 * unit texts, and Format picks a unit pair and composes the line from that cache. Reset has to run
 * after Initialize, because Format never translates anything itself.
 */
#include "modules/events_core/Ui/Common/Components/TimerFormatter.hpp"

#include "modules/events_core/Ui/Common/EventsUiHost.hpp"
#include "modules/localization/Extensions/TimerText.hpp"

namespace events_core {

void TimerFormatter::Initialize(std::uint32_t eventType, std::uint32_t eventId, std::string keyDays,
                                std::string keyHours, std::string keyMinutes, std::string keySeconds) {
    // A source given to the constructor wins; the host is asked only while there is none, so a
    // later Initialize can still find one.
    if (!_localization) _localization = EventsUiHost::Texts();
    _eventType = eventType;
    _eventId = eventId;
    _keyDay = std::move(keyDays);
    _keyHour = std::move(keyHours);
    _keyMinute = std::move(keyMinutes);
    _keySecond = std::move(keySeconds);
}

std::string TimerFormatter::Translate(const std::string& key) const {
    if (!_localization || key.empty()) return {};
    // Unshaped: the whole line is laid out for right-to-left display once it is composed.
    return _localization->GetTranslation(key, _eventType, _eventId, false, true).value_or(std::string());
}

void TimerFormatter::Reset() {
    // Format never picks None, so its next call with a non-negative time rebuilds the text and
    // reloads the unit texts, even for unchanged numbers.
    _lastPeriod = Period::None;
    _isArabic = _localization && _localization->IsArabic();
    _useHindu = _localization && _localization->UseHindu();
    _translateDay = Translate(_keyDay);
    _translateHour = Translate(_keyHour);
    _translateMinute = Translate(_keyMinute);
    _translateSecond = Translate(_keySecond);
}

bool TimerFormatter::Format(TimerDuration dt, std::string& result) {
    result.clear();
    // A negative time leaves the result empty and the remembered numbers untouched.
    if (dt < TimerDuration::zero()) return false;
    const auto totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(dt).count();
    const auto totalMinutes = totalSeconds / 60;
    // Compares dt itself, so even a fraction of a second past the whole minute counts: 60 minutes
    // and half a second is already the hours period, "1h 00m".
    const bool wholeMinutesLeft = dt > std::chrono::minutes(totalMinutes);
    // Strict limits on the exact total: 60 minutes and 0 seconds is still the minutes period.
    const bool aboveDay = totalMinutes > 1440 || (totalMinutes == 1440 && wholeMinutesLeft);
    const bool aboveHour = totalMinutes > 60 || (totalMinutes == 60 && wholeMinutesLeft);
    Period period;
    int first, second;
    if (aboveDay) {
        period = Period::Days;
        // For 93600 seconds (26 hours) this gives 1 day, and 26 % 24 leaves 2 hours.
        first = static_cast<int>(totalSeconds / 86400);
        second = static_cast<int>(totalSeconds / 3600 % 24);
    } else if (aboveHour) {
        // The whole hours, so exactly one day reads "24h 00m" and not "0h 00m".
        period = Period::Hours;
        first = static_cast<int>(totalSeconds / 3600);
        second = static_cast<int>(totalSeconds / 60 % 60);
    } else {
        // The whole minutes, so exactly one hour reads "60m 00s" and not "0m 00s".
        period = Period::Minutes;
        first = static_cast<int>(totalMinutes);
        second = static_cast<int>(totalSeconds % 60);
    }
    // The period is compared too, since 5 and 3 can mean 5h 03m or 5m 03s.
    if (period == _lastPeriod && first == _first && second == _second) return true;
    _first = first;
    _second = second;
    if (period != _lastPeriod) {
        _lastPeriod = period;
        switch (period) {
            case Period::Days:
                _firstText = _translateDay;
                _secondText = _translateHour;
                break;
            case Period::Hours:
                _firstText = _translateHour;
                _secondText = _translateMinute;
                break;
            default:
                _firstText = _translateMinute;
                _secondText = _translateSecond;
                break;
        }
    }
    localization::FormatTimerText(result, first, _firstText, second, _secondText, _isArabic, _useHindu);
    return false;
}

}  // namespace events_core
