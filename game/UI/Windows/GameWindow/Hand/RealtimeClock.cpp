/*
 * Reads real time from the engine and hands every caller of Shared one clock, built on the first
 * call.
 */
#include "game/UI/Windows/GameWindow/Hand/RealtimeClock.hpp"

#include "engine/core/Time.hpp"

namespace game {

float EngineRealtimeClock::RealtimeSinceStartup() const { return engine::Time::realtimeSinceStartup(); }

std::shared_ptr<const IRealtimeClock> EngineRealtimeClock::Shared() {
    static const auto clock = std::make_shared<const EngineRealtimeClock>();
    return clock;
}

}  // namespace game
