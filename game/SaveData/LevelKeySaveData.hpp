/*
 * Saves two id and difficulty pairs, one for the catalog and one for storage, nested in
 * GameInstanceData.
 */
#pragma once

#include <cstdint>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// A level's identity as saved with a match. IdInStorage 0 means that no match is saved.
struct LevelKeySaveData {
    std::int32_t IdInCatalog = 0;
    std::uint8_t CatalogDifficulty = 0;
    std::int32_t IdInStorage = 0;
    std::uint8_t StorageDifficulty = 0;

    // Brings `IdInStorage` back to 0, the mark for no saved match; GameInstanceData::Clear relies
    // on this.
    void Clear() { *this = LevelKeySaveData{}; }

    friend bool operator==(const LevelKeySaveData&, const LevelKeySaveData&) = default;

    static constexpr auto SerializerSchema() {
        using T = LevelKeySaveData;
        // The class id constant spells the name in another order, LevelSaveKeyData, and is not
        // LevelStorageKeyData.
        return serializer::Class("LevelKeySaveData", Constants::SerializerClass::LevelSaveKeyData,
                                 serializer::Field<1>(&T::IdInCatalog), serializer::Field<2>(&T::CatalogDifficulty),
                                 serializer::Field<3>(&T::IdInStorage), serializer::Field<4>(&T::StorageDifficulty));
    }
};

}  // namespace game
