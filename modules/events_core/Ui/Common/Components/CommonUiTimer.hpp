#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Ui/Common/Components/CommonLabelTextFontPair.hpp"
#include "modules/events_core/Ui/Common/Components/TimerFormatter.hpp"

namespace events_core {

// A countdown label to an event's end, ticking each real second, so it runs at any time scale.
class CommonUiTimer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _root;
    CommonLabelTextFontPair _text;
    engine::Ref<engine::RectTransform> _textRt;
    float _additionalWidth = 24;
    bool _isNeedChangeSize = true;

    // Without a formatter a TimerFormatter over the events controller's texts.
    void Initialize(std::uint32_t eventType, std::uint32_t eventId, std::string keyDays, std::string keyHours,
                    std::string keyMinutes, std::string keySeconds,
                    std::shared_ptr<ITimerFormatter> formatter = nullptr);
    void StartTimer(core::QTime::LocalTime finishDate, bool zerosOnFinish);
    void StopTimer(bool andHide);
    bool IsRunning() const noexcept { return _timer.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Tick(bool zerosOnFinish);
    void ShowDuration(TimerDuration dt);
    void ApplySize();
    void OnLanguageChanged();
    void SubscribeLanguage();
    void EndTimer();
    void ReportNoRoot(const char* message) const;

    std::shared_ptr<ITimerFormatter> _formatter;
    core::QTime::LocalTime _finishTime{};
    engine::RoutineHandle _timer;
    bool _isEnabled = false;
    bool _needFixSize = false;
    // A countdown asked for while the timer's object is hidden starts when it shows.
    bool pendingStart_ = false;
    bool pendingZerosOnFinish_ = false;
    std::uint32_t _eventType = 0;
    std::uint32_t _eventId = 0;
    std::string _name;
    base::ScopedConnection language_;
};

}  // namespace events_core
