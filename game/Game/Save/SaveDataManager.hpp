#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "base/TypeKey.hpp"
#include "game/Game/Levels/Blocks/DifficultyBlocksManager.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"

namespace game {

// The game's save service: the six records that outlive a run of the app, each behind its
// manager. Nothing is read until a record is first used; nothing is written until it changes.
class SaveDataManager final : public core::QInitializeBase {
public:
    // The profiles of the application shell join this list when the shell binds them.
    using Dependencies = base::TypeList<localdatastorage::LocalStorage>;

    // Without a storage, the one bound in the project context is used; without a folder, the
    // game's save folder.
    explicit SaveDataManager(std::shared_ptr<const LevelsDifficultyBlocksSettings> levelsDifficultyBlocksSettings,
                             std::shared_ptr<localdatastorage::LocalStorage> localStorage = nullptr,
                             std::optional<std::filesystem::path> saveDirectory = std::nullopt);

    TutorialProgressDataManager& TutorialProgress() { return *_tutorialProgress; }
    GameProgressAnalyticsDataManager& ProgressAnalytics() { return *_progressAnalytics; }
    ConsumableItemsDataManager& ConsumableItems() { return *_consumableItems; }
    GamesInProgressManager& GamesInProgress() { return *_gamesInProgress; }
    DifficultyBlocksManager& DifficultyBlocks() { return *_difficultyBlocks; }
    LevelsProgressManager& LevelsProgress() { return *_levelsProgress; }

    void InitializeDataManagers();

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<const LevelsDifficultyBlocksSettings> _levelsDifficultyBlocksSettings;
    std::shared_ptr<localdatastorage::LocalStorage> _localStorage;
    std::optional<std::filesystem::path> _saveDirectory;
    std::unique_ptr<TutorialProgressDataManager> _tutorialProgress;
    std::unique_ptr<GameProgressAnalyticsDataManager> _progressAnalytics;
    std::unique_ptr<ConsumableItemsDataManager> _consumableItems;
    std::unique_ptr<GamesInProgressManager> _gamesInProgress;
    std::unique_ptr<DifficultyBlocksManager> _difficultyBlocks;
    std::unique_ptr<LevelsProgressManager> _levelsProgress;
};

}  // namespace game
