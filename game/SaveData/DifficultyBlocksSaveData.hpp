/*
 * Stores the position within the difficulty blocks as four independent counters in a container of
 * its own. The record does no arithmetic: whoever moves to another block has to update the index
 * and the counts together.
 */
#pragma once

#include <cstdint>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// Where the player stands in the adaptive difficulty blocks.
struct DifficultyBlocksSaveData {
    std::uint8_t CurrentBlockIndex = 0;
    std::uint16_t WinsInBlock = 0;
    std::uint16_t LossesInBlock = 0;
    // Wider than `CurrentBlockIndex`, which ends at 255, so the two cannot be assumed to stay
    // equal.
    std::uint32_t CompletedBlocksCount = 0;

    friend bool operator==(const DifficultyBlocksSaveData&, const DifficultyBlocksSaveData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::DifficultyBlocksSaveData};
    static constexpr auto SerializerSchema() {
        using T = DifficultyBlocksSaveData;
        // A new member needs an entry here, while the defaulted comparison picks it up without a
        // change.
        return serializer::Class("DifficultyBlocksSaveData", Constants::SerializerClass::DifficultyBlocksSaveData,
                                 serializer::Field<1>(&T::CurrentBlockIndex), serializer::Field<2>(&T::WinsInBlock),
                                 serializer::Field<3>(&T::LossesInBlock),
                                 serializer::Field<4>(&T::CompletedBlocksCount));
    }
};

}  // namespace game
