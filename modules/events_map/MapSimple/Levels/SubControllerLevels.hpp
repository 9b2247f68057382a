/*
 * Declares the link between the game's levels and the map events. It holds no level state of its
 * own: a request carries the event id, and the event is looked up again through the controller for
 * each report. Initialize has to run before level files can be read, while the reports work
 * without it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace events_core {
class SubControllerPackages;
}

namespace events_map {

class MapSimpleController;
class MapSimpleEvent;

// The map type's levels provider: play requests to the game, level files from the event's
// levels package, and the game's level reports into analytics, onboarding and progress.
class SubControllerLevels final : public events_core::IEventTypeProviderLevels {
public:
    explicit SubControllerLevels(MapSimpleController& controller) : controller_(controller) {}
    // Until this is called packages_ is null and GetBytesFromLevelPack returns nullopt.
    void Initialize(std::shared_ptr<events_core::SubControllerPackages> packages) { packages_ = std::move(packages); }

    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventId,
                                                                   std::uint32_t fileHash) override;
    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                             const std::optional<events_core::Boosters>& boosters) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) override;
    void EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) override;
    using events_core::IEventTypeProviderLevels::EventLevelCompleted;
    using events_core::IEventTypeProviderLevels::EventLevelLose;

    // Fills in the event's identity before raising the request, so callers need not set those
    // fields.
    void InvokeRequestLevelStart(MapSimpleEvent& ev, events_core::EventPlayRequest request);

private:
    std::shared_ptr<MapSimpleEvent> Live(const events_core::EventPlayRequest& request) const;

    // Held by reference, so the controller must outlive this object.
    MapSimpleController& controller_;
    std::shared_ptr<events_core::SubControllerPackages> packages_;
};

}  // namespace events_map
