/*
 * Nests a map of completion counts under each difficulty, so the same level id can have a separate
 * count per difficulty.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "game/SaveData/LevelsProgressSaveData.hpp"
#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// Completions per storage difficulty (the key is the difficulty's numeric value).
struct LevelsProgressByDifficultySaveData {
    // A lookup passes two optionals, this one and `LevelsCompletions` inside the entry. With key 2
    // holding {15: 3}, level 15 of difficulty 2 has a count of 3; a missing key at either step
    // means no count is recorded.
    std::optional<std::map<std::uint8_t, LevelsProgressSaveData>> CompletedLevelsByDifficulty;

    friend bool operator==(const LevelsProgressByDifficultySaveData&,
                           const LevelsProgressByDifficultySaveData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::LevelsProgressByDifficultySaveData};
    static constexpr auto SerializerSchema() {
        return serializer::Class(
            "LevelsProgressByDifficultySaveData", Constants::SerializerClass::LevelsProgressByDifficultySaveData,
            serializer::Field<1>(&LevelsProgressByDifficultySaveData::CompletedLevelsByDifficulty));
    }
};

}  // namespace game
