/*
 * Turns level keys into playable levels, checking stored data before a match sees it. The catalog
 * provider picks a key by completion count or at random, loads it, and on failure reports the key
 * and tries the rest of that catalog. The block provider only chooses the difficulty and leaves
 * the rest to the catalog provider. The plain provider reads the storage directly and has no
 * catalog to fall back on. They all rely on ToLevelData to reject damaged levels.
 */
#include "game/Game/Levels/LevelsProviders.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.hpp"
#include "game/Game/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

namespace {

void ReportMissingLevel(const LevelKey& key) {
    wrappers::QuorvantaAnalytics::GameHandledException("LevelsProvider", "no_data", key.ToString(),
                                                       "the level cannot be found or decoded");
}

}  // namespace

// A revealed value of 0 marks a hidden cell. With a target of 5, a revealed 0 or 5 passes, while a
// revealed 3 rejects the whole level, as does a target of 0.
std::optional<LevelData> ToLevelData(const LevelKey& key, const std::optional<StorageLevelData>& stored) {
    constexpr std::size_t cells =
        static_cast<std::size_t>(Constants::Game::CellsCount.x * Constants::Game::CellsCount.y);
    if (!stored || !stored->RevealedByDefaultValues || !stored->TargetValues) return std::nullopt;
    const auto& revealed = *stored->RevealedByDefaultValues;
    const auto& target = *stored->TargetValues;
    // Both sizes must be checked before the loop, which indexes the two arrays by the same cell
    // number.
    if (revealed.size() != cells || target.size() != cells) return std::nullopt;
    for (std::size_t i = 0; i < cells; ++i) {
        if (target[i] < 1 || target[i] > 9) return std::nullopt;
        if (revealed[i] != 0 && revealed[i] != target[i]) return std::nullopt;
    }
    return LevelData{key, revealed, target};
}

// The catalogs storage is used only during construction, but the progress manager is kept as a
// plain pointer and must outlive this provider.
LevelsFromCatalogProvider::LevelsFromCatalogProvider(std::shared_ptr<LevelsStorage> storage,
                                                     LevelsCatalogsStorage& catalogsStorage,
                                                     LevelsProgressManager& progress)
    : _catalog(CatalogsStorageDeserializer::Deserialize(catalogsStorage)),
      _storage(std::move(storage)),
      _progress(&progress),
      _difficulties(catalogsStorage.Difficulties()) {}

// Sorts indexes rather than keys, with each count read once beforehand. Counts 2, 0, 1, 0 give the
// order 1, 3, 2, 0: the stable sort keeps catalog order among equal counts. A difficulty without a
// catalog gives an empty list.
std::vector<LevelKey> LevelsFromCatalogProvider::InNextLevelOrder(LevelDifficulty difficulty) const {
    const auto it = _catalog.LevelsByDifficulty.find(difficulty);
    if (it == _catalog.LevelsByDifficulty.end()) return {};
    std::vector<LevelKey> keys = it->second;
    std::vector<std::uint16_t> counts;
    counts.reserve(keys.size());
    for (const LevelKey& key : keys) counts.push_back(_progress->GetLevelCompletionsCount(key));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
    std::vector<LevelKey> sorted;
    sorted.reserve(keys.size());
    for (std::size_t i : order) sorted.push_back(keys[i]);
    return sorted;
}

std::optional<LevelData> LevelsFromCatalogProvider::GetNextLevel(LevelDifficulty difficulty) {
    const auto it = _catalog.LevelsByDifficulty.find(difficulty);
    if (it == _catalog.LevelsByDifficulty.end() || it->second.empty()) {
        // Level ids start at 1, so id 0 in the report stands for no particular level, only the
        // difficulty.
        ReportMissingLevel(LevelKey(0, difficulty));
        return std::nullopt;
    }
    // Only the first entry is needed unless it fails to load.
    const auto& keys = it->second;
    std::size_t best = 0;
    std::uint16_t bestCount = _progress->GetLevelCompletionsCount(keys[0]);
    // Counts are unsigned, so the scan can stop at the first 0. The strict comparison below keeps
    // the earliest of equal entries: counts 2, 1, 1 pick index 1, the same entry InNextLevelOrder
    // would put first.
    for (std::size_t i = 1; i < keys.size() && bestCount > 0; ++i) {
        const std::uint16_t count = _progress->GetLevelCompletionsCount(keys[i]);
        if (count < bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return GetLevel(keys[best]);
}

std::optional<LevelData> LevelsFromCatalogProvider::GetRandomLevel(LevelDifficulty difficulty) {
    const auto it = _catalog.LevelsByDifficulty.find(difficulty);
    if (it == _catalog.LevelsByDifficulty.end() || it->second.empty()) {
        ReportMissingLevel(LevelKey(0, difficulty));
        return std::nullopt;
    }
    // The upper bound passed is the list size, so the index is valid only as long as Range
    // excludes it. The empty list was ruled out above.
    return GetLevel(
        it->second[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(it->second.size())))]);
}

// Fails silently, so that Replacement can try many keys while GetLevel reports only the one that
// was asked for.
std::optional<LevelData> LevelsFromCatalogProvider::Load(const LevelKey& key) {
    const auto stored = _storage->GetLevel(key.IdInStorage, key.StorageDifficulty);
    // A resource under another level's id is a packing error, not this level.
    if (stored && stored->Id != key.IdInStorage) return std::nullopt;
    return ToLevelData(key, stored);
}

std::optional<LevelData> LevelsFromCatalogProvider::GetLevel(const LevelKey& key) {
    if (auto level = Load(key)) return level;
    ReportMissingLevel(key);
    return Replacement(key);
}

// Walks the failed key's catalog from least to most completed and returns the first level that
// loads. The failed key is skipped, since it has just been tried. The level returned carries its
// own key, not the failed one.
std::optional<LevelData> LevelsFromCatalogProvider::Replacement(const LevelKey& failed) {
    for (const LevelKey& key : InNextLevelOrder(failed.CatalogDifficulty)) {
        if (key == failed) continue;
        if (auto level = Load(key)) return level;
    }
    return std::nullopt;
}

LevelDifficulty LevelsFromBlockProvider::NextDifficulty() const {
    const LevelsBlock& block = _difficultyBlocks->CurrentBlock();
    if (block.Difficulties.empty()) return LevelDifficulty::Undefined;
    // The slot is used as an index without a check here, so the blocks manager must keep it below
    // the block's difficulty count.
    return block.Difficulties[static_cast<std::size_t>(_difficultyBlocks->CurrentSlot())];
}

std::optional<LevelData> LevelsProvider::GetRandomLevel(LevelDifficulty difficulty) {
    const std::int32_t id = _storage->GetRandomLevelId(difficulty);
    return GetLevel(LevelKey(id, difficulty).ToSaveData());
}

// A level that cannot be used is reported and gives null; no other level is tried.
std::optional<LevelData> LevelsProvider::GetLevel(const LevelKeySaveData& saved) {
    const LevelKey key(saved.IdInStorage, static_cast<LevelDifficulty>(saved.StorageDifficulty));
    auto level = ToLevelData(key, _storage->GetLevel(key.IdInStorage, key.StorageDifficulty));
    if (!level) ReportMissingLevel(key);
    return level;
}

}  // namespace game
