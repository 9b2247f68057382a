/*
 * Copies a host's own tournament data into the module's records. The games stand alone; after them
 * the token, the tournament id and the progress form a chain, and a missing link ends the import
 * there.
 */
#include "modules/tournaments/ApiMigration/MigrateToTournamentModuleCommand.hpp"

#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

void MigrateToTournamentModuleCommand::Execute(const std::optional<TournamentsHostMigrationData>& migrationData,
                                               localdatastorage::LocalStorage& storage) {
    if (!migrationData) return;
    const TournamentsHostMigrationData& data = *migrationData;

    std::vector<TournamentsSavedGameResultData> games;
    for (const auto& game : data.SavedGames)
        if (game.IsValid()) games.push_back(game);
    // With no valid game the migrated mark stays unset, so TournamentsMigrateToLocalStorageCommand
    // may still bring games from the legacy keys.
    if (!games.empty()) {
        auto saved = TournamentsSavedGameResultsDataWrapper::Create(storage);
        saved->Data().GameResults.emplace(games.begin(), games.end());
        (void)saved->WriteAsync();
        auto migration = TournamentsMigrationDataWrapper::Create(storage);
        migration->Data().AreGamesMigrated = true;
        (void)migration->WriteAsync();
    }

    if (data.SavedUserToken.empty()) return;
    auto token = UserTokenDataWrapper::Create(storage);
    token->Data().Value = data.SavedUserToken;
    (void)token->WriteAsync();
    // The tutorial flag is imported only along with a token.
    auto ui = TournamentsUiDataWrapper::Create(storage);
    ui->Data().IsTutorialShown = data.IsTutorialPopUpShown;
    (void)ui->WriteAsync();

    if (data.SavedTournament.empty()) return;
    auto info = TournamentInfoDataWrapper::Create(storage);
    info->Data().Id = data.SavedTournament;
    (void)info->WriteAsync();
    if (!data.SavedTournamentProgress) return;
    TournamentsEventProgressData progress = *data.SavedTournamentProgress;
    // Absent collections become empty ones, so the stored progress has all three.
    if (!progress.SeenPlayerRanks) progress.SeenPlayerRanks.emplace();
    if (!progress.SeenPlayerScores) progress.SeenPlayerScores.emplace();
    if (!progress.CustomValues) progress.CustomValues.emplace();
    // Overrides whatever id the progress carried, so it matches the id the record is created with.
    progress.TournamentId = data.SavedTournament;
    auto stored = TournamentsEventProgressDataWrapper::Create(storage, data.SavedTournament);
    stored->Set(progress);
    (void)stored->WriteAsync();
}

}  // namespace tournaments
