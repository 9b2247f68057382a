#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Object.hpp"
#include "modules/core/Utils/QTime.hpp"

namespace events_core {

class IEventsUiTexts;

using TimerDuration = core::QTime::Ticks;

class ITimerFormatter : public virtual base::Object {
public:
    virtual void Initialize(std::uint32_t eventType, std::uint32_t eventId, std::string keyDays, std::string keyHours,
                            std::string keyMinutes, std::string keySeconds) = 0;
    // Forgets the last text and translates the units again.
    virtual void Reset() = 0;
    // True when the text has not changed since the last call (result is then empty).
    virtual bool Format(TimerDuration dt, std::string& result) = 0;
};

// "3h 07m": the two largest units of the time left, the second with two digits; right-to-left
// languages read it in their own order and may use Eastern Arabic digits.
class TimerFormatter : public ITimerFormatter {
public:
    enum class Period : std::int32_t { None = 0, Days = 1, Hours = 2, Minutes = 3 };

    // Without texts (none given and no events controller) every unit is empty.
    explicit TimerFormatter(std::shared_ptr<IEventsUiTexts> texts = nullptr) : _localization(std::move(texts)) {}

    void Initialize(std::uint32_t eventType, std::uint32_t eventId, std::string keyDays, std::string keyHours,
                    std::string keyMinutes, std::string keySeconds) override;
    void Reset() override;
    bool Format(TimerDuration dt, std::string& result) override;

    Period LastPeriod() const noexcept { return _lastPeriod; }

private:
    std::string Translate(const std::string& key) const;

    std::shared_ptr<IEventsUiTexts> _localization;
    std::uint32_t _eventType = 0;
    std::uint32_t _eventId = 0;
    std::string _keyDay, _keyHour, _keyMinute, _keySecond;
    bool _isArabic = false;
    bool _useHindu = false;
    std::string _translateDay, _translateHour, _translateMinute, _translateSecond;
    Period _lastPeriod = Period::None;
    int _first = 0;
    int _second = 0;
    std::string _firstText, _secondText;
};

}  // namespace events_core
