/*
 * Carries a tap on the event's banner through to the event screen, downloading the resources first
 * when needed, and keeps the banner's timer, analytics and show and hide animations in step with
 * the event. The banner passes taps and state changes to a strategy that Configure creates, so
 * until then there is no event to act on. A shared flag, pending_, marks the tap in progress:
 * callbacks hold it weakly and do nothing once it is lowered or gone.
 */
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"

namespace event_preparation {

namespace {

using Reason = events_core::PackageCallbackReason;

}  // namespace

EventPreparationBannerStrategyBase::EventPreparationBannerStrategyBase(EventPreparationBanner& banner)
    : Banner(banner) {}

// Lowers the flag so that a loading screen or delayed opening still holding it does nothing after
// the strategy is gone.
EventPreparationBannerStrategyBase::~EventPreparationBannerStrategyBase() {
    if (pending_) *pending_ = false;
}

std::shared_ptr<EventPreparationController> EventPreparationBannerStrategyBase::Controller() const {
    return EventPreparationController::Instance();
}

// Looked up by id on each call instead of being stored, so an event that has been removed gives
// null and not a stale pointer.
PreparationEvent* EventPreparationBannerStrategyBase::Event() const {
    const auto controller = Controller();
    return controller && controller->Processor() ? controller->Processor()->GetEvent(eventId_) : nullptr;
}

void EventPreparationBannerStrategyBase::OnUnsubscribe() { resourcesConnection_.reset(); }

// Takes one of three ways: opens at once when packages and balance are ready, reports a missing
// connection without a loading screen, or shows the loading screen and starts the download.
void EventPreparationBannerStrategyBase::TryOpenEvent() {
    const auto controller = Controller();
    auto* ev = Event();
    if (!controller || !ev) return;
    auto& packages = ev->Packages();
    if (packages.AreResourcesAndLevelsLoaded() && ev->GetSegmentBalance() && ev->IsBalancePrepared()) {
        controller->Ui()->TryOpenEventScreenFromBanner(Reason::Success, eventId_);
        return;
    }
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        controller->Ui()->TryOpenEventScreenFromBanner(Reason::NoInternet, eventId_);
        return;
    }
    // The value is QTime's clock wrapped in a steady_clock type, so it may be compared only with
    // one made the same way, as OnResourcesLoaded does.
    _startLoadingTime = std::chrono::steady_clock::time_point(core::QTime::Now().time_since_epoch());
    // An earlier tap's flag is lowered before a new one is made, so its callbacks cannot act on
    // this tap.
    if (pending_) *pending_ = false;
    pending_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> pending = pending_;
    controller->Ui()->OpenLoadingScreen(ev->AnalyticsMeta(), [this, pending] {
        // Closed before the download ended (by hand, or by the screen opening): no more listening.
        const auto alive = pending.lock();
        if (!alive || !*alive) return;
        *alive = false;
        resourcesConnection_.reset();
    });
    // Connected before the download starts, so a result reported from within DownloadResources is
    // not missed.
    resourcesConnection_ = packages.ResourcesLoaded.Connect([this](Reason reason) { OnResourcesLoaded(reason); });
    packages.DownloadResources();
}

// Runs once per tap, as the connection goes first. A tap whose loading screen was closed is
// ignored; otherwise the result is passed on after the rest of the minimum loading time.
void EventPreparationBannerStrategyBase::OnResourcesLoaded(Reason reason) {
    resourcesConnection_.reset();
    const auto controller = Controller();
    if (!controller || !pending_ || !*pending_) return;
    const auto now = std::chrono::steady_clock::time_point(core::QTime::Now().time_since_epoch());
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - _startLoadingTime).count();
    // With a minimum of 1000 ms, 300 ms elapsed gives a delay of 0.7 s, and 1000 ms or more gives
    // none.
    const float delay = elapsed > _MinLoadingTimeMs ? 0.0f : static_cast<float>(_MinLoadingTimeMs - elapsed) / 1000.0f;
    const std::uint32_t eventId = eventId_;
    std::weak_ptr<bool> pending = pending_;
    // Holds copies and the weak flag, not this, because the banner may be destroyed during the
    // wait.
    auto act = [pending, eventId, reason] {
        const auto alive = pending.lock();
        if (!alive || !*alive) return;
        *alive = false;
        // The flag is already lowered here, so when opening the screen closes the loading screen,
        // its close callback finds nothing to do.
        if (const auto owner = EventPreparationController::Instance())
            owner->Ui()->TryOpenEventScreenFromBanner(reason, eventId);
    };
    // The wait runs on the windows manager, which outlives the carousel the banner sits in.
    engine::Component* host = dynamic_cast<engine::Component*>(controller->Ui()->GetWindowManager().get());
    // The cast gives null when the manager is not a component; the banner then hosts the wait
    // itself.
    if (!host) host = &Banner;
    core::EngineComponentExt::InvokeAction(host, std::move(act), delay);
}

void EventPreparationBannerStrategyDefault::Initialize(std::uint32_t eventId) {
    eventId_ = eventId;
    auto* play = Banner._playButton.Get();
    auto* second = Banner._secondButton.Get();
    // The buttons are switched as a pair; if either is missing, both stay as they are.
    if (play && second) {
        play->SetActive(true);
        second->SetActive(false);
    }
    if (auto* timer = Banner._timer.Get())
        timer->Initialize(kPreparationEventType, eventId, "um_holiday_timer_d", "um_holiday_timer_h", "um_holiday_timer_m",
                          "um_holiday_timer_s");
}

