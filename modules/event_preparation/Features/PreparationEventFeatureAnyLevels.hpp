/*
 * Receives level starts, completions and losses for the preparation events and holds the game
 * modes the feature was set up with; a loss is ignored, its handler having an empty body.
 */
#pragma once

#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"

namespace event_preparation {

class EventPreparationController;

// Every completed game level of a counted game mode counts for each running event.
class PreparationEventFeatureAnyLevels final : public events_core::IEventTypeFeatureAnyLevels {
public:
    PreparationEventFeatureAnyLevels(EventPreparationController& controller, std::vector<int> gameModes)
        : Controller(controller), _gameModes(std::move(gameModes)) {}

    // Held by reference, so the controller has to outlive this feature. The game modes are the
    // feature's own copy and are not changed after construction.
    EventPreparationController& Controller;
    const std::vector<int>& GameModes() const { return _gameModes; }
    bool IsSuitableGameMode(int mode) const;

    void AnyLevelStarted(const Id& id, int mode, int difficulty) override;
    void AnyLevelCompleted(const Id& id, int mode, int difficulty) override;
    void AnyLevelLose(const Id&, int, int) override {}
    using events_core::IEventTypeFeatureAnyLevels::AnyLevelCompleted;
    using events_core::IEventTypeFeatureAnyLevels::AnyLevelLose;

private:
    std::vector<int> _gameModes;
};

}  // namespace event_preparation
