/*
 * Turns a link into an opened event screen and reports the attempt to analytics. A link with an
 * event id tries that event alone; one without tries the controller's events in list order and
 * stops at the first that opens. Links that are invalid or meant for another target are turned
 * down before anything is reported.
 */
#include "modules/event_preparation/SubControllers/SubControllerDeepLink.hpp"

#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"

namespace event_preparation {

bool SubControllerDeepLink::TryOpenEvent(PreparationEvent* ev) {
    if (!ev) return false;
    // The finish second itself is already too late: with a finish time of 1000, 999 still opens
    // and 1000 does not.
    const std::uint32_t now = events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now());
    // A finish time of 0 means the event never started.
    if (now >= ev->EventData().FinishTime()) return false;
    return Controller.Ui()->OpenEventScreen(ev->EventId(), std::string(Placement), false);
}

bool SubControllerDeepLink::TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) {
    // Compares optionals, so a link with no target at all does not match either.
    if (!deeplink.IsValid || deeplink.Target != std::optional<std::string>(Target)) return false;
    PreparationEvent* opened = nullptr;
    bool result = false;
    std::uint32_t id = 0;
    if (deeplink.IsEventIdParameter(id)) {
        // The lookup may give null, which TryOpenEvent answers with false. There is no fall back
        // to another event when the named one fails.
        PreparationEvent* ev = Controller.Processor()->GetEvent(id);
        result = TryOpenEvent(ev);
        if (result) opened = ev;
    } else {
        for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
            if (TryOpenEvent(ev.get())) {
                opened = ev.get();
                result = true;
                break;
            }
    }
    // Sent for failures as well; the event's meta is then null and the result false.
    EventPreparationAnalytics::Deeplink(opened ? opened->AnalyticsMeta().get() : nullptr, deeplink.OriginalDeeplink,
                                        result);
    return result;
}

}  // namespace event_preparation
