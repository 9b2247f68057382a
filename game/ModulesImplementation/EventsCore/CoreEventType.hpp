#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/GameMode/GameMode.hpp"

namespace game {

// The event types this app builds. The events platform reserves further ids from 100 to 111 for
// types the app does not have.
enum class CoreEventType : std::uint32_t { PreparationForHoliday = 101, Postcard = 107, Map = 108 };

std::string_view ToString(CoreEventType type) noexcept;

class CoreEventTypeUtils {
public:
    CoreEventTypeUtils() = delete;

    // The game mode an event type's levels are played in; any other value is an
    // argument-out-of-range error naming "type".
    static GameMode ToGameMode(CoreEventType type);
    // The member with this id, or none for an id the app does not build.
    static std::optional<CoreEventType> FromId(std::uint32_t id) noexcept;
};

}  // namespace game