// Active and Completed count down to the finish time, Finished stops the timer, and other states
// leave it untouched.
void EventPreparationBannerStrategyDefault::OnStateChanged(PreparationEventState state) {
    auto* timer = Banner._timer.Get();
    auto* ev = Event();
    if (!timer || !ev) return;
    switch (state) {
        case PreparationEventState::Active:
        case PreparationEventState::Completed:
            timer->gameObject()->SetActive(true);
            timer->StartTimer(events_core::DateTimeExt::FromUnixTimestamp(ev->EventData().FinishTime()), false);
            break;
        case PreparationEventState::Finished: timer->StopTimer(true); break;
        default: break;
    }
}

PreparationEvent* EventPreparationBanner::Event() const { return _strategy ? _strategy->Event() : nullptr; }

void EventPreparationBanner::Configure(std::shared_ptr<events_core::IBannerHolder> holder, std::uint32_t eventId) {
    EventBannerBase::Configure(holder, eventId);
    SetEventId(eventId);
    // The strategy must exist and know its id before Event() can find anything, so the analytics
    // setup follows it.
    _strategy = std::make_unique<EventPreparationBannerStrategyDefault>(*this);
    _strategy->Initialize(eventId);
    if (auto* ev = Event()) {
        auto& analytics = ev->BannerAnalytics();
        analytics.SetBannerState(ev->Packages().AreResourcesAndLevelsLoaded() ? "ready" : "loading");
        analytics.SetBannerType(_bannerType);
    }
    if (auto* colors = _commonEventsThemedColorList.Get()) {
        colors->Initialize(kPreparationEventType, eventId);
        colors->SetEnabled(true);
    }
    for (const auto& text : _commonEventsLocalizedLabelTextList)
        if (auto* label = text.Get()) label->Initialize(kPreparationEventType, eventId);
    // Again, so the holder's current focus is reported with the event known.
    EventBannerBase::Configure(std::move(holder), eventId);
}

void EventPreparationBanner::OnFocusChanged(bool isFocus) {
    EventBannerBase::OnFocusChanged(isFocus);
    if (auto* ev = Event()) ev->BannerAnalytics().OnFocusChanged(isFocus);
}

void EventPreparationBanner::Show(std::function<void()> onDone) {
    auto* ev = Event();
    // Read before OnShowBanner, so that it tells whether the banner had been shown before this
    // time; the holder gets the opposite, true for a first showing.
    const bool shownBefore = ev && ev->EventData().IsBannerShown();
    if (ev) {
        ev->OnShowBanner();
        if (_strategy) _strategy->OnStateChanged(ev->State());
    }
    if (const auto& holder = Holder()) holder->DoAnimationShow(!shownBefore, std::move(onDone));
    else if (onDone) onDone();
}

// The timer object is hidden at once when the event ended by time or there is no holder, and
// otherwise after the hide animation. Either way onDone follows it.
void EventPreparationBanner::Hide(std::function<void()> onDone) {
    auto* ev = Event();
    if (ev) ev->OnHideBanner();
    auto* timer = _timer.Get();
    if (timer) timer->StopTimer(false);
    const bool autoFinished = ev && ev->FinishEventStrategy().IsAutoFinishedByTime();
    const auto& holder = Holder();
    if (autoFinished || !holder) {
        if (timer) timer->gameObject()->SetActive(false);
        if (onDone) onDone();
        return;
    }
    // The callback gets its own reference and not this, and checks it, since the timer may be gone
    // when the animation ends.
    engine::Ref<events_core::CommonUiTimer> timerRef = _timer;
    holder->DoAnimationHide([timerRef, onDone = std::move(onDone)] {
        if (auto* t = timerRef.Get()) t->gameObject()->SetActive(false);
        if (onDone) onDone();
    });
}

void EventPreparationBanner::OnSubscribe() {
    // The token doubles as a subscribed mark, so a repeated call does not add a second click
    // handler.
    if (auto* button = _button.Get(); button && !clickToken_) clickToken_ = button->onClick.Add([this] { OnClick(); });
}

void EventPreparationBanner::OnUnsubscribe() {
    if (auto* button = _button.Get(); button && clickToken_) button->onClick.Remove(*clickToken_);
    // Cleared even when the button is already gone, so a later OnSubscribe can add the handler
    // again.
    clickToken_.reset();
    if (_strategy) _strategy->OnUnsubscribe();
}

void EventPreparationBanner::OnClick() {
    auto* ev = Event();
    const auto controller = EventPreparationController::Instance();
    if (!ev || !controller) return;
    ev->Onboarding().BannerClick();
    controller->Sounds()->PlayClickSound(ev->EventId());
    EventPreparationAnalytics::OnBannerClick(*ev->AnalyticsMeta(), ev->EventData().ContentSegment(), _bannerType);
    if (_strategy) _strategy->OnClick();
}

void EventPreparationBanner::OnDestroy() {
    // The strategy is told first and then destroyed, which lowers its flag, before the base class
    // is torn down.
    if (_strategy) _strategy->OnDestroyed();
    _strategy.reset();
    EventBannerBase::OnDestroy();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace event_preparation
