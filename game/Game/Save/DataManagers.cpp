/*
 * Changes the saved records in memory and decides when each change reaches the disk. A typical
 * setter edits the record through Data(), marks it dirty and calls Save(false); a failed write
 * leaves the flag set, so a later save tries again. The games in progress write on every Save
 * instead, because callers edit those records through the pointers and references handed out here,
 * which sets no flag. DefaultStorage works through that same manager for its one key.
 */
#include "game/Game/Save/DataManagers.hpp"

#include "game/Game/Constants.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"

namespace game {

void TutorialProgressDataManager::SetWasOnboardingCompleted(bool value) {
    if (Data().WasOnboardingCompleted == value) return;
    Data().WasOnboardingCompleted = value;
    SetDirty();
    Save(false);
}

void TutorialProgressDataManager::SetWasHintTutorialCompleted(bool value) {
    if (Data().WasHintTutorialCompleted == value) return;
    Data().WasHintTutorialCompleted = value;
    SetDirty();
    Save(false);
}

// Handlers of the event run before IncrementTutorialMovesAmount marks and writes the record, so
// they see the new flag in memory while the file still holds the old state.
void TutorialProgressDataManager::SetWasTutorialCompleted(bool value) {
    Data().WasTutorialCompleted = value;
    if (value) OnTutorialCompleted.Raise();
}

void TutorialProgressDataManager::IncrementTutorialMovesAmount() {
    if (WasTutorialCompleted()) return;
    Data().TutorialMovesAmount = static_cast<std::uint8_t>(Data().TutorialMovesAmount + 1);
    // With the threshold of 2, the first move stores 1 and the second stores 2 and sets the flag;
    // the one save below writes both.
    if (Data().TutorialMovesAmount == MovesToEnableFullUi_) SetWasTutorialCompleted(true);
    SetDirty();
    Save(false);
}

GamesInProgressManager::GamesInProgressManager() : _default(std::make_unique<DefaultStorage>(*this)) {}
GamesInProgressManager::~GamesInProgressManager() = default;

// The pointer aims into the map itself: edits through it change the record, and it dangles once
// the entry is removed or ClearAllData replaces the map.
GameInstanceData* GamesInProgressManager::GetData(const std::string& key) {
    auto& games = Data().GameInstances;
    if (!games) games.emplace();
    const auto it = games->find(key);
    return it == games->end() ? nullptr : &it->second;
}

GameInstanceData& GamesInProgressManager::CreateData(const std::string& key) {
    auto& games = Data().GameInstances;
    if (!games) games.emplace();
    return (*games)[key] = GameInstanceData{};
}

// The dirty flag is not consulted, since an edit made through GetData never sets it and would
// otherwise be skipped.
void GamesInProgressManager::Save(bool) {
    if (_dataWrapper->Write().IsSuccess()) _isDirty = false;
}

void GamesInProgressManager::ClearAllData() {
    Data().GameInstances.emplace();
    Save(true);
    OnClearAllProgress.Raise();
}

void GamesInProgressManager::DeleteDataByKey(const std::string& key) {
    auto& games = Data().GameInstances;
    if (!games) return;
    // The match is by prefix: "Event" removes both "Event" and "Event_1", and an empty key removes
    // every entry. RemoveData is the one for a single exact key.
    const auto removed = std::erase_if(*games, [&](const auto& entry) { return entry.first.starts_with(key); });
    if (removed > 0) Save(true);
}

void GamesInProgressManager::RemoveData(const std::string& key) {
    auto& games = Data().GameInstances;
    if (games && games->erase(key) > 0) Save(true);
}

GameInstanceData& DefaultStorage::Data() {
    const std::string key(Constants::GameData::DefaultProgressKey);
    // Looked up afresh on each call rather than kept, so it still works after ClearAllData has
    // dropped the old map.
    if (GameInstanceData* data = _manager->GetData(key)) return *data;
    return _manager->CreateData(key);
}

void DefaultStorage::Clear(bool clearAnalytics) {
    Data().Clear(clearAnalytics);
    _manager->Save(true);
    OnClearProgress.Raise();
}

void LevelsProgressManager::IncrementLevelCompletionsCount(const LevelKey& levelKey) {
    auto& byDifficulty = Data().CompletedLevelsByDifficulty;
    if (!byDifficulty) byDifficulty.emplace();
    auto& levels = (*byDifficulty)[static_cast<std::uint8_t>(levelKey.StorageDifficulty)].LevelsCompletions;
    if (!levels) levels.emplace();
    // The first completion inserts 1 and leaves `added` true; a later one finds the entry
    // untouched by try_emplace and raises it, so 1 becomes 2.
    auto [it, added] = levels->try_emplace(levelKey.IdInStorage, std::uint16_t{1});
    if (!added) it->second = static_cast<std::uint16_t>(it->second + 1);
    SetDirty();
    Save(false);
}

std::uint16_t LevelsProgressManager::GetLevelCompletionsCount(const LevelKey& levelKey) const {
    const auto& byDifficulty = Data().CompletedLevelsByDifficulty;
    if (!byDifficulty) return 0;
    // Uses find rather than operator[], so asking about a level never played adds no empty entry
    // to the record.
    const auto d = byDifficulty->find(static_cast<std::uint8_t>(levelKey.StorageDifficulty));
    if (d == byDifficulty->end() || !d->second.LevelsCompletions) return 0;
    const auto it = d->second.LevelsCompletions->find(levelKey.IdInStorage);
    return it == d->second.LevelsCompletions->end() ? 0 : it->second;
}

// Repeated completions count each time: levels at 3 and 2 in one difficulty and 4 in another give
// 9.
std::int32_t LevelsProgressManager::GetTotalCompletionsCount() const {
    std::int32_t total = 0;
    const auto& byDifficulty = Data().CompletedLevelsByDifficulty;
    if (!byDifficulty) return 0;
    for (const auto& [difficulty, progress] : *byDifficulty)
        if (progress.LevelsCompletions)
            for (const auto& [id, count] : *progress.LevelsCompletions) total += count;
    return total;
}

}  // namespace game
