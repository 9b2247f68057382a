/*
 * Builds the reminders for running postcard events and opens an event's screen from a link.
 * Reminders are gathered event by event into one list, with a map from calendar day to the
 * reminder holding that day; a candidate either finds the day free, replaces a weaker holder
 * through Add, or is dropped. Links are matched by target, then lead to one event by id or to the
 * first that agrees to open, and the attempt goes to analytics. Both halves act only on events
 * whose full UI may be shown.
 */
#include "modules/events_postcard/Features/PostcardFeatures.hpp"

#include <algorithm>

#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"

namespace events_postcard {

namespace {

constexpr std::int64_t kDay = 86400;
// Seconds after midnight: 18:58 is 68,280, and the earliest start reminder, 08:30, is 30,600.
constexpr std::int64_t kAt1858 = 18 * 3600 + 58 * 60;
constexpr std::int64_t kEarliestStart = 8 * 3600 + 30 * 60;

// Id is a prefix to which the event id is added, so event 12 on day 2 gets
// "postcard_notiffication_d2_12". Title and Text are localization keys, not the words shown.
struct Kind {
    const char* Id;
    const char* Title;
    const char* Text;
};

Kind KindOf(PostcardFeatureNotifications::Priority priority) {
    using P = PostcardFeatureNotifications::Priority;
    switch (priority) {
        case P::Start:
            return {"postcard_notiffication_start_", "um_postcard_notiffication_start_title",
                    "um_postcard_notiffication_start_body"};
        case P::DayLast:
            return {"postcard_notiffication_1l_", "um_postcard_notiffication_1l_title",
                    "um_postcard_notiffication_1l_body"};
        case P::Day2:
            return {"postcard_notiffication_d2_", "um_postcard_notiffication_d2_title",
                    "um_postcard_notiffication_d2_body"};
        case P::Left3:
            return {"postcard_notiffication_3l_", "um_postcard_notiffication_3l_title",
                    "um_postcard_notiffication_3l_body"};
        case P::Left5:
            return {"postcard_notiffication_5l_", "um_postcard_notiffication_5l_title",
                    "um_postcard_notiffication_5l_body"};
    }
    return {"", "", ""};
}

// Rounds down for times before the epoch too: -1 gives day -1, where plain division would give 0
// and merge two days into one.
std::int64_t DayOf(std::int64_t seconds) { return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay; }

}  // namespace

std::optional<std::vector<events_core::EventNotificationData>> PostcardFeatureNotifications::GetNotifications() {
    const auto events = controller_.Processor().Events();
    // No events at all gives no value, while events that yield no reminder give an empty list.
    if (events.empty()) return std::nullopt;
    Result result;
    DayMap days;
    const std::int64_t now = controller_.NowLocal();
    for (const auto& ev : events)
        if (ev && !ev->IsTerminated() && ev->GeneralState() == PostcardGeneralState::Active && ev->IsCanShowFullUi())
            TryCreateEventNotifications(*ev, result, days, now);
    return result;
}

// Takes the day over without comparing priorities; callers have already decided that the new
// reminder wins. The former holder is erased by its id, which keeps the list and the map in step.
void PostcardFeatureNotifications::Add(PostcardEvent& ev, Result& result, DayMap& days, Day day, std::int64_t time,
                                       Priority priority) {
    if (const auto found = days.find(day); found != days.end())
        std::erase_if(result, [&](const auto& n) { return n.NotificationId == found->second.NotificationId; });
    const Kind kind = KindOf(priority);
    const std::string id = kind.Id + std::to_string(ev.EventId());
    auto [title, text] =
        controller_.SubControllers().Localization()->GetNotification(kind.Title, kind.Text, ev.EventId());
    result.emplace_back(id, time, title.value_or(""), text.value_or(""), 107u, ev.EventId());
    days[day] = {id, priority};
}

void PostcardFeatureNotifications::TryCreateEventNotifications(PostcardEvent& ev, Result& result, DayMap& days,
                                                               std::int64_t now) {
    const PostcardEventMetaData& meta = ev.MetaData();
    const std::int64_t start = meta.StartDate;
    const std::int64_t finish = start + meta.Duration;
    const std::int64_t today = DayOf(now);

    // Start: an hour from now on the start day, within its daytime.
    if (!meta.HasFlag(PostcardEventFlags::ScreenShown)) {
        const Day day = DayOf(start);
        const auto found = days.find(day);
        // A Start reminder of an earlier event keeps the day; one of another kind gives way.
        if (day == today && !(found != days.end() && found->second.Level == Priority::Start)) {
            const std::int64_t sinceMidnight = now - today * kDay;
            const std::int64_t hour = sinceMidnight / 3600, minute = sinceMidnight % 3600 / 60;
            // Rounded to the minute and then limited: at 07:10 this gives 08:10, raised to 08:30.
            // At 19:58 it gives 20:58, the last minute allowed, and at 19:59 none. At 23:10 it
            // would fall on the next day, so it is dropped.
            std::int64_t t = day * kDay + (hour + 1) * 3600 + minute * 60;
            if (DayOf(t) == day) {
                if (t - day * kDay < kEarliestStart) t = day * kDay + kEarliestStart;
                const std::int64_t at = t - day * kDay;
                const std::int64_t tHour = at / 3600, tMinute = at % 3600 / 60;
                const bool late = tHour > 20 || (tHour == 20 && tMinute > 58);
                if (t > now && !late) Add(ev, result, days, day, t, Priority::Start);
            }
        }
    }

    // The last day: 18:58 before the finish, for players who have completed a level.
    auto* progress = PostcardEventLookup::Progress(ev);
    const bool played = progress && progress->CurrentLevelIndexGlobal() != 0;
    // The event must last more than 36 hours (129,600 seconds).
    if (played && finish - start > kDay * 3 / 2) {
        std::int64_t t = DayOf(finish) * kDay + kAt1858;
        // A finish at 12:00 puts the reminder at 18:58 the day before; a finish at 20:00 keeps it
        // on the same day.
        if (t >= finish) t -= kDay;
        // The slot is the day the reminder falls on, so two never share one.
        const Day day = DayOf(t);
        if (t > now && t > start) {
            const auto found = days.find(day);
            const bool taken = found != days.end() &&
                               (found->second.Level == Priority::Start || found->second.Level == Priority::DayLast);
            if (!taken) Add(ev, result, days, day, t, Priority::DayLast);
        }
    }

    // Day 2, three and five days left: only for events of a week or more.
    const std::pair<Day, Priority> others[] = {
        {DayOf(start) + 1, Priority::Day2}, {DayOf(finish) - 3, Priority::Left3}, {DayOf(finish) - 5, Priority::Left5}};
    // With a start on day 100 and a finish on day 107, the targets are days 101, 104 and 102.
    for (const auto& [target, priority] : others) {
        const std::int64_t t = target * kDay + kAt1858;
        if (finish - start < 7 * kDay || t < now || t < start || t > finish) continue;
        const auto found = days.find(target);
        // Equal priority keeps the holder, so between two events the one earlier in the list wins
        // the day.
        if (found != days.end() && found->second.Level <= priority) continue;
        Add(ev, result, days, target, t, priority);
    }
}

bool PostcardFeatureDeeplink::CanOpen(PostcardEvent& ev) const {
    auto* packages = ev.PackagesController();
    return packages && packages->IsAllRegistered() && ev.IsCanShowFullUi() &&
           static_cast<std::uint64_t>(controller_.NowLocal()) < ev.FinishDate();
}

bool PostcardFeatureDeeplink::TryOpenEventById(std::uint32_t eventId, PostcardEvent*& opened) {
    opened = nullptr;
    const auto ev = controller_.Processor().GetEvent(eventId);
    if (!ev || !CanOpen(*ev)) return false;
    // Set before the screen is asked to open, so analytics can name the event even when the screen
    // refuses. TryOpenAnyEvent sets it on success alone.
    opened = ev.get();
    return openScreen_ && openScreen_(*ev, Placement);
}

bool PostcardFeatureDeeplink::TryOpenAnyEvent(PostcardEvent*& opened) {
    opened = nullptr;
    const auto events = controller_.Processor().Events();
    for (const auto& ev : events)
        if (ev && CanOpen(*ev) && openScreen_ && openScreen_(*ev, Placement)) {
            opened = ev.get();
            return true;
        }
    return false;
}

bool PostcardFeatureDeeplink::TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) {
    if (!deeplink.IsValid || deeplink.Target != std::optional<std::string>("postcard")) return false;
    PostcardEvent* opened = nullptr;
    std::uint32_t id = 0;
    // A link that names an event never falls back to another one. Failures are reported as well; a
    // link for another target leaves above, unreported.
    const bool isOpen = deeplink.IsEventIdParameter(id) ? TryOpenEventById(id, opened) : TryOpenAnyEvent(opened);
    PostcardAnalytics::Deeplink(opened ? &opened->MetaData() : nullptr, deeplink.OriginalDeeplink, isOpen);
    return isOpen;
}

}  // namespace events_postcard
