#pragma once

#include <optional>

#include "base/Object.hpp"
#include "game/GameMode/GameMode.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"

namespace game {

// The game's level results as the live events take them.
class IEventsCoreAppStateSender : public virtual base::Object {
public:
    virtual void AnyLevelStarted(std::optional<int> id, GameMode mode, int difficulty) = 0;
    virtual void AnyLevelCompleted(std::optional<int> id, GameMode mode, int difficulty) = 0;
    virtual void AnyLevelLose(std::optional<int> id, GameMode mode, int difficulty) = 0;

    // The results of an event's own level, with the request it was played for; a sender of the
    // ordinary levels alone ignores them.
    virtual void EventLevelStarted(const events_core::EventPlayRequest& request) { (void)request; }
    virtual void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                     const events_core::Boosters& boosters) {
        (void)request, (void)timeSec, (void)boosters;
    }
    virtual void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
        (void)request, (void)timeSec;
    }
    virtual void EventsLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) {
        (void)request, (void)progress;
    }
};

}  // namespace game
