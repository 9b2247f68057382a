/*
 * Tells whether an event is still being played: a missing controller, an unknown event and a
 * completed walk all give the same answer, false.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleRewardPages.hpp"

#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

bool MapSimpleIsEventInProcess(std::uint32_t eventId) {
    auto* controller = MapSimpleController::Instance();
    if (!controller) return false;
    const auto ev = controller->Processor().GetEvent(eventId);
    return ev && !ev->Progress().IsComplete();
}

}  // namespace events_map
