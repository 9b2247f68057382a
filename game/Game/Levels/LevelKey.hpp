#pragma once

#include <cstdint>
#include <string>

#include "game/Game/Levels/LevelDifficulty.hpp"
#include "game/SaveData/LevelKeySaveData.hpp"

namespace game {

// A level as the player meets it (its place in a catalog) and where its numbers are stored.
class LevelKey {
public:
    LevelKey() = default;
    LevelKey(std::int32_t idInCatalog, LevelDifficulty catalogDifficulty, std::int32_t idInStorage,
             LevelDifficulty storageDifficulty)
        : IdInCatalog(idInCatalog),
          CatalogDifficulty(catalogDifficulty),
          IdInStorage(idInStorage),
          StorageDifficulty(storageDifficulty) {}
    // The same id and difficulty on both sides (the tutorial's key is made this way).
    LevelKey(std::int32_t id, LevelDifficulty difficulty) : LevelKey(id, difficulty, id, difficulty) {}
    explicit LevelKey(const LevelKeySaveData& saved)
        : LevelKey(saved.IdInCatalog, static_cast<LevelDifficulty>(saved.CatalogDifficulty), saved.IdInStorage,
                   static_cast<LevelDifficulty>(saved.StorageDifficulty)) {}

    std::int32_t IdInCatalog = 0;
    LevelDifficulty CatalogDifficulty = LevelDifficulty::Undefined;
    std::int32_t IdInStorage = 0;
    LevelDifficulty StorageDifficulty = LevelDifficulty::Undefined;

    bool DoesStorageDifferFromCatalog() const {
        return IdInCatalog != IdInStorage || CatalogDifficulty != StorageDifficulty;
    }
    LevelKeySaveData ToSaveData() const {
        return {IdInCatalog, static_cast<std::uint8_t>(CatalogDifficulty), IdInStorage,
                static_cast<std::uint8_t>(StorageDifficulty)};
    }
    std::string ToString() const;

    friend bool operator==(const LevelKey&, const LevelKey&) = default;
};

}  // namespace game
