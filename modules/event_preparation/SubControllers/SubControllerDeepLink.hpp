#pragma once

#include <cstdint>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// Opens an event's screen from a "preparation" link, by its "eventid" or the first that opens.
class SubControllerDeepLink final : public events_core::IEventTypeFeatureDeeplink {
public:
    static constexpr const char* Target = "preparation";
    static constexpr const char* Placement = "g_event_reminder";

    explicit SubControllerDeepLink(EventPreparationController& controller) : Controller(controller) {}
    EventPreparationController& Controller;

    bool TryOpenByDeeplink(const events_core::EventDeeplink& deeplink) override;

private:
    bool TryOpenEvent(PreparationEvent* ev);
};

}  // namespace event_preparation
