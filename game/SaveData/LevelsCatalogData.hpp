/*
 * Stores a whole catalog as a single list in a container of its own.
 */
#pragma once

#include <optional>
#include <vector>

#include "game/SaveData/LevelStorageKeyData.hpp"
#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// A catalog's entries in catalog order.
struct LevelsCatalogData {
    // Order is part of the value: the same entries in another order compare unequal. Absent also
    // differs from an empty list.
    std::optional<std::vector<LevelStorageKeyData>> Levels;

    friend bool operator==(const LevelsCatalogData&, const LevelsCatalogData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::LevelsCatalogData};
    static constexpr auto SerializerSchema() {
        return serializer::Class("LevelsCatalogData", Constants::SerializerClass::LevelsCatalogData,
                                 serializer::Field<1>(&LevelsCatalogData::Levels));
    }
};

}  // namespace game
