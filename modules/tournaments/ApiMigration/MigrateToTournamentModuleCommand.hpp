#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// What a host app kept of its own tournaments before the module existed. (The module's
// "migration_data" record already carries the name `TournamentsMigrationData`.)
struct TournamentsHostMigrationData {
    std::vector<TournamentsSavedGameResultData> SavedGames;
    std::string SavedUserToken;
    bool IsTutorialPopUpShown = false;
    std::string SavedTournament;
    std::optional<TournamentsEventProgressData> SavedTournamentProgress;
};

// Imports a host's earlier tournament data into the module's files. Nothing in this app calls it:
// it is the entry a host with such data would use once.
struct MigrateToTournamentModuleCommand {
    MigrateToTournamentModuleCommand() = delete;

    static void Execute(const std::optional<TournamentsHostMigrationData>& migrationData,
                        localdatastorage::LocalStorage& storage);
};

}  // namespace tournaments
