/*
 * Carries one level's cell values as two byte arrays in a container of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// One level as the level files hold it: one number per cell, revealed and target.
struct StorageLevelData {
    std::int32_t Id = 0;
    // Either array can be absent, and nothing in this record ties their lengths together. Code
    // that uses one cell index for both has to check presence and size first.
    std::optional<std::vector<std::uint8_t>> RevealedByDefaultValues;
    std::optional<std::vector<std::uint8_t>> TargetValues;

    friend bool operator==(const StorageLevelData&, const StorageLevelData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::StorageLevelData};
    // Both arrays are single root fields, so no nested record class is involved in a level.
    static constexpr auto SerializerSchema() {
        using T = StorageLevelData;
        return serializer::Class("StorageLevelData", Constants::SerializerClass::StorageLevelData,
                                 serializer::Field<1>(&T::Id), serializer::Field<2>(&T::RevealedByDefaultValues),
                                 serializer::Field<3>(&T::TargetValues));
    }
};

}  // namespace game
