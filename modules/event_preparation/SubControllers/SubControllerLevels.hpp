/*
 * Declares the levels side of the event type, with traffic in both directions. Level files and
 * results come in through the overridden provider methods and are resolved to an event through the
 * controller, while a strategy that wants a level played goes out through RequestLevel. The object
 * keeps no level state of its own beyond the reference to its controller, which must outlive it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace event_preparation {

class EventPreparationController;

// The type's levels: reads of an event's Levels package, play requests, and level results passed
// to the event's levels strategy.
class SubControllerLevels final : public events_core::IEventTypeProviderLevels {
public:
    explicit SubControllerLevels(EventPreparationController& controller) : Controller(controller) {}

    EventPreparationController& Controller;

    // Returns nothing when the event, the packages service or a usable Levels package is missing,
    // so callers must check before reading.
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventId,
                                                                   std::uint32_t fileHash) override;
    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    // Overriding one overload hides the base's others of the same name; the using-declarations
    // further down make them callable on this class again.
    void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                             const std::optional<events_core::Boosters>& boosters) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                        const std::optional<events_core::Boosters>& boosters, const std::any& additionalData) override;
    void EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) override;
    void ClearEventsLevelsProgress(bool onlyLevelsInProgress) override;
    using events_core::IEventTypeProviderLevels::EventLevelCompleted;
    using events_core::IEventTypeProviderLevels::EventLevelLose;

    // Raises the inherited signal and returns; whoever listens starts the level, and its results
    // come back through the overrides above.
    void RequestLevel(const events_core::EventPlayRequest& request) { RequestLevelStart.Raise(request); }
};

}  // namespace event_preparation
