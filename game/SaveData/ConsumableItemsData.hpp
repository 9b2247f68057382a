/*
 * Keeps the hint count as a root record with a container of its own.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The hints the player owns.
struct ConsumableItemsData {
    // Holds 0 to 255; adding one to 255 wraps to 0.
    std::uint8_t Hints = 0;

    // `std::to_string` promotes the byte to int, so 3 prints as "3" and not as a character.
    std::string ToString() const { return "ConsumableItemsData(Hints=" + std::to_string(Hints) + ")"; }

    friend bool operator==(const ConsumableItemsData&, const ConsumableItemsData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::ConsumableItemsData};
    static constexpr auto SerializerSchema() {
        return serializer::Class("ConsumableItemsData", Constants::SerializerClass::ConsumableItemsData,
                                 serializer::Field<1>(&ConsumableItemsData::Hints));
    }
};

}  // namespace game
