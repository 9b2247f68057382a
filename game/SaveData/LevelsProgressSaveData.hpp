#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// Level id in storage to the number of times the level was completed or skipped.
struct LevelsProgressSaveData {
    std::optional<std::map<std::int32_t, std::uint16_t>> LevelsCompletions;

    friend bool operator==(const LevelsProgressSaveData&, const LevelsProgressSaveData&) = default;

    static constexpr auto SerializerSchema() {
        return serializer::Class("LevelsProgressSaveData", Constants::SerializerClass::LevelsProgressSaveData,
                                 serializer::Field<1>(&LevelsProgressSaveData::LevelsCompletions));
    }
};

}  // namespace game
