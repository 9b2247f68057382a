/*
 * Wraps the saved matches in one root record, since GameInstanceData has no container of its own.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/SaveData/GameInstanceData.hpp"
#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The saved matches by game-mode key. Absent when none is saved.
struct GameInstancesStorageData {
    // Test for presence before using the map. An absent map and an empty one are different values
    // to operator==, though both hold no match.
    std::optional<std::map<std::string, GameInstanceData>> GameInstances;

    friend bool operator==(const GameInstancesStorageData&, const GameInstancesStorageData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::GameInstancesStorageData};
    static constexpr auto SerializerSchema() {
        return serializer::Class("GameInstancesStorageData", Constants::SerializerClass::GameInstancesStorageData,
                                 serializer::Field<1>(&GameInstancesStorageData::GameInstances));
    }
};

}  // namespace game
