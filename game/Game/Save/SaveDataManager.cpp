/*
 * Builds the six record managers and ties each to its own file name in one shared folder. The
 * constructor only keeps the settings, storage and folder; the managers come into being in
 * InitializeDataManagers, which OnInitialize runs. The accessors in the header dereference those
 * pointers, so no record may be used before then.
 */
#include "game/Game/Save/SaveDataManager.hpp"

#include "base/Exceptions.hpp"
#include "game/Game/Constants.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

SaveDataManager::SaveDataManager(std::shared_ptr<const LevelsDifficultyBlocksSettings> levelsDifficultyBlocksSettings,
                                 std::shared_ptr<localdatastorage::LocalStorage> localStorage,
                                 std::optional<std::filesystem::path> saveDirectory)
    : _levelsDifficultyBlocksSettings(std::move(levelsDifficultyBlocksSettings)),
      _localStorage(std::move(localStorage)),
      _saveDirectory(std::move(saveDirectory)) {
    // Only the settings are required here; a missing storage or folder is resolved later, at
    // initialization.
    if (!_levelsDifficultyBlocksSettings) throw base::ArgumentNullException("levelsDifficultyBlocksSettings");
}

void SaveDataManager::OnInitialize() {
    InitializeDataManagers();
    // Comes last, so a throw for a missing storage leaves the service not marked as initialized.
    SetInitialized();
}

void SaveDataManager::InitializeDataManagers() {
    // A storage passed to the constructor wins; the project context is asked only when there is
    // none, and it fills the member directly.
    if (!_localStorage && !core::ProjectContext::TryGetInstance(_localStorage))
        throw base::InvalidOperationException("no local storage is bound for the game's saves");
    const std::filesystem::path directory =
        _saveDirectory ? *_saveDirectory : TutorialProgressDataManager::SaveDirectory();

    // A repeated call replaces all the managers, so references taken from the accessors earlier
    // would dangle.
    _tutorialProgress = std::make_unique<TutorialProgressDataManager>();
    _progressAnalytics = std::make_unique<GameProgressAnalyticsDataManager>();
    _consumableItems = std::make_unique<ConsumableItemsDataManager>();
    _gamesInProgress = std::make_unique<GamesInProgressManager>();
    _difficultyBlocks = std::make_unique<DifficultyBlocksManager>(_levelsDifficultyBlocksSettings);
    _levelsProgress = std::make_unique<LevelsProgressManager>();

    namespace S = Constants::Save;
    // Each manager needs its wrapper before its first Data() or Save(), as both dereference it.
    _tutorialProgress->Initialize(*_localStorage, directory, std::string(S::TutorialProgressFileName));
    _progressAnalytics->Initialize(*_localStorage, directory, std::string(S::ProgressAnalyticsFileName));
    _consumableItems->Initialize(*_localStorage, directory, std::string(S::ConsumableItemsFileName));
    _gamesInProgress->Initialize(*_localStorage, directory, std::string(S::GamesInProgressFileName));
    _difficultyBlocks->Initialize(*_localStorage, directory, std::string(S::DifficultyBlocksSaveKey));
    _levelsProgress->Initialize(*_localStorage, directory, std::string(S::LevelsProgressSaveKey));
}

}  // namespace game
