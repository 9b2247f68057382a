#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_postcard/ui/PostcardBannerGradients.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// The postcard event's card in the main menu's carousel: its texts, colours and time left; a
// click opens the event screen while the event runs.
class PostcardEventBanner : public events_core::EventBannerBase {
public:
    engine::Ref<engine::RectTransform> _rt;
    // The type the event is told when the banner shows (the base's BannerType goes to analytics).
    std::string _shownBannerType = "standard";
    engine::Ref<PostcardBannerGradients> _gradients;
    engine::Ref<events_core::CommonEventsThemedColorList> _colorList;
    engine::Ref<events_core::CommonEventsThemedStateList> _stateList;
    engine::Ref<events_core::CommonUiTimer> _timer;
    engine::Ref<events_core::CommonEventsLocalizedLabelText> _localizedHeader;
    engine::Ref<events_core::CommonEventsLocalizedLabelText> _localizedTitle;
    engine::Ref<events_core::CommonEventsLocalizedLabelText> _localizedButton;
    engine::Ref<engine::Button> _button;

    void Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId) override;
    void OnFocusChanged(bool isFocus) override;
    void Show(std::function<void()> onDone) override;
    void Hide(std::function<void()> onDone) override;

    void OnClick();
    void ConfigureTimers();
    void TimerElapsed();
    // The event this banner shows; none before Configure or once it is gone.
    std::shared_ptr<PostcardEvent> Event() const { return _event.lock(); }

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnDestroy() override;

private:
    void OnEventStateChanged();
    void StopLogicalTimer();
    void SetInteractable(bool value);

    PostcardController* _controller = nullptr;
    std::weak_ptr<PostcardEvent> _event;
    events_core::EventsTimerBehaviour::Timer _timerData;
    bool _isInternalSubscribed = false;
    base::ScopedConnection stateChanged_;
    base::ScopedConnection click_;
};

}  // namespace events_postcard
