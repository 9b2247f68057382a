/*
 * Decides how a preparation event ends and how its levels move on. The finish strategies compare
 * the event's finish time with the current time, register the event for auto-finish, and either
 * open a popup or hide the event. The level strategies fill play requests, store progress, and on
 * completion step to the next level or win the event. They all work on the shared Event and its
 * EventData, so the order of state changes within a method matters.
 */
#include "modules/event_preparation/Strategies/PreparationStrategies.hpp"

#include <chrono>

#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"

namespace event_preparation {

namespace {

std::uint32_t NowSec() { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); }

// 2880 minutes, that is 172800 seconds or two days after the finish time.
constexpr std::int64_t AutoFinishDelaySec = 2880 * 60;

// A finish time of 0 stands for no finish and gives the Zero date. Otherwise finish 1000000 with
// 600 extra seconds gives 1173400.
events_core::DateTime AutoFinishAt(std::uint32_t finishTime, std::int64_t extraSec) {
    if (finishTime == 0) return events_core::DateTimeExt::Zero();
    return events_core::DateTimeExt::FromUnixTimestamp(finishTime) +
           std::chrono::seconds(AutoFinishDelaySec + extraSec);
}

}  // namespace

std::uint32_t BaseFinishEventStrategy::FinishTime() const { return Event.EventData().FinishTime(); }

bool BaseFinishEventStrategy::IsFinishedByTime() const {
    const std::uint32_t finish = FinishTime();
    // The finish second itself already counts as finished.
    return finish != 0 && finish <= NowSec();
}

bool BaseFinishEventStrategy::IsAutoFinishedByTime() const {
    // Without the test for 0, an event with no finish time would be judged by the Zero date.
    return FinishTime() != 0 && AutoFinishDateTime() < core::QTime::Now();
}

events_core::DateTime BaseFinishEventStrategy::AutoFinishDateTime() const { return AutoFinishAt(FinishTime(), 0); }

events_core::DateTime DummyFinishEventStrategy::AutoFinishDateTime() const {
    const auto& specific = Event.SpecificConfig();
    // Without a specific config the extra is 0, which gives the same moment as the base strategy.
    return AutoFinishAt(FinishTime(), specific ? specific->VipExtraTime : 0);
}

void BaseFinishEventStrategy::ResetState() {
    // The keeper is held weakly; once it is gone there is nothing to remove and the call does
    // nothing.
    if (auto keeper = AutoFinishController.lock()) keeper->RemoveTrackEventAutoFinish(Event);
}

void BaseFinishEventStrategy::UpdateState() {
    // Only an event that is already Finished is registered; in other states the call changes
    // nothing.
    if (Event.State() != PreparationEventState::Finished) return;
    if (auto keeper = AutoFinishController.lock()) keeper->TrackEventAutoFinish(Event);
}

// Registers the event during initialization too, but asks for a popup only outside it. IsRemoved
// has to be read after the registration, which may change it.
void BaseFinishEventStrategy::SetFinishedState(bool onInit) {
    if (auto keeper = AutoFinishController.lock()) keeper->TrackEventAutoFinish(Event);
    // The auto-hide may already have ended the event.
    if (!onInit && !Event.IsRemoved()) Controller.Ui()->RequestShowPopup();
}

// The popup call comes last, so `onPopupClosed` is handed over only for a won event that does not
// skip its popup. False means that no popup opened.
bool BaseFinishEventStrategy::TryShowFinishWinPopup(std::function<void()> onPopupClosed) {
    auto& data = Event.EventData();
    return data.IsWin() && !data.NeedSkipFinishPopup() &&
           Controller.Ui()->OpenFinishWinPopup(Event, std::move(onPopupClosed));
}

// A Finished event leaves here in one of two ways: the lose popup opened, or the event was hidden
// at once. In any other state nothing is touched.
bool BaseFinishEventStrategy::TryShowFinishLosePopup(std::function<void()> onPopupClosed) {
    if (Event.State() != PreparationEventState::Finished) return false;
    auto& data = Event.EventData();
    const bool seen = data.IsBannerShown() || data.IsEventScreenShown() || data.IsWidgetShown();
    // The popup is allowed only between the finish and the auto-finish, and only if the banner,
    // screen or widget was shown before. Opening it comes last because it is the one step with an
    // effect.
    if (!data.NeedSkipFinishPopup() && IsFinishedByTime() && !IsAutoFinishedByTime() && seen &&
        Controller.Ui()->OpenFinishLosePopup(Event, std::move(onPopupClosed)))
        return true;
    Event.HideEvent(false);
    return false;
}

bool ByTimeAndWinFinishEventStrategy::TryShowFinishWinPopup(std::function<void()> onPopupClosed) {
    // Has to come before the base call: the base also returns false for an event that is not won,
    // and that event would then be hidden below.
    if (!Event.EventData().IsWin()) return false;
    if (BaseFinishEventStrategy::TryShowFinishWinPopup(std::move(onPopupClosed))) return true;
    // Won but no popup opened, so no closing callback will hide the event; it is hidden here.
    Event.HideEvent(false);
    return false;
}

