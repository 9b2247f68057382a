#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Object.hpp"
#include "game/Game/Levels/Blocks/DifficultyBlocksManager.hpp"
#include "game/Game/Levels/LevelData.hpp"
#include "game/Game/Levels/LevelsStorage.hpp"
#include "game/Game/Save/DataManagers.hpp"

namespace game {

class SaveDataManager;

// Where the levels of new and saved matches come from. A level that is absent or damaged is
// reported, and the provider answers with another level of the same catalog when one loads;
// null only when none does.
class ILevelsProvider : public virtual base::Object {
public:
    virtual ~ILevelsProvider() = default;
    virtual const std::vector<LevelDifficulty>& Difficulties() const = 0;
    virtual std::optional<LevelData> GetLevel(const LevelKeySaveData& key) = 0;
};

// The levels the catalogs offer, chosen by how often each was completed.
class LevelsFromCatalogProvider final : public ILevelsProvider {
public:
    using Dependencies = base::TypeList<SaveDataManager>;

    // Decodes the catalogs once.
    LevelsFromCatalogProvider(std::shared_ptr<LevelsStorage> storage, LevelsCatalogsStorage& catalogsStorage,
                              LevelsProgressManager& progress);

    const LevelsCatalog& Catalog() const { return _catalog; }
    const std::vector<LevelDifficulty>& Difficulties() const override { return _difficulties; }

    // The catalog entry completed least often, the earliest among equals.
    std::optional<LevelData> GetNextLevel(LevelDifficulty difficulty);
    std::optional<LevelData> GetRandomLevel(LevelDifficulty difficulty);
    std::optional<LevelData> GetLevel(const LevelKeySaveData& key) override { return GetLevel(LevelKey(key)); }
    // The given key with the stored level's numbers.
    std::optional<LevelData> GetLevel(const LevelKey& key);

private:
    std::optional<LevelData> Load(const LevelKey& key);
    std::optional<LevelData> Replacement(const LevelKey& failed);
    std::vector<LevelKey> InNextLevelOrder(LevelDifficulty difficulty) const;

    LevelsCatalog _catalog;
    std::shared_ptr<LevelsStorage> _storage;
    LevelsProgressManager* _progress;
    std::vector<LevelDifficulty> _difficulties;
};

// The level provider of the game: the difficulty from the current difficulty block, the level
// from that difficulty's catalog.
class LevelsFromBlockProvider final : public ILevelsProvider {
public:
    using Dependencies = base::TypeList<SaveDataManager>;

    LevelsFromBlockProvider(std::shared_ptr<LevelsFromCatalogProvider> catalogProvider,
                            DifficultyBlocksManager& difficultyBlocks)
        : _catalogProvider(std::move(catalogProvider)), _difficultyBlocks(&difficultyBlocks) {}

    LevelsFromCatalogProvider& CatalogProvider() { return *_catalogProvider; }
    const std::vector<LevelDifficulty>& Difficulties() const override { return _catalogProvider->Difficulties(); }

    // The difficulty of the current block's next slot.
    LevelDifficulty NextDifficulty() const;
    std::optional<LevelData> GetNextLevel() { return _catalogProvider->GetNextLevel(NextDifficulty()); }
    std::optional<LevelData> GetLevel(const LevelKeySaveData& key) override { return _catalogProvider->GetLevel(key); }
    std::optional<LevelData> GetLevel(const LevelKey& key) { return _catalogProvider->GetLevel(key); }

private:
    std::shared_ptr<LevelsFromCatalogProvider> _catalogProvider;
    DifficultyBlocksManager* _difficultyBlocks;
};

// The level files alone, without catalogs or progress.
class LevelsProvider final : public ILevelsProvider {
public:
    LevelsProvider(std::shared_ptr<LevelsStorage> storage, std::vector<LevelDifficulty> difficulties)
        : _storage(std::move(storage)), _difficulties(std::move(difficulties)) {}

    const std::vector<LevelDifficulty>& Difficulties() const override { return _difficulties; }
    std::optional<LevelData> GetRandomLevel(LevelDifficulty difficulty);
    std::optional<LevelData> GetLevel(const LevelKeySaveData& key) override;

private:
    std::shared_ptr<LevelsStorage> _storage;
    std::vector<LevelDifficulty> _difficulties;
};

// A stored level as a match's level: null unless both arrays hold one number 0-9 per cell of
// the 9x9 board and every shown number is the cell's own.
std::optional<LevelData> ToLevelData(const LevelKey& key, const std::optional<StorageLevelData>& stored);

}  // namespace game
