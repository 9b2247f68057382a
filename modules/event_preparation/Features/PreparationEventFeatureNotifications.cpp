/*
 * Collects the reminders to schedule for the running events. GetNotifications walks the events and
 * offers up to five reminders for each, which compete for calendar days through one Call object
 * holding the clock reading, the chosen days and the results. An offer passes the time checks
 * first, then the priority check against the day's present holder, then the package check; only
 * after that are its texts looked up and the day taken.
 */
#include "modules/event_preparation/Features/PreparationEventFeatureNotifications.hpp"

#include <chrono>

#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"

namespace event_preparation {

namespace {

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Minute = 60;
constexpr std::int64_t ReminderTime = 17 * Hour + 58 * Minute;

// Wall-clock seconds of the app clock; the dates below are whole local days.
std::int64_t NowLocal() {
    return std::chrono::duration_cast<std::chrono::seconds>(core::QTime::Now().time_since_epoch()).count();
}
// Rounds down to midnight. Integer division truncates towards zero, so negative times are shifted
// first: 90000 gives 86400, and -1 gives -86400 rather than 0.
std::int64_t DayOf(std::int64_t t) { return (t >= 0 ? t / Day : (t - Day + 1) / Day) * Day; }

}  // namespace

struct PreparationEventFeatureNotifications::Call {
    std::int64_t Now = 0;
    // Replaced reminders stay as empty places until the end.
    std::vector<std::optional<events_core::EventNotificationData>> Result;
    Days Chosen;
    // The event being looked at. Whether its packages can carry a reminder is asked only when
    // one of its reminders would take a day's place: that check looks at the package files, and
    // most events' reminders lose their day to another's.
    PreparationEvent* Current = nullptr;
    std::optional<bool> CurrentReady;

    // Worked out once per event and then remembered, a negative answer included. The last
    // condition also adds the event's Banner texts, so callers ask this before they call
    // GetLocalization.
    bool Ready() {
        if (!CurrentReady)
            CurrentReady = Current && Current->IsBalancePrepared() &&
                           Current->Packages().AreResourcesAndLevelsLoaded() &&
                           Current->Packages().TryAddLocalizationSettings(events_core::EventPackageType::Banner);
        return *CurrentReady;
    }

    void Put(std::int64_t day, Priority priority, events_core::EventNotificationData data) {
        // The loser's place is emptied, not erased: erasing it would shift the later entries and
        // break the indexes kept in Chosen.
        if (const auto held = Chosen.find(day); held != Chosen.end()) Result[held->second.first].reset();
        Chosen[day] = {Result.size(), priority};
        Result.emplace_back(std::move(data));
    }
};

std::optional<std::vector<events_core::EventNotificationData>>
PreparationEventFeatureNotifications::GetNotifications() {
    const auto& events = Controller.Events();
    // No events at all gives nullopt, while events that yield no reminder give an empty list.
    if (events.empty()) return std::nullopt;
    Call call;
    // Read once, so that all events of this call are judged against the same moment.
    call.Now = NowLocal();
    // Works on a copy of the list, whose shared pointers keep the events alive for the whole loop
    // even if the controller's list changes.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(events)) {
        // The cheap checks first: the package checks look at the files (see `Call::Ready`).
        if (ev->IsRemoved() || ev->EventData().IsWin()) continue;
        const std::uint32_t finish = ev->EventData().FinishTime();
        // A finish of 0 does not count as over. Such an event can only get the start reminder: its
        // countdown reminders fall around 1970 and the second-day one lies after the finish.
        if (finish != 0 && static_cast<std::int64_t>(finish) <= call.Now) continue;
        call.Current = ev.get();
        call.CurrentReady.reset();
        TryCreateEventNotifications(*ev, call);
    }
    std::vector<events_core::EventNotificationData> result;
    for (auto& entry : call.Result)
        if (entry) result.push_back(std::move(*entry));
    return result;
}

