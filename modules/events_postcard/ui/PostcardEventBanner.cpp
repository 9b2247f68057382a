/*
 * Runs the event's banner from configuration through showing, clicking and hiding. Configure finds
 * the event and passes its id to the labels, timer and colours; Show subscribes to state changes
 * and starts the timers, and Hide undoes both. Two timers run toward the finish date: the visible
 * countdown and a logical one that calls TimerElapsed. The event is held weakly and locked at each
 * use, so the banner copes with an event that has gone.
 */
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

void PostcardEventBanner::Configure(std::shared_ptr<events_core::IBannerHolder> bannerHolder, std::uint32_t eventId) {
    // Anchors at the parent's opposite corners with a zero size delta stretch the banner over the
    // whole parent.
    if (auto* rt = _rt.Get()) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 0});
    }
    EventBannerBase::Configure(std::move(bannerHolder), eventId);
    _controller = PostcardController::Instance();
    if (_controller) _event = _controller->Processor().GetEvent(eventId);
    if (auto ev = _event.lock()) {
        ev->BannerAnalytics().SetBannerState("ready");
        ev->BannerAnalytics().SetBannerType(BannerType());
    }
    if (auto* list = _colorList.Get()) list->Initialize(kPostcardEventType, eventId);
    if (auto* list = _stateList.Get()) list->Initialize(kPostcardEventType, eventId);
    for (auto* label : {_localizedHeader.Get(), _localizedTitle.Get(), _localizedButton.Get()})
        if (label) label->Initialize(kPostcardEventType, eventId);
    if (auto* timer = _timer.Get())
        timer->Initialize(kPostcardEventType, eventId, PostcardUiKeys::TimerDays, PostcardUiKeys::TimerHours,
                          PostcardUiKeys::TimerMinutes, PostcardUiKeys::TimerSeconds);
    if (auto* gradients = _gradients.Get()) gradients->Initialize(eventId);
}

void PostcardEventBanner::OnFocusChanged(bool isFocus) {
    EventBannerBase::OnFocusChanged(isFocus);
    // The report made from inside Configure comes before the event is known.
    if (auto ev = _event.lock()) ev->BannerAnalytics().OnFocusChanged(isFocus);
}

void PostcardEventBanner::Show(std::function<void()> onDone) {
    auto ev = _event.lock();
    // The flag keeps a repeated Show without a Hide between from connecting twice, and Hide clears
    // it so the next Show connects again.
    if (ev && !_isInternalSubscribed) {
        _isInternalSubscribed = true;
        stateChanged_ = ev->EventStateChanged.Connect([this] { OnEventStateChanged(); });
    }
    ConfigureTimers();
    SetInteractable(ev && ev->GeneralState() == PostcardGeneralState::Active);
    // Read before OnBannerShown is called below, so that call cannot influence whether this counts
    // as the first show.
    const bool firstShow = ev && !ev->MetaData().HasFlag(PostcardEventFlags::BannerShown);
    // The callback goes to the holder's animation; without a holder it runs at once, so the caller
    // is not left waiting.
    if (const auto& holder = Holder()) holder->DoAnimationShow(firstShow, std::move(onDone));
    else if (onDone) onDone();
    if (ev) ev->OnBannerShown(_shownBannerType);
}

void PostcardEventBanner::ConfigureTimers() {
    auto ev = _event.lock();
    auto* timer = _timer.Get();
    // Any earlier logical timer is stopped first, because this runs from Show and again on each
    // state change; otherwise two could be pending together.
    StopLogicalTimer();
    if (!ev || ev->GeneralState() == PostcardGeneralState::Finished) {
        if (timer) timer->StopTimer(true);
        return;
    }
    const auto finish = events_core::DateTimeExt::FromUnixTimestamp(static_cast<std::uint32_t>(ev->FinishDate()));
    // The comparison is strict: at the exact finish second the timers are still started, and one
    // second later the countdown is stopped instead.
    if (core::QTime::Now() > finish) {
        if (timer) timer->StopTimer(true);
        return;
    }
    if (timer) timer->StartTimer(finish, false);
    engine::Ref<PostcardEventBanner> self(this);
    _timerData = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        finish,
        [self] {
            if (auto* alive = self.Get()) alive->TimerElapsed();
        },
        this);
}

// Stops both timers but leaves the button alone; OnEventStateChanged disables it once the event
// reports Finished.
void PostcardEventBanner::TimerElapsed() {
    StopLogicalTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(true);
}

void PostcardEventBanner::OnEventStateChanged() {
    auto ev = _event.lock();
    // This only ever switches the button off. An event that becomes Active while the banner is
    // visible gets its button enabled by the next Show.
    if (ev && ev->GeneralState() == PostcardGeneralState::Finished) SetInteractable(false);
    ConfigureTimers();
}

void PostcardEventBanner::Hide(std::function<void()> onDone) {
    if (auto ev = _event.lock()) ev->OnBannerHide();
    stateChanged_.Disconnect();
    _isInternalSubscribed = false;
    StopLogicalTimer();
    if (auto* timer = _timer.Get()) timer->StopTimer(false);
    engine::Ref<PostcardEventBanner> self(this);
    // The hide animation may outlast the banner, so the timer is reached through a checked
    // reference, while onDone runs whether or not the banner still exists.
    auto done = [self, onDone = std::move(onDone)] {
        if (auto* alive = self.Get())
            if (auto* timer = alive->_timer.Get()) timer->StopTimer(true);
        if (onDone) onDone();
    };
    if (const auto& holder = Holder()) holder->DoAnimationHide(std::move(done));
    else done();
}

void PostcardEventBanner::OnSubscribe() {
    if (auto* button = _button.Get()) click_ = button->onClick.Connect([this] { OnClick(); });
}

void PostcardEventBanner::OnUnsubscribe() { click_.Disconnect(); }

// The onboarding hears of the click before the screen is opened. The result of opening is ignored,
// so the click is reported to analytics even when no screen appears.
void PostcardEventBanner::OnClick() {
    auto ev = _event.lock();
    if (!ev || !_controller) return;
    _controller->SubControllers().Sounds()->SoundClick();
    if (auto* progress = PostcardEventLookup::Progress(*ev))
        if (auto* onboarding = progress->Onboarding()) onboarding->BannerClick();
    if (const auto& ui = _controller->SubControllers().Ui())
        (void)ui->TryOpenEventScreen(*ev, false, std::string("g_event_banner_active"));
    PostcardAnalytics::OnBannerClick(ev->MetaData(), BannerType());
}

void PostcardEventBanner::SetInteractable(bool value) {
    if (auto* button = _button.Get()) button->SetInteractable(value);
}

void PostcardEventBanner::StopLogicalTimer() {
    if (!_timerData) return;
    // The timer host may no longer exist, for instance during destruction; then just the handle is
    // dropped. Resetting it makes a further call do nothing.
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(_timerData);
    _timerData.reset();
}

void PostcardEventBanner::OnDestroy() {
    // The state and click handlers capture the raw banner pointer, so both are disconnected before
    // the banner goes away.
    stateChanged_.Disconnect();
    click_.Disconnect();
    StopLogicalTimer();
    EventBannerBase::OnDestroy();
}

}  // namespace events_postcard
