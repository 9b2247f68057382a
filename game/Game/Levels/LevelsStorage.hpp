#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.hpp"
#include "game/Game/Levels/LevelDifficulty.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/Levels/RawDataAsset.hpp"
#include "game/SaveData/LevelsCatalogData.hpp"
#include "game/SaveData/StorageLevelData.hpp"

namespace game {

// One difficulty's level files: file k holds ids k*n+1 to (k+1)*n.
struct LevelsCollection {
    std::vector<RawDataAsset> _levelsFiles;
    std::int32_t _levelsCount = 0;
    std::int32_t _levelsCountPerFile = 100;
};

// The settings asset of the level files, per difficulty.
class LevelsStorage {
public:
    LevelsStorage() = default;
    explicit LevelsStorage(std::map<LevelDifficulty, LevelsCollection> levels) : _levelsDictionary(std::move(levels)) {}

    // {"Levels":{"Easy":{"Files":["levels/easy_00.bytes",...],"LevelsCount":300,"LevelsCountPerFile":100},...}}
    // with file paths relative to `contentRoot`, which they may not leave.
    [[nodiscard]] static base::Result<LevelsStorage> FromJson(std::string_view json,
                                                              const std::filesystem::path& contentRoot);

    std::vector<LevelDifficulty> Difficulties() const;
    const LevelsCollection* Collection(LevelDifficulty difficulty) const;

    // The stored level, or null when its difficulty, file or resource is missing or it does not
    // decode.
    std::optional<StorageLevelData> GetLevel(std::int32_t levelId, LevelDifficulty difficulty);
    // Uniformly from 1 to the difficulty's level count, from the engine's shared generator.
    std::int32_t GetRandomLevelId(LevelDifficulty difficulty) const;

private:
    std::map<LevelDifficulty, LevelsCollection> _levelsDictionary;
};

// The settings asset of the catalogs: one catalog container per difficulty, in the asset's order.
class LevelsCatalogsStorage {
public:
    using Catalogs = std::vector<std::pair<LevelDifficulty, RawDataAsset>>;

    LevelsCatalogsStorage() = default;
    explicit LevelsCatalogsStorage(Catalogs catalogs) : catalogsByDifficulty(std::move(catalogs)) {}

    // {"Catalogs":[{"Difficulty":"Easy","File":"levels/catalog_easy.bytes"},...]}
    [[nodiscard]] static base::Result<LevelsCatalogsStorage> FromJson(std::string_view json,
                                                                      const std::filesystem::path& contentRoot);

    Catalogs& GetCatalogs() { return catalogsByDifficulty; }
    std::vector<LevelDifficulty> Difficulties() const;

private:
    Catalogs catalogsByDifficulty;
};

// Each difficulty's catalog entries in catalog order.
struct LevelsCatalog {
    std::map<LevelDifficulty, std::vector<LevelKey>> LevelsByDifficulty;
};

class CatalogsStorageDeserializer {
public:
    // An undecodable catalog, or one with an entry of no known difficulty, gives an empty list for
    // its difficulty.
    static LevelsCatalog Deserialize(LevelsCatalogsStorage& storage);
};

}  // namespace game