void PreparationEventFeatureNotifications::TryCreateEventNotifications(PreparationEvent& ev, Call& call) {
    const std::int64_t start = ev.EventData().StartTime();
    const std::int64_t finish = ev.EventData().FinishTime();
    // Example: a finish at 12:00 on the 10th makes late 1, so the countdown reminders fall on the
    // 9th, 6th and 4th. A finish at 20:00 makes late 0 and they fall on the 10th, 7th and 5th. A
    // finish at exactly 17:58 still counts as early.
    const std::int64_t finishDay = DayOf(finish);
    // A finish later than the reminder time still leaves that day's reminder.
    const std::int64_t late = finish - finishDay > ReminderTime ? 0 : 1;
    const std::uint32_t id = ev.EventId();
    TryCreateEventNotificationStart(ev, call);
    TryCreateNotification(finishDay - late * Day, start, finish, call, Priority::DayLast, id,
                          "holiday_notiffication_1dayleft_", "um_holiday_notiffication_1left_title",
                          "um_holiday_notiffication_1left_body");
    TryCreateNotification(DayOf(start) + Day, start, finish, call, Priority::Day2, id, "holiday_notiffication_day_2_",
                          "um_holiday_notiffication_2day_title", "um_holiday_notiffication_2day_body");
    TryCreateNotification(finishDay - (3 + late) * Day, start, finish, call, Priority::DayUntil3, id,
                          "holiday_notiffication_3daysleft_", "um_holiday_notiffication_3left_title",
                          "um_holiday_notiffication_3left_body");
    TryCreateNotification(finishDay - (5 + late) * Day, start, finish, call, Priority::DayUntil5, id,
                          "holiday_notiffication_5daysleft_", "um_holiday_notiffication_5left_title",
                          "um_holiday_notiffication_5left_body");
}

void PreparationEventFeatureNotifications::TryCreateEventNotificationStart(PreparationEvent& ev, Call& call) {
    if (ev.EventData().IsEventScreenShown()) return;
    const std::int64_t day = DayOf(ev.EventData().StartTime());
    const std::int64_t today = DayOf(call.Now);
    if (day != today) return;
    // Among events starting on the same day the first one in the list keeps the start reminder; a
    // reminder of another kind is replaced.
    if (const auto held = call.Chosen.find(day); held != call.Chosen.end() && held->second.second == Priority::Start)
        return;
    const std::int64_t sinceMidnight = call.Now - today;
    const std::int64_t hour = sinceMidnight / Hour;
    const std::int64_t minute = (sinceMidnight % Hour) / Minute;
    // One hour from now, with the seconds dropped: at 09:20:45 this gives 10:20:00.
    std::int64_t t = day + (hour + 1) * Hour + minute * Minute;
    // From 23:00 on, the hour ahead belongs to tomorrow, and the start reminder is given up.
    if (DayOf(t) != today) return;
    // The allowed window is 08:30 to 20:58. An early time is moved up, so 06:15 becomes 08:30, but
    // a time past the end is dropped, not moved.
    if (t < day + 8 * Hour + 30 * Minute) t = day + 8 * Hour + 30 * Minute;
    if (t < call.Now || t > day + 20 * Hour + 58 * Minute) return;
    if (!call.Ready()) return;
    auto [title, text] =
        GetLocalization("um_holiday_notiffication_1day_title", "um_holiday_notiffication_1day_body", ev.EventId());
    call.Put(day, Priority::Start,
             events_core::EventNotificationData("holiday_notiffication_start_", t, std::move(title), std::move(text),
                                                101u, ev.EventId()));
}

void PreparationEventFeatureNotifications::TryCreateNotification(std::int64_t requiredDay, std::int64_t start,
                                                                 std::int64_t finish, Call& call, Priority priority,
                                                                 std::uint32_t eventId, const char* notificationId,
                                                                 const char* titleKey, const char* textKey) {
    const std::int64_t t = requiredDay + ReminderTime;
    // A reminder has to lie ahead and within the event, both ends included. This also discards
    // countdown days that come before the start of a short event.
    if (t < call.Now || t < start || t > finish) return;
    // An equal priority does not displace the holder, so the earlier event keeps the day. Within
    // one event that starts on the 1st and finishes at noon on the 3rd, the last-day and
    // second-day reminders both want the 2nd, and the last-day one (1 against 2) keeps it.
    if (const auto held = call.Chosen.find(requiredDay);
        held != call.Chosen.end() && static_cast<int>(held->second.second) <= static_cast<int>(priority))
        return;
    if (!call.Ready()) return;
    auto [title, text] = GetLocalization(titleKey, textKey, eventId);
    call.Put(requiredDay, priority,
             events_core::EventNotificationData(notificationId, t, std::move(title), std::move(text), 101u, eventId));
}

std::pair<std::string, std::string> PreparationEventFeatureNotifications::GetLocalization(const char* titleKey,
                                                                                          const char* textKey,
                                                                                          std::uint32_t eventId) {
    const auto& texts = Controller.CoreInitializationData().Localization;
    // Without a localization the reminder is still made, with an empty title and body; a missing
    // translation likewise becomes an empty string.
    if (!texts) return {};
    return {texts->GetTranslation(std::string(titleKey), 101, eventId, false, false).value_or(""),
            texts->GetTranslation(std::string(textKey), 101, eventId, false, false).value_or("")};
}

}  // namespace event_preparation
