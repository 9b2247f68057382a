/*
 * Tells whether an event still has progress to make, going from the controller to the event to its
 * progress; a null at any of these steps counts as not in process.
 */
#include "modules/events_postcard/ui/PostcardRewardPages.hpp"

#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"

namespace events_postcard {

bool PostcardEventIsInProcess(std::uint32_t eventId) {
    auto* controller = PostcardController::Instance();
    if (!controller) return false;
    const auto ev = controller->Processor().GetEvent(eventId);
    if (!ev) return false;
    auto* progress = ev->Progress();
    return progress && !progress->IsComplete();
}

}  // namespace events_postcard
