/*
 * Builds the list of reminder notifications for active map events and opens an event screen from a
 * deeplink. For the list, each event is offered to a Builder that keeps at most one notification
 * per day slot and lets a more important kind replace a lesser one, so the result depends on both
 * rank and event order. The deeplink path applies its own stricter test, tries one named event or
 * the whole collection, and reports the outcome to analytics.
 */
#include "modules/events_map/MapSimple/Features/MapSimpleFeatures.hpp"

#include <algorithm>
#include <map>

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

constexpr std::int64_t Day = 86400;
// Time of day 18:58, as seconds after midnight: 68280.
constexpr std::int64_t Evening = 18 * 3600 + 58 * 60;

// Rounds down to the start of the day, also for negative values, where % alone gives a negative
// remainder. For t = 90000 the result is 86400; for t = -1 it is -86400.
std::int64_t DayOf(std::int64_t t) { return t - (((t % Day) + Day) % Day); }

struct Kind {
    const char* Id;
    const char* Title;
    const char* Body;
};

// Indexed by the numeric value of Priority in Put, so the rows must stay in the order of that
// enum. A new priority needs a row at the matching position.
constexpr Kind Kinds[] = {
    {"map_simple_notiffication_start_", "um_map_simple_notiffication_start_title",
     "um_map_simple_notiffication_start_body"},
    {"map_simple_notiffication_1dayleft_", "um_map_simple_notiffication_1dayleft_title",
     "um_map_simple_notiffication_1dayleft_body"},
    {"map_simple_notiffication_day2_", "um_map_simple_notiffication_day_2_title",
     "um_map_simple_notiffication_day_2_body"},
    {"map_simple_notiffication_3daysleft_", "um_map_simple_notiffication_3daysleft_title",
     "um_map_simple_notiffication_3daysleft_body"},
    {"map_simple_notiffication_5daysleft_", "um_map_simple_notiffication_5daysleft_title",
     "um_map_simple_notiffication_5daysleft_body"},
};

// One list being built: the notifications and the one chosen for each day.
class Builder {
public:
    using Priority = MapSimpleFeatureNotifications::Priority;
    Builder(MapSimpleController& controller, std::int64_t now) : controller_(controller), now_(now) {}

    // The order of these calls matters little within one event, because slots are settled by rank;
    // between events, the first one added wins a tie.
    void Add(MapSimpleEvent& ev) {
        const std::int64_t start = ev.StartDate();
        const std::int64_t finish = static_cast<std::int64_t>(ev.FinishDate());
        TryStart(ev, start);
        TryLastDay(ev, start, finish);
        TryDay(ev, Priority::Day2, DayOf(start) + Day, start, finish);
        TryDay(ev, Priority::Left3, DayOf(finish) - 3 * Day, start, finish);
        TryDay(ev, Priority::Left5, DayOf(finish) - 5 * Day, start, finish);
    }
    // Moves the list out but leaves slots_ and serials_ filled, so call it once, after the last
    // Add.
    std::vector<events_core::EventNotificationData> Take() { return std::move(list_); }

private:
    struct Slot {
        Priority Rank;
        std::size_t Serial;
    };

    void Remove(std::int64_t day) {
        const auto it = slots_.find(day);
        if (it == slots_.end()) return;
        const std::size_t serial = it->second.Serial;
        // serials_ runs parallel to list_, so the position found here is also the index of the
        // notification. Both are erased together to keep later positions aligned.
        const auto at = std::find(serials_.begin(), serials_.end(), serial);
        if (at != serials_.end()) {
            list_.erase(list_.begin() + (at - serials_.begin()));
            serials_.erase(at);
        }
        slots_.erase(it);
    }

    void Put(MapSimpleEvent& ev, Priority rank, std::int64_t day, std::int64_t t) {
        // Clears the day first, which is how a better rank evicts an entry, possibly one from
        // another event. Callers have already decided that the new entry wins.
        Remove(day);
        const Kind& kind = Kinds[static_cast<std::size_t>(rank)];
        auto [title, text] = controller_.Localization().GetNotification(kind.Title, kind.Body, ev.EventId());
        list_.emplace_back(kind.Id, t, std::move(title), std::move(text), std::nullopt,
                           MapSimpleController::EventTypeIdConst, ev.EventId());
        serials_.push_back(++serial_);
        slots_[day] = {rank, serial_};
    }

