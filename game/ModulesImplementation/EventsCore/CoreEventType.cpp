/*
 * Maps event types to their names, to the game modes that play them, and back from raw ids. An
 * unknown value gives "Unknown", an exception or none, depending on the function.
 */
#include "game/ModulesImplementation/EventsCore/CoreEventType.hpp"

#include "base/Exceptions.hpp"

namespace game {

std::string_view ToString(CoreEventType type) noexcept {
    switch (type) {
        case CoreEventType::PreparationForHoliday: return "PreparationForHoliday";
        case CoreEventType::Postcard: return "Postcard";
        case CoreEventType::Map: return "Map";
    }
    return "Unknown";
}

GameMode CoreEventTypeUtils::ToGameMode(CoreEventType type) {
    switch (type) {
        case CoreEventType::PreparationForHoliday: return GameMode::CorePreparation;
        case CoreEventType::Postcard: return GameMode::CorePostcards;
        case CoreEventType::Map: return GameMode::CoreMapsSimple;
    }
    throw base::ArgumentOutOfRangeException("type");
}

std::optional<CoreEventType> CoreEventTypeUtils::FromId(std::uint32_t id) noexcept {
    // The enum has a fixed underlying type, so casting any id is well defined: 107 gives Postcard,
    // 105 matches no case and gives none.
    switch (static_cast<CoreEventType>(id)) {
        case CoreEventType::PreparationForHoliday:
        case CoreEventType::Postcard:
        case CoreEventType::Map: return static_cast<CoreEventType>(id);
    }
    return std::nullopt;
}

}  // namespace game
