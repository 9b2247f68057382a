/*
 * Declares the sender that carries the game's level starts, wins, losses and progress to the live
 * events. The calls come in two groups: those for any level describe it by an optional id, a mode
 * and a difficulty, and those for an event's level carry its play request. The facade makes the
 * sender after the framework has started, so before that, or after a failed start, there is none
 * to call.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ModulesImplementation/EventsCore/IEventsCoreAppStateSender.hpp"
#include "modules/events_core/EventsPublicApi.hpp"

namespace game {

class EventsAdapterLevels;

// Hands the game's level results to the framework's levels API; after a completed level the
// levels adapter recounts, so the events see the new total.
class EventsCoreAppStateSender final : public IEventsCoreAppStateSender {
public:
    EventsCoreAppStateSender(std::shared_ptr<events_core::EventsPublicApiLevels> levels,
                             std::shared_ptr<EventsAdapterLevels> levelsAdapter)
        : _levels(std::move(levels)), _levelsAdapter(std::move(levelsAdapter)) {}

    void AnyLevelStarted(std::optional<int> id, GameMode mode, int difficulty) override;
    void AnyLevelCompleted(std::optional<int> id, GameMode mode, int difficulty) override;
    void AnyLevelLose(std::optional<int> id, GameMode mode, int difficulty) override;

    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                             const events_core::Boosters& boosters) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) override;
    void EventsLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) override;

private:
    std::shared_ptr<events_core::EventsPublicApiLevels> _levels;
    // The same adapter object the facade gives the framework as its levels manager, so both work
    // on one instance.
    std::shared_ptr<EventsAdapterLevels> _levelsAdapter;
};

}  // namespace game