    void TryStart(MapSimpleEvent& ev, std::int64_t start) {
        // A start reminder is pointless once the event's screen has been shown.
        if (ev.MetaData().HasFlag(MapSimpleEventFlags::ScreenShown)) return;
        const std::int64_t today = DayOf(now_);
        if (DayOf(start) != today) return;
        if (const auto it = slots_.find(today); it != slots_.end() && it->second.Rank == Priority::Start) return;
        const std::int64_t sinceMidnight = now_ - today;
        // One hour from now with the seconds cut off: at 14:25:40 this gives 15:25:00. From 23:00
        // on it falls into tomorrow and is dropped by the next check.
        std::int64_t t = today + (sinceMidnight / 3600 + 1) * 3600 + (sinceMidnight % 3600) / 60 * 60;
        if (DayOf(t) != today) return;
        // Early results are raised to 08:30, so 05:10 leads to 08:30 and not 06:10. The latest
        // accepted time is 20:58: at 19:58 a reminder is still made, at 19:59 it is not.
        if (t < today + 8 * 3600 + 30 * 60) t = today + 8 * 3600 + 30 * 60;
        if (t <= now_ || t > today + 20 * 3600 + 58 * 60) return;
        Put(ev, Priority::Start, today, t);
    }

    void TryLastDay(MapSimpleEvent& ev, std::int64_t start, std::int64_t finish) {
        // Players still at the first level get no last-day reminder.
        if (ev.Progress().CurrentLevelIndexGlobal() == 0) return;
        const std::int64_t finishDay = DayOf(finish);
        std::int64_t t = finishDay + Evening;
        // The reminder has to come before the finish. An event ending at 12:00 is announced at
        // 18:58 the day before, one ending at 22:00 at 18:58 the same day.
        if (t >= finish) t -= Day;
        if (t <= now_ || t <= start) return;
        if (const auto it = slots_.find(finishDay);
            it != slots_.end() && (it->second.Rank == Priority::Start || it->second.Rank == Priority::DayLast))
            return;
        Put(ev, Priority::DayLast, finishDay, t);
    }

    void TryDay(MapSimpleEvent& ev, Priority rank, std::int64_t day, std::int64_t start, std::int64_t finish) {
        const std::int64_t t = day + Evening;
        if (t < now_ || t < start || t > finish) return;
        // A smaller value is more important and a tie keeps the earlier entry. If an event starts
        // on day 10 and finishes on day 14, Day2 and Left3 both want day 11, and Day2 stays.
        if (const auto it = slots_.find(day); it != slots_.end() && it->second.Rank <= rank) return;
        Put(ev, rank, day, t);
    }

    MapSimpleController& controller_;
    std::int64_t now_;
    std::vector<events_core::EventNotificationData> list_;
    std::vector<std::size_t> serials_;
    std::map<std::int64_t, Slot> slots_;
    std::size_t serial_ = 0;
};

// The const_cast is needed only because PackagesRegistrar has no const overload. The finish moment
// itself no longer qualifies.
bool Qualifies(const MapSimpleEvent& ev, std::int64_t now) {
    return !ev.IsTerminated() && ev.IsCanShowFullUi() &&
           const_cast<MapSimpleEvent&>(ev).PackagesRegistrar().IsAllRegistered() &&
           now < static_cast<std::int64_t>(ev.FinishDate());
}

std::int64_t Now() { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); }

}  // namespace

std::optional<std::vector<events_core::EventNotificationData>> MapSimpleFeatureNotifications::GetNotifications() {
    const auto& events = controller_.Processor().Events();
    // No events at all yields nullopt, whereas events that produce no reminder yield an empty
    // list; callers can tell the two apart.
    if (events.empty()) return std::nullopt;
    Builder builder(controller_, Now());
    for (const auto& ev : events)
        if (ev && !ev->IsTerminated() && ev->GeneralState() == MapSimpleGeneralState::Active && ev->IsCanShowFullUi())
            builder.Add(*ev);
    return builder.Take();
}

bool MapSimpleFeatureDeeplink::TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) {
    // Links for another target return before the analytics call, so only valid map links are
    // reported.
    if (!deeplink.IsValid || deeplink.Target != std::optional<std::string>("map")) return false;
    const std::int64_t now = Now();
    std::shared_ptr<MapSimpleEvent> opened;
    std::uint32_t eventId = 0;
    // A link naming an event tries that one alone; if it cannot be opened, no other event is used
    // instead.
    if (deeplink.IsEventIdParameter(eventId)) {
        auto ev = controller_.Processor().GetEvent(eventId);
        if (ev && Qualifies(*ev, now) && controller_.Ui().TryOpenEventScreen(*ev, false, "g_event_reminder"))
            opened = ev;
    } else {
        // A copy: opening a screen may change the collection.
        const auto events = controller_.Processor().Events();
        for (const auto& ev : events)
            if (ev && Qualifies(*ev, now) && controller_.Ui().TryOpenEventScreen(*ev, false, "g_event_reminder")) {
                opened = ev;
                break;
            }
    }
    // Failures are reported too, with a null record. The shared pointer in opened keeps the event
    // alive for this call even if opening its screen changed the collection.
    MapSimpleAnalytics::Deeplink(opened ? &opened->MetaData() : nullptr, deeplink.OriginalDeeplink, opened != nullptr);
    return opened != nullptr;
}

}  // namespace events_map
