#pragma once

#include <cstdint>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// One catalog entry: a level's id in the level files and their difficulty.
struct LevelStorageKeyData {
    std::int32_t Id = 0;
    std::uint8_t Difficulty = 0;

    friend bool operator==(const LevelStorageKeyData&, const LevelStorageKeyData&) = default;

    static constexpr auto SerializerSchema() {
        return serializer::Class("LevelStorageKeyData", Constants::SerializerClass::LevelStorageKeyData,
                                 serializer::Field<1>(&LevelStorageKeyData::Id),
                                 serializer::Field<2>(&LevelStorageKeyData::Difficulty));
    }
};

}  // namespace game