// Win and lose popups are handled alike: opening sets the banner-hidden flag, closing hides the
// event.
void ByTimeAndWinFinishEventStrategy::FinishWinPopupOpened() { Event.EventData().SetIsBannerHidden(true); }
void ByTimeAndWinFinishEventStrategy::FinishWinPopupClosed() { Event.HideEvent(false); }
void ByTimeAndWinFinishEventStrategy::FinishLosePopupOpened() { Event.EventData().SetIsBannerHidden(true); }
void ByTimeAndWinFinishEventStrategy::FinishLosePopupClosed() { Event.HideEvent(false); }
void ByTimeFinishEventStrategy::FinishLosePopupOpened() { Event.EventData().SetIsBannerHidden(true); }
void ByTimeFinishEventStrategy::FinishLosePopupClosed() { Event.HideEvent(false); }

void BaseLevelsStrategy::LevelStarted() { Event.Onboarding().LevelStarted(); }

void BaseLevelsStrategy::LevelCompleted() {
    const auto& levels = Event.Levels();
    const std::int32_t index = Event.CurrentLevelIndex();
    // An unresolved position has no level to complete.
    if (index < 0 || levels.empty()) return;
    Event.Onboarding().LevelFinished();
    auto& data = Event.EventData();
    data.SetNeedWidgetAnimation(true);
    const std::size_t count = levels.size();
    // The position may lie past the list; such a level has no reward to report but still leads to
    // the win below.
    const bool inList = static_cast<std::size_t>(index) < count;
    if (inList && levels[static_cast<std::size_t>(index)].HasReward()) {
        const std::uint32_t start = data.StartTime();
        const std::uint32_t now = NowSec();
        // Sent before the position moves on, with the level counted from 1. The time spent is 0
        // when the start is not in the past, because the unsigned difference would wrap to a huge
        // number.
        EventPreparationAnalytics::StageFinish(*Event.AnalyticsMeta(), data.ContentSegment(), Event.Stage(), index + 1,
                                               now > start ? now - start : 0);
    }
    // With three levels, positions 0 and 1 step forward with progress back at 0, and position 2
    // falls through to the win.
    if (inList && static_cast<std::size_t>(index) + 1 < count) {
        Event.SetCurrentLevel(index + 1, 0.0f);
        return;
    }
    // The last level, or a position past it, wins the event.
    data.SetIsWin(true);
    // An event that has already Finished keeps that state; the win flag is set and the award
    // claimed either way.
    if (Event.State() != PreparationEventState::Finished) Event.SetState(PreparationEventState::Completed);
    Event.ClaimAward();
}

namespace {

// Fills what both kinds of request share; the caller has to set LevelMode and any level fields.
events_core::EventPlayRequest BaseRequest(PreparationEvent& ev, engine::Ref<engine::RectTransform> playButton) {
    events_core::EventPlayRequest request;
    request.EventType = kPreparationEventType;
    request.EventId = ev.EventId();
    request.EventAnalyticsId = ev.AnalyticsId();
    request.Segment = ev.EventData().ContentSegment();
    request.PlayButton = std::move(playButton);
    return request;
}

}  // namespace

void EventLevelsStrategy::RequestLevel(engine::Ref<engine::RectTransform> playButton) {
    auto request = BaseRequest(Event, std::move(playButton));
    const std::int32_t index = Event.CurrentLevelIndex();
    const auto& levels = Event.Levels();
    const bool inList = index >= 0 && static_cast<std::size_t>(index) < levels.size();
    // A position outside the list sends an empty level id.
    request.LevelId = inList ? Event.EventData().CurrentLevelId() : std::string();
    request.Progress = Event.EventData().CurrentLevelProgress();
    request.Difficulty = Event.CurrentLevelDifficulty();
    request.LevelMode = events_core::EventLevelMode::Self;
    // Counted from 1, so an unresolved position of -1 is sent as 0.
    request.LevelNum = static_cast<std::uint32_t>(index + 1);
    // With no Levels set the request is dropped silently.
    if (Levels) Levels->RequestLevel(request);
}

void EventLevelsStrategy::EventLevelStarted(const events_core::EventPlayRequest& request) {
    events_core::EventsCoreAnalytics::LevelStart(request, *Event.AnalyticsMeta(), Event.EventData().ContentSegment(),
                                                 Event.Stage());
    LevelStarted();
}

void EventLevelsStrategy::EventLevelProgressChanged(float progress) {
    // Keeps the position and replaces only the progress.
    Event.SetCurrentLevel(Event.CurrentLevelIndex(), progress);
}

// Drops the progress within the current level but not the position; the flag has no influence.
void EventLevelsStrategy::ClearEventsLevelsProgress(bool) { Event.SetCurrentLevel(Event.CurrentLevelIndex(), 0.0f); }

// Sets no level id, number, difficulty or progress, since the request is not tied to one of the
// event's levels.
void AnyLevelStrategy::RequestLevel(engine::Ref<engine::RectTransform> playButton) {
    auto request = BaseRequest(Event, std::move(playButton));
    request.LevelMode = events_core::EventLevelMode::Any;
    if (Levels) Levels->RequestLevel(request);
}

}  // namespace event_preparation
