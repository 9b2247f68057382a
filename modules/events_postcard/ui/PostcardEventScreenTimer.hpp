#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// The time left on the event screen. When the event times out while the screen is open, the
// player keeps a last chance to play.
class PostcardEventScreenTimer : public engine::Component {
public:
    engine::Ref<events_core::CommonUiTimer> _timer;

    void Initialize(PostcardEvent* ev, PostcardController* controller);
    void OnShow();
    void OnHide();
    void ManualHide();
    void ConfigureTimers();
    void OnEventStateChanged();
    void TimerElapsed();

protected:
    void OnDestroy() override;

private:
    void StopLogicalTimer();

    PostcardEvent* _ev = nullptr;
    PostcardController* _controller = nullptr;
    events_core::EventsTimerBehaviour::Timer _timerData;
    base::ScopedConnection stateChanged_;
};

}  // namespace events_postcard
