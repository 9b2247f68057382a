/*
 * Passes level starts and completions in the accepted game modes on to the levels strategy of each
 * running event.
 */
#include "modules/event_preparation/Features/PreparationEventFeatureAnyLevels.hpp"

#include <algorithm>

#include "modules/event_preparation/EventPreparationController.hpp"

namespace event_preparation {

// An empty list of modes accepts none, so no level then reaches the events.
bool PreparationEventFeatureAnyLevels::IsSuitableGameMode(int mode) const {
    return std::find(_gameModes.begin(), _gameModes.end(), mode) != _gameModes.end();
}

void PreparationEventFeatureAnyLevels::AnyLevelStarted(const Id&, int mode, int) {
    if (!IsSuitableGameMode(mode)) return;
    // Walks a copy of the list: if a strategy's reaction adds or removes events, iterators into
    // the live vector could become invalid. The copied pointers also keep each event alive during
    // its call.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        ev->LevelsStrategy().AnyLevelStarted();
}

void PreparationEventFeatureAnyLevels::AnyLevelCompleted(const Id&, int mode, int) {
    if (!IsSuitableGameMode(mode)) return;
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        ev->LevelsStrategy().AnyLevelCompleted();
}

}  // namespace event_preparation
